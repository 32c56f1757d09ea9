/*
 * Animates the result of a guild boss battle: gauges drain while the damage number rises, then a
 * tag may appear and the event points count up. Init splits the damage into gauge steps, maps them
 * onto sliders and builds one paused sequence, which the timeline's message sets going.
 * SkipAnimation jumps to the end state from any point. Init must run before the timeline reaches
 * its message, because a message that finds no active sequence does nothing.
 */
#include "town/event/results/game_event_guild_event_countup.h"

#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/tween_animation.h"
#include "messages/timeline_messages.h"
#include "sound/se_playback.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventLiveResultGuildEventCountup);

// Damage of 250 on 3 gauges with a fullDuration of 1 gives three steps: gauges 0 and 1 drain from
// 1 to 0 in a second each, and gauge 2 drains to 0.5 in half a second. Damage of 0 or less gives
// no steps, and damage left over after the last gauge is ignored.
std::vector<GuildBossGaugeStep> GuildBossGaugeSteps(int damagePercentage, int gaugeCount, float fullDuration)
{
    constexpr int Whole = GameEventLiveResultGuildEventCountup::GaugeMaxPercentage;
    std::vector<GuildBossGaugeStep> steps;
    for (int rest = damagePercentage, index = 0; rest > 0 && index < gaugeCount; ++index) {
        if (rest >= Whole) {
            steps.push_back({1, 0, fullDuration, index, index + 1});
            rest -= Whole;
        } else {
            steps.push_back(
                {1, static_cast<float>(Whole - rest) / Whole, static_cast<float>(rest) / Whole, index, index + 1});
            break;
        }
    }
    // Damage of 30 is a single step from 1 to 0.7, stretched to the full time so that it does not
    // flash by.
    if (steps.size() == 1)
        steps.front().Duration = fullDuration;
    return steps;
}

void GameEventLiveResultGuildEventCountup::OnWake()
{
    // The owner is compared because other timelines publish the same type of message.
    Broker::Receive<UITimelineMessage>()
        .Where([owner = playableDirector->GetObject()](const UITimelineMessage& message) {
            return message.OwnerObject == owner;
        })
        .Subscribe(this, [this](const UITimelineMessage&) {
            if (sequence.IsActive())
                sequence.Play();
        });
    gauge->OnValueChanged().Subscribe(this, [this](float value) {
        // The colour changes only on a boss with a single gauge, and once for each Init, since the
        // flag is cleared after the change.
        if (maxRevivalCount != 0 || !isGaugeColorChange)
            return;
        if (TruncateToInt(value * 100) <= GaugeFewPercentage) {
            gaugeFill->SetColor(gaugeFewColor);
            isGaugeColorChange = false;
        }
    });
}

// In draining order, closed by an empty handle so that the last gauge has nothing behind it. A
// maximum of 300 gives a maxRevivalCount of 2 and the chain start, one special gauge, end, empty.
std::vector<Handle<Slider>> GameEventLiveResultGuildEventCountup::GaugeChain() const
{
    if (maxRevivalCount <= 0)
        return {gauge, {}};
    std::vector<Handle<Slider>> chain{specialStartGauge};
    // The special gauges are reused in turn when there are too few. With two of them and a maximum
    // of 500, the three middle places take the first, the second and the first again.
    for (int i = 0; i < maxRevivalCount - 1 && !specialGauges.empty(); ++i)
        chain.push_back(specialGauges[i % specialGauges.size()]);
    chain.push_back(specialEndGauge);
    chain.push_back({});
    return chain;
}

void GameEventLiveResultGuildEventCountup::Init(int damage, int hpMaxPercentage, int getEventPoint)
{
    damagePercentage = damage;
    getPoint = getEventPoint;
    // Counts the whole gauges beyond the first: 100 gives 0, 300 gives 2, and 250 gives 1 because
    // the division drops the remainder.
    maxRevivalCount = (hpMaxPercentage - GaugeMaxPercentage) / GaugeMaxPercentage;
    isDone = false;
    isGaugeTweenCompleted = false;
    sequence.Kill();
    sequence = {};

    const auto chain = GaugeChain();
    gaugeTweeners.clear();
    // The empty handle at the end of the chain is not a gauge, hence the minus one.
    for (const GuildBossGaugeStep& step : GuildBossGaugeSteps(damage, static_cast<int>(chain.size()) - 1, duration))
        gaugeTweeners.push_back({step.GaugeFrom, step.GaugeTo, step.Duration, chain.at(step.BackgroundIndex),
                                 chain.at(step.ForegroundIndex)});
    anyGaugeTweeners = !gaugeTweeners.empty();

    if (anyGaugeTweeners) {
        const Sequence inner(this);
        inner.AppendCallback([this] { gaugeSeChannel = PlaySe(SeType::GameEventGuildEventResultGaugeLoop, -1, true); });
        totalGaugeDuration = 0;
        for (const GaugeTweener& step : gaugeTweeners) {
            // The sliders are set when the step begins and not while building, because one slider
            // can be the background of one step and the foreground of the next.
            inner.AppendCallback([this, step] { SetStepStart(step); });
            inner.Append(Tweens::Property(this, step.ForegroundSlider, &Slider::Value, &Slider::SetValue, step.GaugeTo,
                                          step.Duration)
                             .From(step.GaugeFrom)
                             .SetEase(Ease::OutQuad));
            totalGaugeDuration += step.Duration;
        }
        // The flag is read when the callback runs, not when the sequence is built.
        inner.AppendCallback([this] { OnCompleteGaugeTween(isSkipping); });

        // Needs the total summed above, so that the number reaches the full damage just as the
        // last gauge stops.
        const Tween damageText =
            Tweens::Value(this, 0, static_cast<float>(damage), totalGaugeDuration, [this](float value) {
                gaugeText->Set(TruncateToInt(value));
            }).SetEase(Ease::Linear);
        const Tween points = Tweens::Value(this, 0, static_cast<float>(getPoint), duration,
                                           [this](float value) { pointValue->Set(TruncateToInt(value)); })
                                 .SetEase(Ease::Linear)
                                 .OnStart([this] {
                                     if (getPoint > 0)
                                         countupSeChannel = PlaySe(SeType::GameEventGuildEventResultCountup);
                                 })
                                 .OnComplete([this] {
                                     // The tween works in float, which cannot hold every large
                                     // integer, so the exact number is written at the end.
                                     pointValue->Set(getPoint);
                                     isDone = true;
                                 });
        sequence = Sequence(this);
        // The damage number and the gauges run side by side, and the points wait for both.
        sequence.Append(damageText).Join(inner).Append(points);
        sequence.Pause();
        // Damage of 300 out of 300 sets the complete tag, and 250 out of 300 the fantastic one.
        // Damage of 60 out of 100 sets neither.
        isCompleteTag = damage >= hpMaxPercentage;
        isFantasticTag = damage < hpMaxPercentage && hpMaxPercentage > GaugeMaxPercentage;
    } else {
        isDone = true;
    }

    pointValue->Set(0);
    InitSliderGaugeValues(false);
    // Comes after the sliders are set, since a change of the gauge's value can trigger the handler
    // that recolours it.
    gaugeFill->SetColor(gaugeDefaultColor);
    gaugeText->Set(0);
    completeTag->SetActive(false);
    fantasticTag->SetActive(false);
    // At 80 damage exactly 20 percent is left, which is where the colour changes. Less damage
    // never gets that far.
    isGaugeColorChange = damage >= GaugeMaxPercentage - GaugeFewPercentage;
}

// Without steps one gauge stands full: the special start gauge on a boss with several, the plain
// gauge otherwise. With steps all gauges are emptied first, and then only those of the first step,
// or of the last one when skipping, are set.
void GameEventLiveResultGuildEventCountup::InitSliderGaugeValues(bool isSkip)
{
    if (maxRevivalCount > 0) {
        gauge->SetValue(MinGauge);
        specialStartGauge->SetValue(anyGaugeTweeners ? MinGauge : MaxGauge);
    } else {
        gauge->SetValue(anyGaugeTweeners ? MinGauge : MaxGauge);
        specialStartGauge->SetValue(MinGauge);
    }
    specialEndGauge->SetValue(MinGauge);
    for (const Handle<Slider>& slider : specialGauges)
        slider->SetValue(MinGauge);
    if (!anyGaugeTweeners)
        return;
    if (!isSkip)
        return SetStepStart(gaugeTweeners.front());
    const GaugeTweener& last = gaugeTweeners.back();
    last.ForegroundSlider->SetValue(last.GaugeTo);
    if (last.BackgroundSlider) {
        last.BackgroundSlider->SetValue(last.GaugeFrom);
        // The draining gauge has to be the later sibling of the two. Reused sliders can come up in
        // the opposite order, so it is moved to the end when needed.
        if (last.ForegroundSlider->GetTransform()->SiblingIndex() <
            last.BackgroundSlider->GetTransform()->SiblingIndex())
            last.ForegroundSlider->GetTransform()->SetAsLastSibling();
    }
}

void GameEventLiveResultGuildEventCountup::SetStepStart(const GaugeTweener& step) const
{
    step.ForegroundSlider->SetValue(step.GaugeFrom);
    if (!step.BackgroundSlider)
        return;
    // GaugeFrom is 1 in each step, so the gauge behind is shown full and is ready to drain next.
    step.BackgroundSlider->SetValue(step.GaugeFrom);
    if (step.ForegroundSlider->GetTransform()->SiblingIndex() < step.BackgroundSlider->GetTransform()->SiblingIndex())
        step.ForegroundSlider->GetTransform()->SetAsLastSibling();
}

void GameEventLiveResultGuildEventCountup::OnCompleteGaugeTween(bool isSkip)
{
    // Tells SkipAnimation that the tag has already been handled, so that it is not shown a second
    // time.
    isGaugeTweenCompleted = true;
    if (isFantasticTag)
        ShowTag(fantasticTag, fantasticAnimation, isSkip);
    else if (isCompleteTag)
        ShowTag(completeTag, completeAnimation, isSkip);
    if (gaugeSeChannel >= 0)
        StopSe(SeType::GameEventGuildEventResultGaugeLoop, gaugeSeChannel);
}

void GameEventLiveResultGuildEventCountup::ShowTag(Handle<EngineObject> tag, Handle<TweenAnimation> animation,
                                                   bool isSkip) const
{
    PlaySe(SeType::GameEventGuildEventResultComplete);
    tag->SetActive(true);
    animation->RestartById("Start");
    if (isSkip)
        animation->Complete();
}

void GameEventLiveResultGuildEventCountup::SkipAnimation()
{
    playableDirector->SetTime(playableDirector->Duration());
    if (sequence.IsActive()) {
        // Set only around Complete, so that a gauge callback run by it finishes the tag's
        // animation at once.
        isSkipping = true;
        sequence.Complete();
        sequence.Kill();
        sequence = {};
        isSkipping = false;
    }
    // Covers a skip in which the gauge callback has not run, including a battle without steps that
    // has no sequence at all.
    if (!isGaugeTweenCompleted) {
        InitSliderGaugeValues(true);
        OnCompleteGaugeTween(true);
    }
    if (countupSeChannel >= 0)
        StopSe(SeType::GameEventGuildEventResultCountup, countupSeChannel);
}

} // namespace Orvel
