/*
 * Counts points up on screen, in one component when it is enabled and in the other when a timeline
 * cue arrives. Both tween a counter, by default from 0 to 1, which CountedPoint turns into the
 * number shown. The target is read at each step, so SetTo also affects a count that is already
 * running.
 */
#include "town/event/results/game_event_count_ups.h"

#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "messages/timeline_messages.h"
#include "sound/se_playback.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventRewardCountUpAnimation);
REGISTER_COMPONENT(GameEventRewardTimelineMessageCountUp);

// With 999 points, a counter of 0.5 gives 499.5 and shows 499.
int64_t CountedPoint(int64_t toPoint, float counter)
{
    // In double, so that a score past 2^24 still ends on itself.
    return TruncateToLong(static_cast<double>(toPoint) * counter);
}

void GameEventRewardCountUpAnimation::OnWake()
{
    text->Set(fromPoint);
}

void GameEventRewardCountUpAnimation::OnEnable()
{
    if (isComplete)
        RunCompletion();
    else
        Begin();
}

void GameEventRewardCountUpAnimation::OnDisable()
{
    // Clearing the handle lets the next OnEnable begin a new count, unless the count had already
    // completed.
    tween.Kill();
    tween = {};
}

void GameEventRewardCountUpAnimation::Begin()
{
    if (tween.IsActive())
        return;
    seChannel = PlaySe(SeType::GameEventResultRankingEventCountUp);
    tween = Tweens::Value(this, fromValue, toValue, duration, [this](float counter) { Show(counter); });
    tween.OnComplete([this] { isComplete = true; });
}

void GameEventRewardCountUpAnimation::Complete()
{
    // While hidden, only the flag is set. OnEnable then finds it and goes straight to the final
    // number.
    isComplete = true;
    if (IsActiveInHierarchy())
        RunCompletion();
}

void GameEventRewardCountUpAnimation::RunCompletion()
{
    // Does nothing if a tween is already running. Otherwise it starts one, so that there is a
    // tween to complete.
    Begin();
    tween.Complete();
    Show(toValue);
    if (seChannel >= 1)
        StopSe(SeType::GameEventResultRankingEventCountUp, seChannel);
}

void GameEventRewardCountUpAnimation::Show(float counter)
{
    text->Set(CountedPoint(toPoint, counter));
}

void GameEventRewardTimelineMessageCountUp::OnWake()
{
    valueText->Set(fromPoint);
    // A cue that arrives while the object is hidden is ignored.
    OnCue(messageId)
        .Where([this](const UITimelineMessage&) { return IsActiveInHierarchy(); })
        .Subscribe(this, [this](const UITimelineMessage&) { CountUp(); });
}

void GameEventRewardTimelineMessageCountUp::CountUp()
{
    tween.Kill();
    tween = Tweens::Value(this, fromValue, toValue, duration, [this](float counter) { Show(counter); });
}

void GameEventRewardTimelineMessageCountUp::Complete()
{
    // Before the cue there is no tween to finish, so one is started just to be completed.
    if (!tween.IsActive())
        CountUp();
    tween.Complete();
    Show(toValue);
}

void GameEventRewardTimelineMessageCountUp::Show(float counter)
{
    valueText->Set(CountedPoint(toPoint, counter));
}

} // namespace Orvel
