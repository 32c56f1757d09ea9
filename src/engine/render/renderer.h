#pragma once

#include "engine/render/material.h"

#include <functional>

namespace Orvel {

class Camera;

/// What one camera draws, in order. The overlay has only `Canvases`.
enum class RenderStage { Opaque, Transparent, PostProcess, Canvases };

struct RenderContext {
    /// Null for the overlay, which is drawn on the screen after every camera.
    const Camera* camera;
    /// Bound when a pass begins.
    const RenderTexture& target;
    /// A single picture is wanted, so nothing may be put off to a later frame.
    bool isStill;
};

/// Plugs something that draws into every camera, for good: `const RenderPass pass(RenderStage::Opaque, &DrawModels);`
/// A pass finds blending and the depth, stencil and scissor tests off, and leaves them so.
class RenderPass {
public:
    RenderPass(RenderStage stage, std::function<void(const RenderContext&)> draw);
};

/// Draws a frame whenever there is a window. With none, only these calls draw anything.
namespace Renderer {

/// Draws everything as it stands now, or only as far as one camera, and answers the picture. It is opaque.
Picture CaptureScreen(const Camera* lastCamera = nullptr);
/// The same, drawn into a texture at its size.
void CaptureScreen(const RenderTexture& destination);

/// Draws one camera into its target.
void RenderCamera(Camera& camera);
/// Asked between the parts of a camera's drawing, by the renderer and by its effects: whether the frame that is being
/// drawn gives way there (`Camera::SetGivesWay`), once what was sent before has been drawn. From then on it stays so
/// until the frame ends, which then draws and shows nothing more, and the target keeps what it held.
bool GivesWay();
/// Whether it has already, without asking again.
bool HasGivenWay();
/// Whether the frame loop draws frames: there is a window, and the game is not paused.
bool DrawsFrames();

/// Draws the 3D world as `camera` sees it into what is bound, only the layers of `layerMask` among the camera's. With
/// `replacement`, every renderer draws with that material instead of its own (a depth pass, a glow pass), leaving out
/// those whose own material is transparent unless they are on `transparentLayers`.
void DrawWorld(const Camera& camera, int32_t layerMask = -1, const Material* replacement = nullptr,
               int32_t transparentLayers = 0);

/// Fills `destination` with `source`. A material's shader takes `BlitVertexSource` and reads `_MainTex` at `uv`.
void Blit(const Texture& source, const RenderTexture& destination, const Material* material = nullptr);
extern const char* const BlitVertexSource;

/// Passes count their own draw calls. The total starts again with every drawing of the screen.
void CountDrawCall();
int DrawCallCount();

} // namespace Renderer

} // namespace Orvel
