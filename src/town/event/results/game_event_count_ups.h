#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {

class UILocalizationText;

/// Counts a number of points up each time it is shown, until it has once completed.
class GameEventRewardCountUpAnimation : public Component {
public:
    void SetTo(int64_t point) { toPoint = point; }
    /// Shows the final number now, or as soon as it is shown.
    void Complete();
    bool IsComplete() const { return isComplete; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();
    void RunCompletion();
    void Show(float counter);

    Handle<UILocalizationText> text;
    float duration = 0.7f;
    float fromValue = 0;
    float toValue = 1;
    int64_t fromPoint = 0;
    int64_t toPoint = 0;
    FIELDS(text, duration, fromValue, toValue, fromPoint, toPoint)

    Tween tween;
    int seChannel = -1;
    bool isComplete = false;
};

/// Counts a number of points up when the result's timeline reaches its cue.
class GameEventRewardTimelineMessageCountUp : public Component {
public:
    void SetTo(int64_t point) { toPoint = point; }
    void CountUp();
    void Complete();

    void OnWake() override;
    void OnDestroy() override { tween.Kill(); }

private:
    void Show(float counter);

    Handle<UILocalizationText> valueText;
    float duration = 0.7f;
    std::string messageId = "RankingPt";
    float fromValue = 0;
    float toValue = 1;
    int64_t fromPoint = 0;
    int64_t toPoint = 0;
    FIELDS(valueText, duration, messageId, fromValue, toValue, fromPoint, toPoint)

    Tween tween;
};

/// The points that a counter from 0 to 1 stands for: `toPoint` times it, cut to a whole number.
int64_t CountedPoint(int64_t toPoint, float counter);

} // namespace Orvel
