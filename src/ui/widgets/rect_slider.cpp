/*
 * Sets the width of a bar to a share of its full width, at once or by a tween. Either way kills
 * the growth under way first, so that two never write the width together.
 */
#include "ui/widgets/rect_slider.h"

#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

void RectSlider::SetValue(float value)
{
    growth.Kill();
    barValue = Clamp01(value);
    ShowWidth(barWidth * barValue);
}

Tween RectSlider::DoValue(float endValue, float duration)
{
    const float target = Clamp01(endValue);
    const auto showWidth = [this](float width) { ShowWidth(width); };
    growth.Kill();
    growth = Sequence(this);
    // It starts from the width on show, so an interrupted growth goes on without a jump. With
    // `barWidth` 200, an `endValue` of 1.5 is clamped to 1 and the bar grows to 200.
    growth.Append(Tweens::Value(this, bar->Size().x, barWidth * target, duration, showWidth).SetEase(Ease::OutQuad))
        .AppendCallback([this, target] { barValue = target; });
    return growth;
}

void RectSlider::ShowWidth(float width)
{
    bar->SetSize(Axis::Horizontal, width);
}

REGISTER_COMPONENT(RectSlider);

} // namespace Orvel
