#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/services/memory.h"
#include "engine/ui/graphics/canvas_batcher.h"
#include "engine/ui/graphics/canvas_shader.h"

#include <GLES3/gl3.h>

namespace Orvel {
namespace {

using Role = CanvasTree::Role;
using Vertex = CanvasBatcher::Vertex;

/// Counts the frames, across the engine's restarts as the GPU copies outlive them.
int64_t canvasFrame = 0;

const void* AsOffset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

void DescribeVertices()
{
    struct Attribute {
        GLint count;
        GLenum type;
        size_t offset;
    };
    constexpr Attribute Attributes[] = {
        {4, GL_FLOAT, offsetof(Vertex, position)},
        {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
        {2, GL_FLOAT, offsetof(Vertex, fromCorner)},
        {3, GL_FLOAT, offsetof(Vertex, edge)},
        {4, GL_UNSIGNED_BYTE, offsetof(Vertex, borderColor)},
    };
    for (GLuint location = 0; location < std::size(Attributes); ++location) {
        const auto& [count, type, offset] = Attributes[location];
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), AsOffset(offset));
    }
}

void SetEnabled(GLenum capability, bool isEnabled)
{
    (isEnabled ? glEnable : glDisable)(capability);
}

void SetStencil(Role role, int32_t depth)
{
    const bool isDrawing = role == Role::Draw;
    SetEnabled(GL_STENCIL_TEST, !isDrawing || depth > 0);
    glStencilFunc(GL_EQUAL, role == Role::PopStencil ? depth + 1 : depth, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, isDrawing ? GL_KEEP : role == Role::PushStencil ? GL_INCR : GL_DECR);
    glColorMask(isDrawing, isDrawing, isDrawing, isDrawing);
}

/// Sends a batcher's work to GL.
class CanvasPainter {
public:
    void Paint(const RenderContext& context)
    {
        paintedInFrame = canvasFrame;
        holds = true;
        Upload(batcher.Prepare(context.camera, context.isStill));
        glEnable(GL_SCISSOR_TEST);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The canvases are laid out in the pixels of the camera or the screen. A capture may draw them smaller.
        const Vector2 laidOut = context.camera ? context.camera->PixelSize() : Screen::Size();
        for (const CanvasBatcher::Batch& batch : batcher.Batches())
            Draw(batch, laidOut, context.target.Size() / laidOut);
        SetStencil(Role::Draw, 0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

    /// Lets go of the batches and of their copies on the GPU once nothing has been painted for `keptFrames` frames, as
    /// a mesh's copy goes. Answers whether it let go of anything.
    bool LetGoIfUnpainted(int keptFrames)
    {
        if (!holds || canvasFrame - paintedInFrame <= keptFrames)
            return false;
        vertexArray.Release();
        vertexBuffer.Release();
        indexBuffer.Release();
        batcher = CanvasBatcher();
        holds = false;
        return true;
    }

private:
    void Upload(bool hasChanged)
    {
        const bool isNew = vertexArray.Create();
        vertexBuffer.Create();
        indexBuffer.Create();
        glBindVertexArray(vertexArray.Name());
        if (!isNew && !hasChanged)
            return;
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Name());
        glBufferData(GL_ARRAY_BUFFER, batcher.Vertices().size_bytes(), batcher.Vertices().data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Name());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, batcher.Indices().size_bytes(), batcher.Indices().data(),
                     GL_DYNAMIC_DRAW);
        if (isNew)
            DescribeVertices();
    }

    /// `scale` is the target's pixels to one of the layout's.
    void Draw(const CanvasBatcher::Batch& batch, Vector2 laidOut, Vector2 scale)
    {
        const CanvasBatcher::State& state = batch.state;
        const int maskCount = GatherRoundMasks(state.roundMask);
        defines = "#define ROUND_MASKS ";
        defines.append(std::to_string(maskCount)).append("\n");
        defines += state.texture ? "#define TEXTURED\n" : "";
        defines += state.kind == UiQuad::Kind::Glyph ? "#define GLYPH\n" : "";
        defines += state.kind == UiQuad::Kind::Shape ? "#define SHAPE\n" : "";
        defines += state.role != Role::Draw ? "#define STENCIL\n" : "";
        ShaderProgram* program = (state.material ? *state.material : DefaultCanvasMaterial()).Use(defines);
        if (!program)
            return;

        const Vector4 targetSize(laidOut, 0, 0);
        program->Set("_TargetSize", std::span(&targetSize, 1));
        if (state.texture)
            program->Set("_MainTex", *state.texture, 0);
        if (maskCount > 0)
            program->Set("_RoundMasks", maskValues);
        const glm::ivec4 scissor(batch.scissor.Min() * scale, batch.scissor.Size() * scale);
        glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
        SetEnabled(GL_BLEND, !state.isBackdrop);
        SetStencil(state.role, state.stencilDepth);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       AsOffset(batch.firstIndex * sizeof(uint32_t)));
        Renderer::CountDrawCall();
    }

    int GatherRoundMasks(int32_t innermost)
    {
        maskValues.clear();
        int count = 0;
        for (int32_t i = innermost; i != CanvasTree::None; i = batcher.RoundMasks()[i].outer, ++count) {
            const auto& [toLocal, rect, radii, outer] = batcher.RoundMasks()[i];
            maskValues.emplace_back(toLocal.right, toLocal.up);
            maskValues.emplace_back(toLocal.origin - rect.Center(), rect.Size() / 2.0f);
            maskValues.push_back(radii);
        }
        return count;
    }

    CanvasBatcher batcher;
    GpuObject vertexArray{GpuObject::Kind::VertexArray};
    GpuObject vertexBuffer{GpuObject::Kind::Buffer};
    GpuObject indexBuffer{GpuObject::Kind::Buffer};
    std::string defines;
    std::vector<Vector4> maskValues;
    int64_t paintedInFrame = 0;
    bool holds = false;
};

/// The overlay, which holds nearly everything, keeps its batches to itself.
CanvasPainter& OverlayPainter()
{
    static CanvasPainter painter;
    return painter;
}

/// The canvases that cameras draw belong to a screen of their own, as a battle's field does: what was sent for them
/// goes some frames after the last of them was drawn, rather than stay for good after its screen.
CanvasPainter& CamerasPainter()
{
    static CanvasPainter painter;
    return painter;
}

const RenderPass drawCanvases(RenderStage::Canvases, [](const RenderContext& context) {
    (context.camera ? CamerasPainter() : OverlayPainter()).Paint(context);
});

const FrameHook letCamerasCanvasesGo(FramePhase::EndOfFrame, [] {
    if (++canvasFrame % GpuObject::FramesBetweenLooks() != 0)
        return;
    if (CamerasPainter().LetGoIfUnpainted(GpuObject::FramesKeptUnused())) {
        GpuObject::DeleteReleased();
        Memory::ReturnFreePagesOnMainThreadSoon();
    }
});

} // namespace
} // namespace Orvel
