#pragma once

#include "engine/tween/tween.h"

namespace Orvel {

/// A gauge that shows a value from 0 to 1 by the width of its bar.
class RectSlider final : public Component {
public:
    float Value() const { return barValue; }
    void SetValue(float value);
    /// `Value` changes only when the bar has got there.
    Tween DoValue(float endValue, float duration);

    void OnWake() override { ShowWidth(barWidth * barValue); }

private:
    void ShowWidth(float width);

    Handle<RectTransform> bar;
    /// At 1.
    float barWidth = 0;
    float barValue = 0;
    FIELDS(bar, barWidth, barValue)

    Sequence growth;
};

} // namespace Orvel
