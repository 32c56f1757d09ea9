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
/// picture is drawn blurred once, by a camera of its own, and the screen shows what that camera took. The capture goes
/// back to the pool while a screen covers hers, and is taken again as she shows.
class MemberTopBackground final : public Component {
public:
    /// Of the screen's pixels on each side: a picture this blurred shows no more at the screen's own size, which would
    /// hold four times the memory.
    static constexpr float CaptureScale = 0.5f;

    /// Loads that avatar's picture, unless it is the one shown.
    void Setup(int avatarId);
    /// Gives the blur the strength set in the layout.
    void RefreshFactor();

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLoaded();
    /// Draws the picture blurred into a new texture, which the screen shows.
    void Capture();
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
    /// From `Setup` until the picture has come.
    bool isLoading = false;
};

} // namespace Orvel
