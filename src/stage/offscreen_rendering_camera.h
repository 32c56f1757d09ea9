#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Camera;
class OffscreenRenderingCamera;

struct OffscreenCameraStartedMessage {
    Handle<OffscreenRenderingCamera> Target;
};

struct OffscreenCameraStoppedMessage {};

/// Keeps the last picture of a stage on the screen after its camera has gone.
struct OffscreenCameraKeepDisplayMessage {
    bool IsKeepDisplay = false;
};

/// The off-screen camera has been given a new texture.
struct OffscreenRenderTextureRebuildMessage {};

/// Has a stage's camera draw into the texture that is shown behind the screens.
// TODO(stage): add rendering by hand at an interval, the stage timeline's update and the screenshot copy.
class OffscreenRenderingCamera : public Component {
public:
    /// The one that has been enabled longest.
    static Handle<OffscreenRenderingCamera> FirstOrNull();

    Handle<Camera> GetCamera() const { return targetCamera; }

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The first camera on or under its object, unless given.
    OptionalHandle<Camera> targetCamera;
    FIELDS(targetCamera)
};

} // namespace Orvel
