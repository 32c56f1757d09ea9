/*
 * Implements the parts of the encore map: floor markers, zone backgrounds, the scroll with its
 * arrow buttons and the all-clear effect. The map layer hands each marker its model and a click
 * action, while the clear effect reaches the markers through town messages. A position group index
 * from the scroll also selects the background and overlay to play, so these lists have to be in
 * the same order. Markers and backgrounds remember what was playing and take it up again when they
 * are enabled.
 */
#include "town/event/encore/encore_event_map_widgets.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "messages/town_broker.h"
#include "network/models/encore_event_model.h"
#include "stage/timeline/timeline_player.h"
#include "ui/effects/color_amount.h"

namespace Orvel {

REGISTER_COMPONENT(EncoreEventMapDifficultyParameter);
REGISTER_COMPONENT(EncoreEventMapQuest);
REGISTER_COMPONENT(EncoreEventMapAnimation);
REGISTER_COMPONENT(EncoreEventScroll);
REGISTER_COMPONENT(EncoreEventMapAllClear);

// The small icon marks any floor of this difficulty; the large one is added for a floor that can
// be fought now.
void EncoreEventMapDifficultyParameter::Setup(bool isChallengeable) const
{
    smallIcon->SetActive(true);
    largeIcon->SetActive(isChallengeable);
}

void EncoreEventMapDifficultyParameter::Hide() const
{
    smallIcon->SetActive(false);
    largeIcon->SetActive(false);
}

// 0 stands for a marker that has not been set up.
int EncoreEventMapQuest::QuestId() const
{
    return model ? model->Quest->Id : 0;
}

void EncoreEventMapQuest::OnWake()
{
    questButton->OnClickUp().Subscribe(this, [this] {
        if (onClick && model)
            onClick(model);
    });
    // Outside the town there is no broker, and the marker then goes without the messages.
    if (TownBroker* town = TownBroker::Current()) {
        // While one floor plays its clear, the others put their challenge decorations out. The end
        // message restores them from the current model, so a floor that opened in the meantime
        // lights up then.
        town->Receive<EncoreEventMapQuestClearEffectStartMessage>().Subscribe(this, [this](const auto& message) {
            if (model && message.ClearedQuestId != QuestId())
                SetActiveChallengeableObjects(false);
        });
        town->Receive<EncoreEventMapQuestClearEffectEndMessage>().Subscribe(this, [this](const auto& message) {
            if (model && message.ClearedQuestId != QuestId())
                SetActiveChallengeableObjects(model->IsChallengeable());
        });
    }
}

// Needs a quest that is not null. It can be called again with newer models, and it ends by showing
// the marker, which Hide may have switched off.
void EncoreEventMapQuest::Setup(Ref<EncoreEventMapQuestModel> quest, RaidEncoreEventDifficulty level, OnClick action)
{
    model = std::move(quest);
    difficulty = level;
    onClick = std::move(action);
    questNameText->SetText(model->Quest->Name);
    clearIcon->SetActive(model->IsCleared);
    SetActiveChallengeableObjects(model->IsChallengeable());
    colorAmount->SetAmount(model->IsCleared ? colorAmount->DefaultAmount() : 1.0f);
    lockIcon->SetActive(model->IsLocked);
    SetActive(true);
}

void EncoreEventMapQuest::SetActiveChallengeableObjects(bool isActive)
{
    for (const Handle<EngineObject>& decoration : challengebleObjects)
        decoration->SetActive(isActive);
    if (difficulty == RaidEncoreEventDifficulty::normal) {
        normal->Setup(isActive);
        hard->Hide();
    } else {
        normal->Hide();
        hard->Setup(isActive);
    }
}

void EncoreEventMapQuest::Hide()
{
    SetActive(false);
}

double EncoreEventMapQuest::ClearDuration() const
{
    return clearDirector->Duration();
}

// The callback is kept in a member, not in the timeline's closure, so that OnEnable can hand it to
// a restarted effect. It is taken out before it is called and thus runs once.
void EncoreEventMapQuest::PlayClearEffect(std::function<void()> done)
{
    isPlayingClear = true;
    clearDone = std::move(done);
    TimelinePlayer::PlayEffect(clearDirector, [this] {
        isPlayingClear = false;
        if (const auto finish = std::exchange(clearDone, nullptr))
            finish();
    });
}

void EncoreEventMapQuest::OnDisable()
{
    if (isPlayingClear)
        clearDirectorTime = clearDirector->Time();
}

// The timeline stopped with the marker; it goes on from where it was, and its end still calls back.
void EncoreEventMapQuest::OnEnable()
{
    if (!isPlayingClear)
        return;
    // PlayClearEffect sets the flag again. The time is set after it, on the restarted timeline: an
    // effect disabled at 0.8 seconds goes on from 0.8.
    isPlayingClear = false;
    const double time = clearDirectorTime;
    PlayClearEffect(std::exchange(clearDone, nullptr));
    clearDirector->SetTime(time);
}

// With index 1 of three, background 1 plays and 0 and 2 stop; one already playing is not
// restarted. An index of -1 matches none and stops them all. overlayAlpha sets the overlays at
// once; pass false while fades are to run.
void EncoreEventMapAnimation::StartAnimation(int playIndex, bool overlayAlpha)
{
    playedIndex = playIndex;
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        const bool isPlayed = static_cast<int>(i) == playIndex;
        if (isPlayed) {
            if (!backgrounds[i]->IsPlaying())
                backgrounds[i]->Play();
        } else {
            backgrounds[i]->Stop();
        }
        if (overlayAlpha && i < overlays.size())
            overlays[i]->SetAlpha(isPlayed ? fadeIn : fadeOut);
    }
}

void EncoreEventMapAnimation::StopAll(bool overlayAlpha)
{
    playedIndex = NotPlayingIndex;
    for (const Handle<TimelineDirector>& background : backgrounds)
        background->Stop();
    if (overlayAlpha)
        for (const Handle<CanvasGroup>& overlay : overlays)
            overlay->SetAlpha(fadeOut);
}

void EncoreEventMapAnimation::FadeOut(int index)
{
    // The index can be -1 when no position group holds a floor; it is then ignored, here and in
    // FadeIn.
    if (index >= 0 && index < static_cast<int>(overlays.size()))
        Tweens::Fade(this, overlays[index], fadeOut, fadeDuration);
}

void EncoreEventMapAnimation::FadeIn(int index)
{
    if (index >= 0 && index < static_cast<int>(overlays.size()))
        Tweens::Fade(this, overlays[index], fadeIn, fadeDuration);
}

void EncoreEventMapAnimation::OnEnable()
{
    // Starts the remembered background again and sets the overlays directly to their final values.
    if (playedIndex > NotPlayingIndex)
        StartAnimation(playedIndex, true);
}

void EncoreEventScroll::OnWake()
{
    leftButton->OnClickUp().Subscribe(this, [this] { ScrollToLeft(); });
    rightButton->OnClickUp().Subscribe(this, [this] { ScrollToRight(); });
}

void EncoreEventScroll::OnUpdate()
{
    UpdateButtons();
}

bool EncoreEventScroll::IsActiveLeftButton() const
{
    // The threshold leaves a margin at the edge: were it 0.05, a position of 0.02 would hide the
    // left button.
    return scrollRect->NormalizedPosition().x >= scrollThreshold;
}

bool EncoreEventScroll::IsActiveRightButton() const
{
    return NormalizedMaxValue - scrollRect->NormalizedPosition().x >= scrollThreshold;
}

void EncoreEventScroll::UpdateButtons()
{
    const bool left = IsActiveLeftButton();
    // An unset optional differs from both true and false, so the first call applies the state;
    // later calls touch the button just on a change.
    if (isLeftShown != left)
        leftButton->SetActive(*(isLeftShown = left));
    const bool right = IsActiveRightButton();
    if (isRightShown != right)
        rightButton->SetActive(*(isRightShown = right));
}

// Moves to the first group that holds the floor. If none does, the scroll stays where it is.
void EncoreEventScroll::SetScrollPosition(int floorNumber)
{
    for (const FloorScrollPositionGroup& group : scrollPositionGroups) {
        if (group.Holds(floorNumber))
            return ScrollTo(group.ScrollNormalizedPosition);
    }
}

void EncoreEventScroll::ScrollTo(float normalizedPosition)
{
    // Movement left from a drag would carry the view away from the new position.
    scrollRect->StopMovement();
    scrollRect->SetNormalizedPosition(Vector2(normalizedPosition, 0));
    UpdateButtons();
}

int EncoreEventScroll::GetPositionGroupIndex(int floorNumber) const
{
    for (size_t i = 0; i < scrollPositionGroups.size(); ++i) {
        if (scrollPositionGroups[i].Holds(floorNumber))
            return static_cast<int>(i);
    }
    return -1;
}

void EncoreEventMapAllClear::Play(std::function<void()> done)
{
    TimelinePlayer::PlayEffect(director, std::move(done));
}

void EncoreEventMapAllClear::Show()
{
    SetActive(true);
}

void EncoreEventMapAllClear::Hide()
{
    SetActive(false);
}

// Plays the effect and jumps to its end; Evaluate applies that last frame at once. No callback is
// passed, so nobody is told of the end.
void EncoreEventMapAllClear::Skip()
{
    Show();
    TimelinePlayer::PlayEffect(director);
    director->SetTime(director->Duration());
    director->Evaluate();
}

// Show does not turn the particle on again.
void EncoreEventMapAllClear::HideParticle()
{
    particle->SetActive(false);
}

} // namespace Orvel
