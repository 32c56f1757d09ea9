/*
 * Keeps a slider, its plus and minus buttons and an owner's callback in step. A drag, a button
 * press and a value set by code all go through the slider, whose change event refreshes the
 * buttons and then tells the owner.
 */
#include "common/widgets/common_slider.h"

#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/slider.h"

namespace Orvel {

void CommonSlider::OnWake()
{
    plusButton->OnClickUp().Subscribe(this, [this] { Nudge(1); });
    minusButton->OnClickUp().Subscribe(this, [this] { Nudge(-1); });
    slider->OnValueChanged().Subscribe(this, [this](float) { OnSliderValueChanged(); });
}

void CommonSlider::Initialize(int64_t min, int64_t max, int64_t value, std::function<void()> callback)
{
    // Cleared first, because setting the range and the value may raise the change event, and the
    // callback must not hear of either.
    onSliderValueChangeCallback = nullptr;
    // A maximum below the minimum is raised to it: 1 to 0 becomes 1 to 1, where both buttons are
    // disabled.
    slider->SetRange(static_cast<float>(min), static_cast<float>(std::max(min, max)));
    slider->SetValue(static_cast<float>(value));
    onSliderValueChangeCallback = std::move(callback);
    // Needed even if the new value equals the old one and no change event comes, since the limits
    // may have moved.
    UpdateButtons();
}

int CommonSlider::Value() const
{
    // Rounds down, so a slider standing at 3.7 counts as 3.
    return FloorToInt(slider->Value());
}

void CommonSlider::SetSliderValue(int value)
{
    slider->SetValue(static_cast<float>(value));
}

void CommonSlider::OnSliderValueChanged()
{
    UpdateButtons();
    // A copy, since it may initialise the slider again.
    if (const auto callback = onSliderValueChangeCallback)
        callback();
}

void CommonSlider::Nudge(float by)
{
    slider->SetValue(slider->Value() + by);
    if (OnClickPlusOrMinus)
        OnClickPlusOrMinus();
}

void CommonSlider::UpdateButtons()
{
    const auto value = static_cast<float>(Value());
    plusButton->SetInteractable(value < slider->MaxValue());
    minusButton->SetInteractable(value > slider->MinValue());
}

REGISTER_COMPONENT(CommonSlider);
REGISTER_METHOD(CommonSlider, OnSliderValueChanged);

} // namespace Orvel
