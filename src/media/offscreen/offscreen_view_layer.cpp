#include "media/offscreen/offscreen_view_layer.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "engine/input/input.h"
#include "engine/input/window.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_batcher.h"
#include "engine/ui/graphics/image.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/offscreen_rendering_camera.h"

namespace Orvel {
namespace {

/// A size that flickers over some frames is built once.
constexpr float RebuildDelaySeconds = 0.2f;

} // namespace

void CommonOffscreenViewLayer::OnWake()
{
    rawImage->SetActive(false);
    Broker::Receive<OffscreenCameraStartedMessage>().Subscribe(
        this, [this](const auto& message) { TakeCamera(message.Target); });
    Broker::Receive<OffscreenCameraStoppedMessage>().Subscribe(this, [this] {
        isOffscreenCameraStarted = false;
        UpdateCanvas();
    });
    Broker::Receive<OffscreenUncoverMessage>().Subscribe(
        this, [this](const OffscreenUncoverMessage& message) { FadeIn(message.IsAnimated); });
    // A held camera draws nothing, and its texture holds whatever it held before: covered at once, and uncovered
    // when the hold ends.
    Broker::Receive<OffscreenCameraHeldMessage>().Subscribe(this, [this](const OffscreenCameraHeldMessage& message) {
        if (message.IsHeld)
            FadeOut(false);
        else
            FadeIn(true);
    });
    Broker::Receive<OffscreenCameraKeepDisplayMessage>().Subscribe(this, [this](const auto& message) {
        isKeepDisplay = message.IsKeepDisplay;
        UpdateCanvas();
    });
    ApplyRenderScaleSetting();
    Broker::Receive<GraphicsRenderScaleChangedMessage>().Subscribe(this, [this] { ApplyRenderScaleSetting(); });
}

void CommonOffscreenViewLayer::ApplyRenderScaleSetting()
{
    SetRenderScale(ToValue(ComponentLocator::Get<GraphicsSettings>()->RenderScaleLevel()));
}

void CommonOffscreenViewLayer::SetRenderScale(float value)
{
    isRequireRebuildRT = value != renderScale;
    renderScale = value;
}

int CommonOffscreenViewLayer::Scaled(float length) const
{
    return RoundToInt(std::min(length * renderScale, static_cast<float>(maxTextureSize)));
}

void CommonOffscreenViewLayer::OnUpdate()
{
    if ((GetView() && GetView()->State != ViewState::Active) || isStageCovered)
        return;
    if (!offscreenCamera && !IsCanvasOn())
        return ReleaseTexture();
    const bool fits =
        renderTexture && renderTexture->Width() == ActualWidth() && renderTexture->Height() == ActualHeight();
    if (fits && !isRequireRebuildRT)
        return;

    sizeChangedTimer += Time::Delta();
    if (sizeChangedTimer >= RebuildDelaySeconds) {
        LogInfo("setup texture");
        sizeChangedTimer = 0;
        isRequireRebuildRT = false;
        SetupTexture();
    }
}

void CommonOffscreenViewLayer::OnLateUpdate()
{
    // After the frame's views have come and gone, and before its cameras draw. The stage is shown by the first view
    // to stand on top, done with its coming in, after its camera started: a stage is loaded with the view that shows
    // it.
    if (!offscreenCamera)
        stageView = {};
    else if (!stageView.Lock() && !isStageViewChosen) {
        const Ref<View> top = Director().TopView();
        if (top && top->State == ViewState::Active) {
            stageView = top;
            isStageViewChosen = true;
        }
    }
    const Ref<View> shown = stageView.Lock();
    const bool isCovered = offscreenCamera && !isKeepDisplay && shown && shown->State == ViewState::Paused;
    if (isCovered == isStageCovered)
        return;
    isStageCovered = isCovered;
    OffscreenRenderingCamera::Cover(isCovered);
    if (isCovered) {
        offscreenCamera->targetTexture = nullptr;
        ReleaseTexture();
    } else if (offscreenCamera && !renderTexture) {
        SetupTexture();
    }
}

void CommonOffscreenViewLayer::OnDisable()
{
    // The cameras are not left covered by a layer that no longer looks.
    if (std::exchange(isStageCovered, false))
        OffscreenRenderingCamera::Cover(false);
    ViewLayer::OnDisable();
}

void CommonOffscreenViewLayer::SetupTexture()
{
    renderTexture = GraphicsSettings::CreateRenderTexture(ActualWidth(), ActualHeight());
    const ColorFormat format = renderTexture->Format().color;
    LogInfo("RenderTexture Format: {0}, isSupported:({1})\n", format, RenderTexture::Supports(format));
    rawImage->SetTexture(renderTexture);
    rawImage->SetActive(true);
    if (offscreenCamera) {
        offscreenCamera->targetTexture = renderTexture;
        Broker::Publish(OffscreenRenderTextureRebuildMessage{});
    }
}

void CommonOffscreenViewLayer::ReleaseTexture()
{
    if (!renderTexture)
        return;
    rawImage->SetTexture(nullptr);
    rawImage->SetActive(false);
    renderTexture = nullptr;
    sizeChangedTimer = 0;
}

void CommonOffscreenViewLayer::TakeCamera(Handle<OffscreenRenderingCamera> started)
{
    if (offscreenCamera)
        return;
    isOffscreenCameraStarted = true;
    UpdateCanvas();
    if (!started)
        return;

    // The camera draws into the texture from its first frame.
    if (!renderTexture)
        SetupTexture();
    const auto first = OffscreenRenderingCamera::FirstOrNull();
    offscreenCamera = (first && first->GetCamera() ? first : started)->GetCamera();
    stageView = {};
    isStageViewChosen = false;
    if (!offscreenCamera)
        return;
    if (renderTexture)
        offscreenCamera->targetTexture = renderTexture;
    // Under a dialog's opaque still the stage is not seen, and a frame of it costs more than all the rest: it goes on
    // playing, and is drawn again from the frame that shows it.
    offscreenCamera->SetIsSeen([image = rawImage] {
        return !image || !image->IsActiveAndEnabled() || !CanvasBatcher::IsBehindBackdrop(*image);
    });
    // A press or a release is answered in its own frame, over the stage's last picture: a frame of the stage would
    // hold the answer back by as long again as the frame that it came in.
    offscreenCamera->SetKeepsPictureInFrame([] { return Input::WasAnythingPressedOrReleased(); });
    // One that comes while the stage is being drawn is not held back by the rest of it: the frame leaves the stage
    // with its last picture, and the next one takes the press at once.
    offscreenCamera->SetGivesWay([] { return Window::IsPressWaiting(); });
}

void CommonOffscreenViewLayer::UpdateCanvas()
{
    CanvasPanel()->SetEnabled(IsCanvasOn());
}

void CommonOffscreenViewLayer::FadeCover(float alpha, bool isAnimated)
{
    faderTweener.Kill();
    if (isAnimated)
        faderTweener = Tweens::Fade(this, fader, alpha, faderDuration);
    else
        fader->SetAlpha(alpha);
}

bool CommonOffscreenViewLayer::IsCovered() const
{
    return fader && fader->Alpha() > 0;
}

REGISTER_COMPONENT(CommonOffscreenViewLayer);

} // namespace Orvel
