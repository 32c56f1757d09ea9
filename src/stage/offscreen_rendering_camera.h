#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "stage/graphics/graphics_settings.h"

namespace Orvel {

class Camera;
class OffscreenRenderingCamera;
class PlayStageTimeline;
class RawImage;

struct OffscreenCameraStartedMessage {
    Handle<OffscreenRenderingCamera> Target;
};

struct OffscreenCameraStoppedMessage {};

/// Uncovers the stage that the off-screen view shows, fading or at once.
struct OffscreenUncoverMessage {
    bool IsAnimated = true;
};

/// Keeps the last picture of a stage on the screen after its camera has gone.
struct OffscreenCameraKeepDisplayMessage {
    bool IsKeepDisplay = false;
};

/// The off-screen camera has been given a new texture.
struct OffscreenRenderTextureRebuildMessage {};

/// The off-screen cameras are held, or let go: see `OffscreenRenderingCamera::Hold`.
struct OffscreenCameraHeldMessage {
    bool IsHeld = false;
};

/// Has a stage's camera draw into the texture that is shown behind the screens: at the rendering interval of the
/// graphics settings, keeping a small copy of each finished frame for the stage's own screen.
class OffscreenRenderingCamera : public Component {
public:
    /// Wraps `frameCount`.
    static constexpr int32_t MaxFrameCount = 999999;

    /// The one that has been enabled longest. Throws when there is none.
    static Handle<OffscreenRenderingCamera> First();
    static Handle<OffscreenRenderingCamera> FirstOrNull();

    /// Whether a camera draws in a frame of that number at that interval.
    static bool IsRenderFrame(RenderingInterval interval, int32_t frameCount);
    /// The copy's size for a camera of that size: `scaler` times 512 wide, in the camera's proportions.
    static std::pair<int32_t, int32_t> ScreenShotSize(float scaler, Vector2 cameraPixels);

    /// While held, no off-screen camera draws, nor one that starts meanwhile: a stage that is still being set up is
    /// neither shown half-built nor drawn at the cost of every frame that its loads wait for. Announced by message.
    static void Hold(bool isHeld);
    /// While the screen that shows the stage is covered by another, nothing shows what the cameras would draw: they
    /// draw nothing, as under a hold, though the stage goes on. Uncovered, each draws in that very frame, before it
    /// is shown. Not announced: the picture is not faded.
    static void Cover(bool isCovered);

    Handle<Camera> GetCamera() const { return targetCamera; }
    static RenderingInterval GetRenderingInterval() { return GraphicsSettings::GetRenderingInterval(); }

    const Ref<RenderTexture>& ScreenShotRT() const { return screenShotRT; }
    float ScreenShotRenderScaler() const { return screenShotRenderScaler; }
    /// Makes the copy anew at the new size, if there is one.
    void SetScreenShotRenderScaler(float scaler);
    /// Whether any stage screen is in view, and so wants the copy. Its culling says so.
    void SetStageScreenVisibility(std::function<bool()> isVisible) { isStageScreenVisible = std::move(isVisible); }

    /// Takes the copy of a finished frame, when a stage screen is in view.
    void RenderImage(const RenderTexture& src);

    bool IsRenderingInterval() const { return isRenderingInterval; }
    /// Whether the camera drew in this frame.
    bool IsRendered() const { return isRendered; }
    int32_t FrameCount() const { return frameCount; }

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartRenderingInterval();
    void AllocateScreenShot(const RenderTexture& src);
    /// Turns the camera off for a hold or a cover, or back on when one of them turned it off.
    void ApplyHold();
    static bool IsStopped();

    /// The first camera on or under its object, unless given.
    OptionalHandle<Camera> targetCamera;
    bool screenShot = false;
    /// In units of 512 pixels of width.
    float screenShotRenderScaler = 1;
    ColorFormat format = ColorFormat::Rgba8;
    FIELDS(targetCamera, screenShot, screenShotRenderScaler, format)

    Ref<RenderTexture> screenShotRT;
    TargetFormat screenShotRTDesc;
    std::function<bool()> isStageScreenVisible;
    int32_t frameCount = 0;
    Handle<PlayStageTimeline> playStageTimeline;
    bool isRenderingInterval = false;
    bool isRendered = true;
    /// Whether a hold or a cover turned the camera off, which its end turns on again.
    bool isCameraHeld = false;
};

NAMED_ENUM(CameraCaptureType, None, Blur, Raw);

/// Draws a camera once into a texture: the blurred backgrounds behind member screens.
class CameraCapture final : public Component {
public:
    /// The shared one, on the screens' camera. Made when first asked for.
    static Handle<CameraCapture> Capture();
    /// The shared one's picture. Empty without it, or with `None`.
    static Ref<RenderTexture> ScreenShot(float renderScale, CameraCaptureType type);
    /// The texture is the caller's, and goes back to the pool when let go.
    Ref<RenderTexture> ScreenShot(Handle<Camera> cam, float renderScale, CameraCaptureType type);

private:
    Ref<RenderTexture> ScreenShotImpl(float renderScale, CameraCaptureType type);

    Handle<Camera> targetCamera;
    FIELDS(targetCamera)
};

/// Lets the texture of its image go back to the pool when the image goes.
class TextureAutoRelease final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override;

private:
    /// The image on its own object, unless given.
    OptionalHandle<RawImage> rawImage;
    FIELDS(rawImage)
};

} // namespace Orvel
