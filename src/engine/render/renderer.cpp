#include "engine/render/renderer.h"

#include "engine/input/screen.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"

#include <GLES3/gl3.h>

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

void RunPasses(const RenderContext& context)
{
    for (const auto& [stage, draw] : AllPasses()) {
        if (!context.camera && stage != RenderStage::Canvases)
            continue;
        context.target.BindAsTarget();
        draw(context);
    }
}

void DrawCamera(const Handle<Camera>& camera, bool isStill)
{
    camera->OnBeforeRender().Invoke();
    if (!camera)
        return;
    const Ref<RenderTexture> texture = camera->targetTexture;
    const RenderTexture& target = texture ? *texture : ScreenTarget();
    target.BindAsTarget();
    if (camera->clear != CameraClear::Nothing) {
        Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                  (camera->clear == CameraClear::Color ? GL_COLOR_BUFFER_BIT : 0),
              texture ? camera->backgroundColor : camera->backgroundColor.WithAlpha(1));
    }
    RunPasses({camera.Get(), target, isStill});
    camera->OnAfterRender().Invoke();
}

const RenderTexture& DrawScreen(bool isStill, const Camera* lastCamera = nullptr)
{
    GpuObject::DeleteReleased();
    drawCallCount = 0;
    const RenderTexture& screen = ScreenTarget();
    screen.BindAsTarget();
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, Color::Black());
    for (const Handle<Camera>& camera : Camera::All()) {
        if (camera)
            DrawCamera(camera, isStill);
        if (lastCamera && camera == lastCamera)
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
    if (Window::IsOpen() && !Engine::IsPaused())
        Present(DrawScreen(false));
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
    Blit(DrawScreen(true), destination);
}

void Renderer::RenderCamera(Camera& camera)
{
    DrawCamera(&camera, true);
}

void Renderer::Blit(const Texture& source, const RenderTexture& destination, const Material* material)
{
    static const Material copy(CopyShader);
    static GpuObject noVertices(GpuObject::Kind::VertexArray);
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
