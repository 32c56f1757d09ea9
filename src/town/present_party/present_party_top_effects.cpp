/*
 * Plays the present party screen's transitions and effects. The panel classes run shared tweens
 * forwards or backwards and hand taps from one panel to the other. The gift effect reports its end
 * through a callback kept until its light completes. The rank-up effect is driven by cues from its
 * timeline: one starts the voice, another pauses it and reports back, and Resume later plays the
 * rest.
 */
#include "town/present_party/present_party_top_effects.h"

#include "base/log.h"
#include "common/thumbnails/marks.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/guild/present_party.h"
#include "messages/timeline_messages.h"
#include "sound/sound_manager.h"
#include "town/present_party/present_party_rank_heart.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::PresentParty {

namespace {

// Both flags change together, so a panel is either fully open to input or fully out of it.
void TakesTaps(const Handle<CanvasGroup>& group, bool takes)
{
    group->SetInteractable(takes);
    group->SetBlocksRaycasts(takes);
}

/// Runs a callback once, and forgets it first, so that it may set another.
void RunOnce(std::function<void()>& callback)
{
    // The test also covers an empty callback, which would throw if it were called.
    if (auto run = std::exchange(callback, nullptr))
        run();
}

} // namespace

void PresentPartyStartAnimation::Play()
{
    canvasGroup->SetBlocksRaycasts(false);
    topInAnimation->RestartById(TopInId);
    PlayButtonIn();
}

void PresentPartyStartAnimation::PlayButtonIn()
{
    buttonInAnimation->RestartById(ButtonInId);
}

// The main panel leaves by its own entry tween played backwards, while its two groups stop taking
// taps.
void PresentPartyGiftAnimation::Play()
{
    TakesTaps(selectRightCanvasGroup, true);
    TakesTaps(topRightCanvasGroup, false);
    TakesTaps(topLeftCanvasGroup, false);
    topInAnimation->PlayBackwardsById(TopInId);
    selectInAnimation->RestartById(SelectInId);
}

// The reverse of PresentPartyGiftAnimation, which also runs the message tween backwards, so a line
// still on show leaves with the gift panel.
void PresentPartyGiftToStartAnimation::Play()
{
    TakesTaps(selectRightCanvasGroup, false);
    topInAnimation->RestartById(TopInId);
    selectInAnimation->PlayBackwardsById(SelectInId);
    selectInAnimation->PlayBackwardsById(MessageInId);
    TakesTaps(topRightCanvasGroup, true);
    TakesTaps(topLeftCanvasGroup, true);
}

// Undoes what the rank-up effect's Play did to the gift panel: it ran both of these tweens
// backwards and switched the group's taps off.
void PresentPartyRankupToGiftAnimation::Play()
{
    TakesTaps(selectRightCanvasGroup, true);
    selectInAnimation->RestartById(SelectInId);
    buttonInAnimation->RestartById(ButtonInId);
}

void PresentPartyMemberMessageWindow::PlayMessage(const PresentPartyMemberData& member, const std::string& message)
{
    unitTypeIcon->Setup(member.UnitType);
    nameText->Set(member.Name());
    messageText->Set(message);
    messageInAnimation->RestartById(MessageInId);
}

void PresentPartyMemberMessageWindow::PlayReverse()
{
    messageInAnimation->PlayBackwardsById(MessageInId);
}

// Subscribed once for all plays; the handler finds the current callback in `done`.
void PresentPartyGiftEffectAnimation::OnWake()
{
    selectLight->OnComplete().Subscribe(this, [this] { OnCompleteSelectLight(); });
}

void PresentPartyGiftEffectAnimation::Play(std::function<void()> onDone)
{
    // Stored before the light restarts, because the light's end is what runs it.
    done = std::move(onDone);
    particleHeart->Play();
    particleStar->Play();
    selectLight->Restart();
    // Sound is optional: without a sound manager or a sound name the effect plays silently.
    if (const auto sound = ComponentLocator::GetOrNull<SoundManager>(); sound && !seName.empty())
        sound->PlaySE(seName);
}

void PresentPartyGiftEffectAnimation::OnCompleteSelectLight()
{
    // A completion with no callback waiting does nothing, so each callback runs at most once.
    if (!done)
        return;
    RunOnce(done);
    LogInfo("OnComplete select light");
}

void PresentPartyRankupEffectAnimation::OnWake()
{
    // The broker carries messages from other senders too, so only UI events from this effect's own
    // director count, and only while the object is active.
    Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& message) {
        if (message.MessageType == PublishMessageType::UIEvent && IsActiveInHierarchy() &&
            message.OwnerObject == rankUpDirector->GetObject())
            OnCue(message.MessageId);
    });
}

void PresentPartyRankupEffectAnimation::Play(const PresentPartyRankData& beforeRank,
                                             const PresentPartyRankData& afterRank, std::function<void()> voice,
                                             std::function<void()> onDone)
{
    onRankUpVoice = std::move(voice);
    done = std::move(onDone);
    const bool isMax = afterRank.IsMaxRank();
    beforeRankHeart->Setup(beforeRank.Rank, false);
    afterRankHeart->Setup(afterRank.Rank, isMax);
    // Exactly one of the two headings shows, and the comment line follows the same choice.
    rankUpText->SetActive(!isMax);
    rankMaxText->SetActive(isMax);
    commentText->SetLocalizationKey(isMax ? rankMaxCommentLocalizationKey : rankupCommentLocalizationKey);
    selectInAnimation->PlayBackwardsById(SelectInId);
    loopParticleTriangle->Play();
    selectRightCanvasGroup->SetInteractable(false);
    selectRightCanvasGroup->SetBlocksRaycasts(false);
    buttonInAnimation->PlayBackwardsById(ButtonInId);
    // Cleared before the timeline starts, since OnCue drops cues while it is set.
    isPaused = false;
    rankUpDirector->SetActive(true);
    // An earlier run may have left the director partway, so it goes back to the start before
    // playing.
    rankUpDirector->SetTime(0);
    rankUpDirector->Play();
}

// The pause cue saves the time and then runs `done`, in that order, so the callback finds the
// state ready for Resume. Only Play clears the paused flag, so cues in the closing part are
// ignored.
void PresentPartyRankupEffectAnimation::OnCue(std::string_view id)
{
    if (isPaused)
        return;
    if (id == RankUpVoiceId) {
        // Unlike `done`, this callback is kept after it runs.
        if (onRankUpVoice)
            onRankUpVoice();
    } else if (id == PauseId) {
        isPaused = true;
        rankUpDirector->Pause();
        directorTime = rankUpDirector->Time();
        RunOnce(done);
    }
}

void PresentPartyRankupEffectAnimation::Resume()
{
    // Returns to the time saved at the pause cue, so playback goes on from there.
    rankUpDirector->SetTime(directorTime);
    rankUpDirector->Play();
}

void PresentPartyRankupEffectAnimation::PublishMessage()
{
    Broker::Publish(SkipTimelineMessage{});
}

REGISTER_METHOD(PresentPartyRankupEffectAnimation, PublishMessage);

REGISTER_COMPONENT(PresentPartyStartAnimation);
REGISTER_COMPONENT(PresentPartyGiftAnimation);
REGISTER_COMPONENT(PresentPartyGiftToStartAnimation);
REGISTER_COMPONENT(PresentPartyRankupToGiftAnimation);
REGISTER_COMPONENT(PresentPartyMemberMessageWindow);
REGISTER_COMPONENT(PresentPartyGiftEffectAnimation);
REGISTER_COMPONENT(PresentPartyRankupEffectAnimation);

} // namespace Orvel::PresentParty
