/*
 * The behaviour that popup notices share: whether one may appear, the blurred screen behind it,
 * its entrance and its closing. `PlayEntrance` locks the notice, and a timer that counts seen time
 * unlocks it and starts the voice. The close button and the back key both end in `RequestClose`,
 * which acts only while unlocked. The back key reaches the notice between `TakeBackKey` and
 * `ReleaseBackKey`, so the two calls belong together.
 */
#include "common/notices/notice_popup.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/seen_timers.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/application_messages.h"
#include "messages/back_button_messages.h"
#include "messages/overlay_messages.h"
#include "network/entities/units/deck_entity.h"
#include "sound/sound_manager.h"
#include "sound/voice_playback.h"
#include "view/overlays/tap_blocker.h"
#include "view/screen_transition.h"

namespace Orvel {
namespace {

constexpr float BlurFactor = 3;
constexpr float BlurShadeAlpha = 0.4f;

} // namespace

bool IsTopViewActive()
{
    // Without the screen transition the answer is false before the view director is asked for
    // anything.
    if (!ComponentLocator::GetOrNull<CommonScreenTransition>())
        return false;
    const Ref<View> top = ViewDirector::Current().TopView();
    return top && top->State == ViewState::Active;
}

void NoticePopup::OnWake()
{
    showObject->SetActive(false);
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { RequestClose(); });
    BackKeyPressesFor(this).Subscribe(this, [this] { CloseAsIfTapped(); });
    Broker::Receive<FinishedCurtainRising>().Subscribe(this, [this] { isCurtainRise = true; });
    Broker::Receive<PreparationRebootMessage>().Subscribe(this, [this] { isLeaving = true; });
}

bool NoticePopup::CanAppear() const
{
    return isCurtainRise && !isLeaving && !suppressPublisher.IsSuppressed() &&
           ComponentLocator::GetOrNull<TapBlocker>() && IsTopViewActive();
}

void NoticePopup::CaptureBlur()
{
    // A blur left from an earlier capture is removed first, so that repeated captures do not pile
    // up.
    DestroyBlur();
    const auto transition = ComponentLocator::GetOrNull<CommonScreenTransition>();
    if (!transition)
        return;
    blurObject = transition->CaptureBlurScreen(GetTransform(), blurFadeTime);
    // As the first sibling, the blur is drawn behind the rest of the notice.
    blurObject->GetTransform()->SetAsFirstSibling();
    if (const auto blur = blurObject->GetComponentInChildren<ScreenBlur>())
        blur->SetFactorAndColor(BlurFactor, Color::Clear().WithAlpha(BlurShadeAlpha));
}

void NoticePopup::DestroyBlur()
{
    if (blurObject)
        Destroy(blurObject->GetObject());
    blurObject = nullptr;
}

void NoticePopup::PlayEntrance(VoicePlayType voice)
{
    // Stopped first, so that an entrance still running starts over.
    playableDirector->Stop();
    playableDirector->Play();

    // Locked again, and the earlier wait dropped, before a new wait begins. Otherwise the timer of
    // a previous entrance could unlock this one too soon.
    isAvailableClose = false;
    // The wait is the time that it has stood on the screen: taps that she made during a frame that took long were
    // meant for the screen that she still saw, and must not close the notice unseen.
    closeLock.Dispose();
    const auto unlock = [this, voice] {
        isAvailableClose = true;
        // The voice begins only with the unlock, so a close that is accepted comes after it and
        // can stop it.
        PlayVoice(voice, EntityRepository::Get<DeckEntity>()->CenterCharacterId());
    };
    closeLock = RunAfterSeen(this, availableCloseWaitTime, unlock);
}

void NoticePopup::TakeBackKey()
{
    Broker::Publish(BackButtonScreenOverlayMessage{this, true, GetComponentInParent<Canvas>()});
}

void NoticePopup::ReleaseBackKey()
{
    Broker::Publish(BackButtonScreenOverlayMessage{.Publisher = this, .IsAdd = false});
}

void NoticePopup::CloseAsIfTapped()
{
    // `RequestClose` checks this too, but here it also keeps the button's sound from playing for a
    // press that closes nothing.
    if (!isAvailableClose)
        return;
    closeButton->Button()->PlaySe();
    RequestClose();
}

void NoticePopup::RequestClose()
{
    if (!isAvailableClose)
        return;
    // Cleared before closing, so a second tap or back key does nothing until the next entrance has
    // unlocked.
    isAvailableClose = false;
    ComponentLocator::Get<SoundManager>()->StopVoice();
    Close();
}

} // namespace Orvel
