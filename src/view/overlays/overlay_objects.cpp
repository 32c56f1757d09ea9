/*
 * Keeps the curtain and the busy mark above the scenes in step with scene loads, server requests
 * and important tasks. Loader messages drop the curtain through `Fall`, and the end of a load
 * raises it through `Rise`; `fadeState` and `IsFalled` together decide which of the two may start.
 * Calls on the indicator only change its counts and holds, and its own update compares these with
 * `loadingState` and starts the fades. Each `Show`, hold or tap block taken on the way down has
 * its counterpart on the way up, so a new early return must not separate a pair.
 */
#include "view/overlays/overlay_objects.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/scenes/loader_messages.h"
#include "core/tasks/task_queue.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/application_messages.h"
#include "messages/overlay_messages.h"
#include "view/effects/fader.h"
#include "view/overlays/loading_screen.h"
#include "view/overlays/tap_blocker.h"
#include "view/scene_names.h"
#include "view/ui_screen.h"

namespace Orvel {
namespace {

/// Brings out the curtain's ornaments as it falls.
class CurtainOrnaments final : public Component {
    // With the range at 0 the ornaments are inactive; at 0.4 they are active with alpha 0.4. The
    // alpha is written only when it differs.
    void OnLateUpdate() override
    {
        const float alpha = fadeImage->Range();
        ornaments->SetActive(alpha > 0);
        if (alpha != ornaments->Alpha())
            ornaments->SetAlpha(alpha);
    }

    Handle<FadeImage> fadeImage;
    Handle<CanvasGroup> ornaments;
    FIELDS(fadeImage, ornaments)
};

} // namespace

void Indicator::Hide(bool isForce)
{
    if (!isForce) {
        // The count stops at 0, so a surplus `Hide` does not swallow the next `Show`: 0 stays 0,
        // and the `Show` makes it 1.
        showRequests = std::max(0, showRequests - 1);
        return;
    }
    // Requests and holds go first, so that `EndProgress` finds nothing outstanding and leaves the
    // bar on the mark as it fades out. `lastHold` is not reset, so a late `Release` of a cleared
    // hold cannot hit a newer one.
    showRequests = 0;
    holds.clear();
    EndProgress();
}

int Indicator::Hold()
{
    holds.insert(++lastHold);
    return lastHold;
}

void Indicator::Release(int hold)
{
    holds.erase(hold);
}

void Indicator::ShowWithProgress(float progress)
{
    // A flag and not a count: however many progress reports come, one `EndProgress` ends the hold.
    isDownloadHeld = true;
    loadingUI->OnProgress(progress, true);
}

void Indicator::EndProgress()
{
    // A mark that another holder keeps up says "Loading" again; one that fades out keeps its bar until it is gone.
    if (std::exchange(isDownloadHeld, false) && IsRequested())
        loadingUI->ClearProgress();
}

void Indicator::HiddenWhile(const std::function<void()>& draw)
{
    const float alpha = loadingAnimation->Alpha();
    loadingAnimation->SetAlpha(0);
    draw();
    loadingAnimation->SetAlpha(alpha);
}

void Indicator::OnUpdate()
{
    // A request that comes while the mark fades out brings it back from where it stands, so that loads that follow
    // one another show one mark.
    if (IsRequested() && loadingState != ShowState::Showing) {
        loadingState = ShowState::Showing;
        // The fade out must be dropped first, since its completion would set `None` and deactivate
        // a mark that is wanted again.
        fade.DropAll();
        loadingAnimation->SetActive(true);
        Tweens::Fade(fade, loadingAnimation, 1, duration);
    } else if (!IsRequested() && loadingState == ShowState::Showing) {
        loadingState = ShowState::Hiding;
        fade.DropAll();
        Tweens::Fade(fade, loadingAnimation, 0, duration).OnComplete([this] {
            loadingState = ShowState::None;
            loadingAnimation->SetActive(false);
        });
    }
}

BusyMark::BusyMark() : overlays(ComponentLocator::GetOrNull<CommonOverlayObjects>())
{
    if (overlays)
        hold = overlays->HoldIndicator();
}

BusyMark::~BusyMark()
{
    // The handle is tested again, because the overlays may have been destroyed since the hold was
    // taken.
    if (overlays)
        overlays->ReleaseIndicator(hold);
}

void CommonOverlayObjects::OnWake()
{
    // Only the instance that the locator finds, and that has a fader, goes on. Any other returns
    // before it subscribes, so no message is handled twice.
    if (ComponentLocator::GetOrNull<CommonOverlayObjects>().Get() != this || !fader) {
        LogWarning("Invalid instance. {0}", ObjectName());
        Destroy(GetObject());
        return;
    }
    GetObject()->KeepAcrossScenes();

    // The curtain has not woken yet, so its texture is still the layout's.
    defaultTextureName = fader->CurrentMaskTextureName();
    // Needs `defaultTextureName`, which stands in for the empty name given here. It has just been
    // read from the fader, so the names match and no texture is loaded.
    SetFaderParameters({.CurtainColor = fader->CurrentFadeColor()});

    using namespace SceneLoaders;
    // Whichever of these three comes first starts the fall; the guard in `Fall` turns the later
    // ones away.
    Broker::Receive<LoaderStarted>().Subscribe(this, [this] { Fall(); });
    Broker::Receive<PreloadStarted>().Subscribe(this, [this] { Fall(); });
    Broker::Receive<LoadingSceneLoaded>().Subscribe(this, [this] { Fall(); });
    Broker::Receive<Finished>().Subscribe(this, [this](const Finished& message) { FinishLoad(message.nextScene); });
    // The optional remembers whether a hold is out, so a repeated value neither takes a second
    // hold nor releases one twice.
    hasImportantTasks.Subscribe(this, [this](bool has) {
        if (has && !importantTasksHold)
            importantTasksHold = indicator->Hold();
        else if (!has && importantTasksHold)
            indicator->Release(*std::exchange(importantTasksHold, std::nullopt));
    });
    Broker::Receive<ApiRequestStarted>().Subscribe(this, [this](const ApiRequestStarted& request) {
        SetTapBlock(request.IsBlockTap);
        ShowIndicatorOnly();
    });
    Broker::Receive<ApiRequestEnded>().Subscribe(this, [this] {
        SetTapBlock(false);
        HideIndicatorOnly(false);
    });
}

void CommonOverlayObjects::OnUpdate()
{
    hasImportantTasks.SetValue(TaskQueue::Instance()->HasTasks(TaskAttributes::Important));
}

void CommonOverlayObjects::SetFaderParameters(FadeParameters parameters)
{
    // Kept even without a fader. `Rise` later reads `ManualRising` from here.
    currentParameters = std::move(parameters);
    if (currentParameters.TextureName.empty())
        currentParameters.TextureName = defaultTextureName;
    if (!fader)
        return;
    if (currentParameters.TextureName != fader->CurrentMaskTextureName())
        fader->LoadMaskTexture(currentParameters.TextureName);
    fader->ChangeFadeImageColor(currentParameters.CurtainColor);
}

void CommonOverlayObjects::ProgressIndicator(bool isActive, float progress)
{
    if (isActive)
        indicator->ShowWithProgress(progress);
    else
        indicator->EndProgress();
}

void CommonOverlayObjects::SetTapBlock(bool isBlock)
{
    SetTapsBlocked(this, isBlock);
}

Handle<EffectContainer> CommonOverlayObjects::SpawnEffect(const std::string& path, bool isPlayImmediately,
                                                          std::string_view sortingLayerName,
                                                          EffectContainer::HandleType handleType, Owner owner,
                                                          EffectContainer::Callback onFinish)
{
    sortingGroup->SetSortingLayerName(sortingLayerName);
    effectContainer->Spawn(path, handleType, isPlayImmediately, owner, std::move(onFinish));
    return effectContainer;
}

void CommonOverlayObjects::Fall()
{
    // Starts only from a curtain that is fully up. `IsFalled` stays true until a rise has ended,
    // so a call during the rise does nothing either.
    if (!fader || IsFalled || fadeState == FadeState::Falling)
        return;
    SetTapBlock(true);
    indicator->Show();
    fadeState = FadeState::Falling;
    fader->FadeOut(fallDuration, [this] {
        // Set before the message goes out, so that a receiver may raise the curtain at once.
        IsFalled = true;
        Broker::Publish(FinishedCurtainFalling{});
    });
}

void CommonOverlayObjects::FinishLoad(const std::string& nextScene)
{
    // The boot scene raises the curtain itself, when it has something to show.
    if (nextScene == Names::Scenes::Bootstrap)
        return;
    const auto screen = ComponentLocator::GetOrNull<UIScreen>();
    canvas->SetWorldCamera(screen ? screen->ScreenCamera() : nullptr);
    Rise(false);
}

void CommonOverlayObjects::Rise(bool isManual)
{
    // Passes only when the curtain is fully down, which is `Falling` with `IsFalled` true. Halfway
    // down `IsFalled` is still false, and during a rise the state is `Rising`.
    if (!fader || !IsFalled || fadeState != FadeState::Falling)
        return;
    // Leaves the state as it is, so that a later `ManualRising` still passes the test above.
    if (currentParameters.ManualRising && !isManual) {
        LogInfo("waiting curtain manual rise.");
        return;
    }
    // Takes back the one request that `Fall` made; the mark stays if others remain.
    indicator->Hide(false);
    fadeState = FadeState::Rising;
    fader->FadeIn(riseDuration, [this] {
        // All state is reset before the message, so a receiver can start the next fall, and the
        // tap block which that takes is not undone here.
        IsFalled = false;
        fadeState = FadeState::None;
        SetTapBlock(false);
        Broker::Publish(FinishedCurtainRising{});
    });
}

REGISTER_COMPONENT(CurtainOrnaments);
REGISTER_COMPONENT(Indicator);
REGISTER_COMPONENT(CommonOverlayObjects);

} // namespace Orvel
