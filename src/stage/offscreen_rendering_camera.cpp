#include "stage/offscreen_rendering_camera.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "core/objects/reboot_hook.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "stage/graphics/post_effect_custom.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_messages.h"
#include "view/ui_screen.h"

#include <utility>

namespace Orvel {
namespace {

std::vector<Handle<OffscreenRenderingCamera>> renderCameras;
Handle<CameraCapture> capture;
bool isHeld = false;
bool isCovered = false;

// A hold or a cover belongs to the stage of the last run.
const RebootHook releaseHold([] { isHeld = isCovered = false; });

} // namespace

Handle<OffscreenRenderingCamera> OffscreenRenderingCamera::First()
{
    if (renderCameras.empty())
        throw std::logic_error("no off-screen camera is enabled");
    return renderCameras.front();
}

Handle<OffscreenRenderingCamera> OffscreenRenderingCamera::FirstOrNull()
{
    return FirstOrDefault(renderCameras);
}

bool OffscreenRenderingCamera::IsRenderFrame(RenderingInterval interval, int32_t frameCount)
{
    switch (interval) {
    case RenderingInterval::PerSecond: return frameCount % 2 == 0;
    case RenderingInterval::PerThird: return frameCount % 3 == 0;
    case RenderingInterval::PerForth: return frameCount % 4 == 0;
    default: return true;
    }
}

std::pair<int32_t, int32_t> OffscreenRenderingCamera::ScreenShotSize(float scaler, Vector2 cameraPixels)
{
    const int32_t width = TruncateToInt(scaler * 512.0f);
    // A camera with no width yet gets a square copy.
    const float ratio = cameraPixels.x > 0 ? cameraPixels.y / cameraPixels.x : 1.0f;
    return {width, std::max(TruncateToInt(static_cast<float>(width) * ratio), 1)};
}

void OffscreenRenderingCamera::Hold(bool held)
{
    if (isHeld == held)
        return;
    isHeld = held;
    for (const Handle<OffscreenRenderingCamera>& camera : renderCameras) {
        if (camera)
            camera->ApplyHold();
    }
    Broker::Publish(OffscreenCameraHeldMessage{held});
}

void OffscreenRenderingCamera::Cover(bool covered)
{
    if (isCovered == covered)
        return;
    isCovered = covered;
    for (const Handle<OffscreenRenderingCamera>& camera : renderCameras) {
        if (!camera)
            continue;
        camera->ApplyHold();
        // One drawn at its own rate would wait for its next frame: the uncovered screen shows this one.
        if (!IsStopped() && camera->isRenderingInterval && camera->targetCamera)
            camera->targetCamera->RenderInFrame();
    }
}

bool OffscreenRenderingCamera::IsStopped()
{
    return isHeld || isCovered;
}

void OffscreenRenderingCamera::ApplyHold()
{
    // A camera drawn at its own rate is off already, and draws by hand only when not held.
    if (!targetCamera || isRenderingInterval)
        return;
    if (IsStopped() && targetCamera->IsEnabled()) {
        targetCamera->SetEnabled(false);
        isCameraHeld = true;
    } else if (!IsStopped() && std::exchange(isCameraHeld, false)) {
        targetCamera->SetEnabled(true);
    }
}

void OffscreenRenderingCamera::SetScreenShotRenderScaler(float scaler)
{
    screenShotRenderScaler = scaler;
    if (!screenShotRT)
        return;
    const Ref<RenderTexture> previous = std::exchange(screenShotRT, nullptr);
    const auto [width, height] = ScreenShotSize(screenShotRenderScaler, targetCamera->PixelSize());
    screenShotRT = RenderTexturePool::Take(width, height, screenShotRTDesc, false);
    // The screen shows the new copy from its next drawing, which is also the one that fills it: until then it holds
    // the last picture, scaled, instead of whatever the pool's texture held.
    Renderer::Blit(*previous, *screenShotRT);
}

void OffscreenRenderingCamera::RenderImage(const RenderTexture& src)
{
    if (!isStageScreenVisible || !isStageScreenVisible() || !screenShot)
        return;
    if (!screenShotRT)
        AllocateScreenShot(src);
    Renderer::Blit(src, *screenShotRT);
}

/// The copy is only ever a blit's destination: it has no depth buffer, which at 512 by 288 held 0.6 MB of a software
/// renderer's memory for as long as the stage stood.
void OffscreenRenderingCamera::AllocateScreenShot(const RenderTexture& src)
{
    screenShotRTDesc = src.Format();
    screenShotRTDesc.color = format;
    screenShotRTDesc.samples = 1;
    const auto [width, height] = ScreenShotSize(screenShotRenderScaler, targetCamera->PixelSize());
    screenShotRT = RenderTexturePool::Take(width, height, screenShotRTDesc, false);
}

void OffscreenRenderingCamera::OnEnable()
{
    if (!targetCamera)
        targetCamera = GetComponentInChildren<Camera>(Inactive::Include);
    renderCameras.emplace_back(this);
    ApplyHold();
}

void OffscreenRenderingCamera::OnStart()
{
    Broker::Publish(OffscreenCameraStartedMessage{this});
    // Whatever the new interval, the camera is drawn by hand from then on.
    Broker::Receive<RenderingIntervalChangeMessage>().Subscribe(this, [this] { StartRenderingInterval(); });
    Broker::Receive<PlayTimelineMessage>().Subscribe(this, [this] {
        playStageTimeline = ComponentLocator::GetOrNull<PlayStageTimeline>();
        if (!playStageTimeline)
            LogError("PlayStageTimeline not found.");
    });
    if (GetRenderingInterval() != RenderingInterval::Every)
        StartRenderingInterval();
    // The stage camera's own: the first that the locator finds may be a rendering unit's.
    if (const auto postEffect = targetCamera ? targetCamera->GetComponent<PostEffectCustom>() : nullptr) {
        postEffect->OnAfterRenderImage = [self = Handle<OffscreenRenderingCamera>(this)](const RenderTexture& frame) {
            if (self)
                self->RenderImage(frame);
        };
    }
}

void OffscreenRenderingCamera::StartRenderingInterval()
{
    isRenderingInterval = true;
    isCameraHeld = false;
    if (targetCamera)
        targetCamera->SetEnabled(false);
}

void OffscreenRenderingCamera::OnUpdate()
{
    if (isRenderingInterval) {
        isRendered = !isHeld && IsRenderFrame(GetRenderingInterval(), frameCount);
        // Only frames that are shown are drawn; a still draws the stage as it stands.
        if (isRendered && !isCovered && targetCamera)
            targetCamera->RenderInFrame();
    }
    if (playStageTimeline)
        playStageTimeline->OnUpdate(isRendered, frameCount);
    frameCount = frameCount >= MaxFrameCount ? 0 : frameCount + 1;
}

void OffscreenRenderingCamera::OnDisable()
{
    std::erase(renderCameras, Handle<OffscreenRenderingCamera>(this));
    screenShotRT = nullptr;
}

void OffscreenRenderingCamera::OnDestroy()
{
    Broker::Publish(OffscreenCameraStoppedMessage{});
}

Handle<CameraCapture> CameraCapture::Capture()
{
    if (capture)
        return capture;
    const auto screen = ComponentLocator::GetOrNull<UIScreen>();
    if (!screen || !screen->ScreenCamera())
        return nullptr;
    capture = screen->ScreenCamera()->GetObject()->AddComponent<CameraCapture>();
    capture->targetCamera = screen->ScreenCamera();
    return capture;
}

Ref<RenderTexture> CameraCapture::ScreenShot(float renderScale, CameraCaptureType type)
{
    const Handle<CameraCapture> shared = Capture();
    return shared ? shared->ScreenShotImpl(renderScale, type) : nullptr;
}

Ref<RenderTexture> CameraCapture::ScreenShot(Handle<Camera> cam, float renderScale, CameraCaptureType type)
{
    targetCamera = cam;
    return ScreenShotImpl(renderScale, type);
}

Ref<RenderTexture> CameraCapture::ScreenShotImpl(float renderScale, CameraCaptureType type)
{
    if (type == CameraCaptureType::None || !targetCamera)
        return nullptr;
    const DepthTextureMode depthTextureMode = targetCamera->depthTextureMode;
    const Vector2 pixels = targetCamera->PixelSize();
    Ref<RenderTexture> texture = RenderTexturePool::Take(std::max(TruncateToInt(pixels.x * renderScale), 1),
                                                         std::max(TruncateToInt(pixels.y * renderScale), 1));
    targetCamera->targetTexture = texture;
    try {
        // A blur comes from the camera's own effects, so both kinds draw alike here.
        targetCamera->Render();
    } catch (const std::exception& error) {
        LogError("CameraCapture.ScreenShotImpl: {0}", error.what());
    }
    targetCamera->targetTexture = nullptr;
    targetCamera->depthTextureMode = depthTextureMode;
    return texture;
}

void TextureAutoRelease::OnWake()
{
    if (!rawImage)
        rawImage = GetComponent<RawImage>();
}

void TextureAutoRelease::OnDestroy()
{
    if (rawImage && rawImage->GetTexture().As<RenderTexture>())
        rawImage->SetTexture(nullptr);
}

REGISTER_COMPONENT(OffscreenRenderingCamera);
REGISTER_COMPONENT(CameraCapture);
REGISTER_COMPONENT(TextureAutoRelease);

} // namespace Orvel
