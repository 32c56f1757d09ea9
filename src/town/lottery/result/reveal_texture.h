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
/// the next reveal is drawn by it again.
class RevealTexture {
public:
    /// Shows the texture, taking one from the pool first: the screen's size scaled, each side at most `maxTextureSize`.
    void Take(RawImage& image, Vector2 screen, float renderScale, int maxTextureSize);
    /// The camera draws into the texture from now on, and into each one taken later.
    void SetCamera(const Handle<Camera>& camera);
    /// Neither the camera nor the picture has the texture any more, and it goes back to the pool.
    void Release(RawImage& image);
    bool IsTaken() const { return static_cast<bool>(texture); }

private:
    Ref<RenderTexture> texture;
    Handle<Camera> camera;
};

} // namespace Lottery
} // namespace Orvel
