#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {

class Graphic;
class Slider;
class TimelineDirector;
class TweenAnimation;
class UILocalizationText;

/// One gauge of a guild boss drained by a battle: which of the chain it is, counted from the first, and its span.
struct GuildBossGaugeStep {
    float GaugeFrom = 1;
    float GaugeTo = 0;
    /// Seconds.
    float Duration = 0;
    /// Into the chain of gauges, whose last entry stands for none.
    int ForegroundIndex = 0;
    int BackgroundIndex = 0;
    bool operator==(const GuildBossGaugeStep&) const = default;
};

/// The gauges that a damage drains, one after another, on a boss of `gaugeCount` gauges. Damage beyond the boss's
/// maximum drains no more than its gauges. A lone step takes `fullDuration` whatever its span.
std::vector<GuildBossGaugeStep> GuildBossGaugeSteps(int damagePercentage, int gaugeCount, float fullDuration);

/// The damage that a guild-event battle did to the boss, drained from its chain of gauges, and the event points that
/// it earned, counted up after. A boss brought down gets the complete tag; a boss of several gauges that survived, the
/// fantastic tag.
class GameEventLiveResultGuildEventCountup : public Component {
public:
    static constexpr float MinGauge = 0.0f;
    static constexpr float MaxGauge = 1.0f;
    static constexpr int GaugeFewPercentage = 20;
    static constexpr int GaugeMaxPercentage = 100;

    struct GaugeTweener {
        float GaugeFrom = 1;
        float GaugeTo = 0;
        float Duration = 0;
        Handle<Slider> BackgroundSlider;
        Handle<Slider> ForegroundSlider;
    };

    void Init(int damagePercentage, int hpMaxPercentage, int getEventPoint);
    bool IsDone() const { return isDone; }
    void SkipAnimation();

    void OnWake() override;

private:
    std::vector<Handle<Slider>> GaugeChain() const;
    void InitSliderGaugeValues(bool isSkip);
    void SetStepStart(const GaugeTweener& step) const;
    void OnCompleteGaugeTween(bool isSkip);
    void ShowTag(Handle<EngineObject> tag, Handle<TweenAnimation> animation, bool isSkip) const;

    Handle<TimelineDirector> playableDirector;
    Handle<UILocalizationText> pointValue;
    Handle<Slider> gauge;
    Handle<Graphic> gaugeFill;
    Color gaugeDefaultColor;
    Color gaugeFewColor;
    Handle<UILocalizationText> gaugeText;
    Handle<EngineObject> completeTag;
    Handle<TweenAnimation> completeAnimation;
    float duration = 1;
    std::vector<Handle<Slider>> specialGauges;
    Handle<Slider> specialStartGauge;
    Handle<Slider> specialEndGauge;
    Handle<EngineObject> fantasticTag;
    Handle<TweenAnimation> fantasticAnimation;
    FIELDS(playableDirector, pointValue, gauge, gaugeFill, gaugeDefaultColor, gaugeFewColor, gaugeText, completeTag,
           completeAnimation, duration, specialGauges, specialStartGauge, specialEndGauge, fantasticTag,
           fantasticAnimation)

    Sequence sequence;
    std::vector<GaugeTweener> gaugeTweeners;
    int getPoint = 0;
    int maxRevivalCount = 0;
    int countupSeChannel = -1;
    int gaugeSeChannel = -1;
    bool anyGaugeTweeners = false;
    bool isGaugeColorChange = false;
    bool isGaugeTweenCompleted = false;
    bool isSkipping = false;
    int damagePercentage = 0;
    float totalGaugeDuration = 0;
    bool isCompleteTag = false;
    bool isFantasticTag = false;
    bool isDone = false;
};

} // namespace Orvel
