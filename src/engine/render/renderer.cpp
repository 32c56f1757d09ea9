#include "engine/render/renderer.h"

#include "engine/input/screen.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/engine.h"
#include "engine/services/memory.h"

#include <GLES3/gl3.h>
#include <glm/common.hpp>

#include <optional>
#include <utility>

namespace Orvel {

const char* const Renderer::BlitVertexSource = R"(
out vec2 uv;
void main()
{
    // One triangle that reaches past the target.
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

namespace {

const Shader CopyShader("Copy", Renderer::BlitVertexSource, R"(
uniform sampler2D _MainTex;
in vec2 uv;
out vec4 result;
void main() { result = texture(_MainTex, uv); })");

using Passes = std::multimap<RenderStage, std::function<void(const RenderContext&)>>;

Passes& AllPasses()
{
    static Passes passes;
    return passes;
}

int drawCallCount = 0;

/// The camera that a frame is drawing through its effects and may ask to give way, or null.
const Camera* yieldingCamera = nullptr;
/// Set once that camera gave way: the frame draws and shows nothing more.
bool hasGivenWay = false;

/// Makes a camera that a frame draws through its effects the one that `Renderer::GivesWay` asks, while it draws.
class YieldingScope {
public:
    YieldingScope(const Camera& camera, bool isStill)
        : previous(std::exchange(yieldingCamera, !isStill && camera.MayGiveWay() ? &camera : nullptr))
    {
    }
    ~YieldingScope() { yieldingCamera = previous; }
    YieldingScope(const YieldingScope&) = delete;
    YieldingScope& operator=(const YieldingScope&) = delete;

private:
    const Camera* previous;
};

/// Without a window only stills draw, and what one sends (a battle's programs, meshes, pictures and targets come to
/// some 40 MB on a software renderer, whose programs take some 1 MB each) serves the drawings near it. One that no
/// drawing came near in the `GpuObject::FramesKeptForStills` frames before it, as a popup's blurred backdrop is, serves
/// itself alone: all that it sent goes at the end of its frame, and the heap's pages with it, where the looks let it go
/// some twenty frames later and a battle's popups, opened every second or two, held it a tenth of the time. Drawings
/// that follow each other, as a benchmark's frames or the stills of one opening, share what they sent as the looks keep
/// it.
int64_t framesEnded = 0;
/// The end of the last frame that had a drawing.
std::optional<int64_t> drawingEnded;
bool hasDrawn = false;
const ShutdownHook forgetDrawings([] {
    drawingEnded.reset();
    hasDrawn = false;
    hasGivenWay = false;
});

void NoteDrawing()
{
    hasDrawn = true;
}

const FrameHook letLoneStillGo(FramePhase::EndOfFrame, [] {
    ++framesEnded;
    if (!std::exchange(hasDrawn, false))
        return;
    const bool isAlone = !drawingEnded || framesEnded - *drawingEnded > GpuObject::FramesKeptForStills;
    drawingEnded = framesEnded;
    if (!isAlone || Renderer::DrawsFrames())
        return;
    Shader::ReleaseUnused(GpuObject::KeepNone);
    Texture::ReleaseUndrawn(GpuObject::KeepNone);
    Mesh::ReleaseUnbound(GpuObject::KeepNone);
    RenderTexturePool::FreeUnheld();
    Memory::ReturnFreePagesOnMainThreadNow();
});

/// Everything is drawn here first, so that it makes no difference whether there is a window.
const RenderTexture& ScreenTarget()
{
    static RenderTexture target(1, 1);
    target.Resize(Screen::Width(), Screen::Height());
    return target;
}

void Clear(GLbitfield buffers, Color color)
{
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers);
}

void RunPasses(const RenderContext& context, RenderStage first = RenderStage::Opaque,
               RenderStage last = RenderStage::Canvases)
{
    for (const auto& [stage, draw] : AllPasses()) {
        if ((!context.camera && stage != RenderStage::Canvases) || stage < first || stage > last)
            continue;
        context.target.BindAsTarget();
        draw(context);
    }
}

std::vector<Handle<ImageEffect>> ImageEffectsOf(const Camera& camera)
{
    std::vector<Handle<ImageEffect>> effects = camera.GetComponents<ImageEffect>();
    std::erase_if(effects, [](const Handle<ImageEffect>& effect) { return !effect->IsActiveAndEnabled(); });
    return effects;
}

void ClearFor(const Camera& camera, bool isTexture)
{
    if (camera.clear != CameraClear::Nothing) {
        Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                  (camera.clear == CameraClear::Color ? GL_COLOR_BUFFER_BIT : 0),
              isTexture ? camera.backgroundColor : camera.backgroundColor.WithAlpha(1));
    }
}

/// Draws the world into a pooled texture and runs the effects from it, each into the next, the last into `target`.
/// Until the last effect writes `target`, a frame may give way between the parts, and `target` keeps what it held.
void DrawThroughEffects(const Camera& camera, const RenderTexture& target, bool isStill,
                        std::span<const Handle<ImageEffect>> effects)
{
    const YieldingScope yielding(camera, isStill);
    Ref<RenderTexture> source = RenderTexturePool::Take(target.Width(), target.Height(), target.Format());
    source->BindAsTarget();
    if (camera.clear != CameraClear::Color)
        Renderer::Blit(target, *source);
    source->BindAsTarget();
    ClearFor(camera, static_cast<bool>(camera.targetTexture));
    for (const RenderStage stage : {RenderStage::Opaque, RenderStage::Transparent}) {
        if (Renderer::GivesWay())
            return;
        RunPasses({&camera, *source, isStill}, stage, stage);
    }
    for (size_t index = 0; index < effects.size(); ++index) {
        if (Renderer::GivesWay())
            return;
        const bool isLast = index + 1 == effects.size();
        Ref<RenderTexture> next =
            isLast ? Ref<RenderTexture>() : RenderTexturePool::Take(target.Width(), target.Height(), target.Format());
        const RenderTexture& destination = isLast ? target : *next;
        if (effects[index])
            effects[index]->OnRenderImage(*source, destination);
        if (Renderer::HasGivenWay())
            return;
        if (!isLast)
            source = next;
    }
    RunPasses({&camera, target, isStill}, RenderStage::PostProcess, RenderStage::Canvases);
}

/// A still smaller than the screen, as a blurred backdrop is, draws each camera's own texture at the still's scale,
/// into a texture that stands in for it until the still is taken: drawn whole and then shown small, all but one pixel
/// in sixteen of a camera's texture would be drawn only to be thrown away. The texture itself keeps what it last
/// showed.
class ReducedTextures {
public:
    explicit ReducedTextures(Vector2 scale) : scale(scale) {}
    ~ReducedTextures()
    {
        for (const auto& [texture, standIn] : standIns)
            texture->SetStandIn(nullptr);
    }
    ReducedTextures(const ReducedTextures&) = delete;
    ReducedTextures& operator=(const ReducedTextures&) = delete;

    /// Whether the still is smaller than the screen at all.
    bool IsReduced() const { return scale.x < 1 || scale.y < 1; }

    /// Where a camera that draws into `texture` draws for this still. Cameras that share a texture share its stand-in.
    const RenderTexture& TargetFor(const Camera& camera, const Ref<RenderTexture>& texture)
    {
        if (!IsReduced())
            return *texture;
        for (const auto& [original, standIn] : standIns) {
            if (original == texture)
                return *standIn;
        }
        const glm::ivec2 size = glm::max(glm::ivec2(glm::round(texture->Size() * scale)), glm::ivec2(1));
        // One sample to a pixel: a still this small is blurred or shown small, where smoothed edges cannot be told from
        // the rest. With the stage's samples, a software renderer held some 7 MB (56 bytes a pixel) for the stage in a
        // backdrop of 480 by 270, and as much again for each target of its effects, which take the stand-in's format.
        TargetFormat format = texture->Format();
        format.samples = 1;
        Ref<RenderTexture> standIn = RenderTexturePool::Take(size.x, size.y, format);
        // A camera that does not clear draws over what the texture held.
        if (camera.clear != CameraClear::Color)
            Renderer::Blit(*texture, *standIn);
        texture->SetStandIn(standIn.Get());
        return *standIns.emplace_back(texture, std::move(standIn)).second;
    }

private:
    Vector2 scale;
    std::vector<std::pair<Ref<RenderTexture>, Ref<RenderTexture>>> standIns;
};

/// `screen` is where a camera that has no texture of its own draws.
void DrawCamera(const Handle<Camera>& camera, bool isStill, const RenderTexture& screen,
                ReducedTextures* reduced = nullptr)
{
    camera->OnBeforeRender().Invoke();
    if (!camera)
        return;
    const Detail::CurrentCameraScope current(camera.Get());
    const Ref<RenderTexture> texture = camera->targetTexture;
    const RenderTexture& target = !texture ? screen : reduced ? reduced->TargetFor(*camera, texture) : *texture;
    if (const std::vector<Handle<ImageEffect>> effects = ImageEffectsOf(*camera); !effects.empty()) {
        DrawThroughEffects(*camera, target, isStill, effects);
    } else {
        target.BindAsTarget();
        ClearFor(*camera, static_cast<bool>(texture));
        RunPasses({camera.Get(), target, isStill});
    }
    if (camera && texture && &target == texture.Get() && !hasGivenWay)
        camera->NoteDrawnIntoTexture();
    if (camera)
        camera->OnAfterRender().Invoke();
}

/// `reduced` holds the stand-ins of a still smaller than the screen for as long as it is needed.
const RenderTexture& DrawScreen(bool isStill, const Camera* lastCamera = nullptr,
                                const RenderTexture& screen = ScreenTarget(), ReducedTextures* reduced = nullptr)
{
    GpuObject::DeleteReleased();
    NoteDrawing();
    drawCallCount = 0;
    screen.BindAsTarget();
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, Color::Black());
    // Cameras that components draw at their own rate have drawn nothing while no frames were drawn: a still shows
    // them as they stand.
    if (isStill && !Renderer::DrawsFrames()) {
        for (const Handle<Camera>& camera : Camera::DrawnInFrame())
            DrawCamera(camera, true, screen, reduced);
        screen.BindAsTarget();
    }
    for (const Handle<Camera>& camera : Camera::All()) {
        if (camera && camera->IsSeen() && (isStill || !camera->KeepsPictureInFrame()))
            DrawCamera(camera, isStill, screen, reduced);
        if (hasGivenWay || (lastCamera && camera == lastCamera))
            return screen;
    }
    RunPasses({nullptr, screen, isStill});
    return screen;
}

void Present(const RenderTexture& screen)
{
    const auto [origin, size] = Window::ScreenArea();
    screen.BindAsTarget();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Clear(GL_COLOR_BUFFER_BIT, Color::Black());
    glBlitFramebuffer(0, 0, screen.Width(), screen.Height(), origin.x, origin.y, origin.x + size.x, origin.y + size.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Window::SwapBuffers();
}

const FrameHook drawFrame(FramePhase::Render, [] {
    if (!Renderer::DrawsFrames())
        return;
    const RenderTexture& screen = DrawScreen(false);
    // A frame that gave way shows nothing new: the next one begins at once.
    if (!std::exchange(hasGivenWay, false))
        Present(screen);
});

} // namespace

RenderPass::RenderPass(RenderStage stage, std::function<void(const RenderContext&)> draw)
{
    AllPasses().emplace(stage, std::move(draw));
}

Picture Renderer::CaptureScreen(const Camera* lastCamera)
{
    return DrawScreen(true, lastCamera).ReadPixels();
}

void Renderer::CaptureScreen(const RenderTexture& destination)
{
    // The screen is drawn at the size of a capture smaller than it, as a blurred backdrop is: drawn whole and then
    // shrunk, all but one pixel in sixteen would be drawn only to be thrown away. Pooled, it goes with the still's
    // other targets, where a target of its own would stay with the driver for as long as the process.
    const Ref<RenderTexture> target = RenderTexturePool::Take(destination.Width(), destination.Height());
    ReducedTextures reduced(target->Size() / Screen::Size());
    Blit(DrawScreen(true, nullptr, *target, &reduced), destination);
}

void Renderer::RenderCamera(Camera& camera)
{
    NoteDrawing();
    DrawCamera(&camera, true, ScreenTarget());
}

bool Renderer::GivesWay()
{
    if (hasGivenWay)
        return true;
    if (!yieldingCamera || Camera::Current() != yieldingCamera)
        return false;
    // The question is asked as the part ends, not as it is sent: a software renderer draws it only now.
    glFinish();
    hasGivenWay = yieldingCamera->GivesWay();
    return hasGivenWay;
}

bool Renderer::HasGivenWay()
{
    return hasGivenWay;
}

bool Renderer::DrawsFrames()
{
    return Window::IsOpen() && !Engine::IsPaused();
}

void Renderer::Blit(const Texture& source, const RenderTexture& destination, const Material* material)
{
    static const Material copy(CopyShader);
    static GpuObject noVertices(GpuObject::Kind::VertexArray);
    NoteDrawing();
    destination.BindAsTarget();
    ShaderProgram* program = (material ? *material : copy).Use();
    if (!program)
        return;
    program->Set("_MainTex", source, 0);
    noVertices.Create();
    glBindVertexArray(noVertices.Name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDrawCall();
}

void Renderer::CountDrawCall()
{
    ++drawCallCount;
}

int Renderer::DrawCallCount()
{
    return drawCallCount;
}

} // namespace Orvel
