#pragma once

#include "base/ref.h"
#include "engine/scene/geometry.h"
#include "engine/scene/handle.h"

namespace Orvel {

class Camera;
class RawImage;
class RenderTexture;

namespace Lottery {

/// The texture that a result's reveal is drawn into, by the camera that the reveal's effect announced, and that the
/// result's picture shows. The camera is remembered when the texture goes back: its effect announces it only once, and
/// the next reveal is drawn by it again. The camera is on only while there is a texture to draw into: without one it
/// would draw onto the screen.
class RevealTexture {
public:
    /// Shows the texture, taking one from the pool first: the screen's size scaled, each side at most `maxTextureSize`.
    void Take(RawImage& image, Vector2 screen, float renderScale, int maxTextureSize);
    /// The camera draws into the texture from now on, and into each one taken later.
    void SetCamera(const Handle<Camera>& camera);
    /// Neither the camera nor the picture has the texture any more, and it goes back to the pool. The picture draws
    /// nothing until a texture is taken again.
    void Release(RawImage& image);
    bool IsTaken() const { return static_cast<bool>(texture); }

    /// While a screen covers the result, nothing shows the texture: it goes back to the pool.
    void Cover(RawImage& image);
    /// The texture that a cover let go is taken again, in time for the camera to draw into it before the frame that
    /// shows it.
    void Uncover(RawImage& image, Vector2 screen, float renderScale, int maxTextureSize);

private:
    void PointCamera();

    Ref<RenderTexture> texture;
    Handle<Camera> camera;
    /// Whether a cover let the texture go.
    bool isCovered = false;
};

} // namespace Lottery
} // namespace Orvel
