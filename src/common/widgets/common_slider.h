#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class Slider;

/// Picks a whole number with a slider and two buttons. Numbers above 16,777,216 are not exact.
class CommonSlider : public Component {
public:
    /// `callback` hears of each later change, and not of this value.
    void Initialize(int64_t min, int64_t max, int64_t value, std::function<void()> callback = {});

    int Value() const;
    void SetSliderValue(int value);
    /// Does what a change does.
    void OnSliderValueChanged();

    /// Called after the change that a press of either button made.
    std::function<void()> OnClickPlusOrMinus;

    void OnWake() override;

private:
    void Nudge(float by);
    void UpdateButtons();

    Handle<CommonPushButton> plusButton;
    Handle<CommonPushButton> minusButton;
    Handle<Slider> slider;
    FIELDS(plusButton, minusButton, slider)

    std::function<void()> onSliderValueChangeCallback;
};

} // namespace Orvel
