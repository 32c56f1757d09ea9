#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Camera;
class CameraCapture;
class RawImage;
class Transform;
class UIBlur;
class UITextureLoader;

/// A blurred copy of the selected member's large picture, behind her on the member top and its tutorial copy. The
/// picture is drawn blurred once, by a camera of its own, and the screen shows what that camera took.
class MemberTopBackground final : public Component {
public:
    /// Loads that avatar's picture, unless it is the one shown.
    void Setup(int avatarId);
    /// Gives the blur the strength set in the layout.
    void RefreshFactor();

    void OnWake() override;
    void OnDestroy() override;

private:
    void OnLoaded();
    /// Gives the last capture back to the pool.
    void ReleaseTexture();

    float blurFactor = 0.1f;
    /// What the screen shows: the capture.
    Handle<RawImage> targetImage;
    /// The camera and the canvas that it draws, moved out of the screen as the component wakes.
    Handle<Transform> rootTransform;
    Handle<UITextureLoader> backgroundTexture;
    Handle<Camera> backgroundCamera;
    Handle<CameraCapture> cameraCapture;
    Handle<UIBlur> blurImage;
    FIELDS(blurFactor, targetImage, rootTransform, backgroundTexture, backgroundCamera, cameraCapture, blurImage)

    Handle<EngineObject> placeHolder;
    int avatarId = 0;
};

} // namespace Orvel
