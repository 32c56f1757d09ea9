/*
 * Turns a pointer's place along a track into a value, and shows the value by setting anchors of
 * the fill or handle within its parent. Both controls go through the same two helpers, one for
 * reading the track and one for writing to it. A press on the slider jumps to the pointer, while
 * the scroll bar remembers where its handle was gripped.
 */
#include "engine/ui/controls/slider.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/hit_test.h"

#include <cmath>

namespace Orvel {
namespace {

/// How far along its parent's rectangle the pointer is, from 0 to 1 and beyond.
std::optional<float> FractionOfTrack(const RectTransform& part, Axis axis, Vector2 screenPoint)
{
    const RectTransform& track = *part.Parent().As<RectTransform>();
    const std::optional<Vector2> point = ScreenToLocal(track, screenPoint);
    const int i = ToInt(axis);
    // There is no answer when the point cannot be mapped or the track has no length to divide by.
    // On a track from -100 to 100, a point at 50 gives 0.75.
    if (!point || track.Size()[i] <= 0)
        return std::nullopt;
    return ((*point)[i] - track.GetRect().Min()[i]) / track.Size()[i];
}

void SpanTrack(RectTransform& part, Axis axis, float from, float to)
{
    Vector2 anchorMin = part.AnchorMin();
    Vector2 anchorMax = part.AnchorMax();
    anchorMin[ToInt(axis)] = from;
    anchorMax[ToInt(axis)] = to;
    part.SetAnchors(anchorMin, anchorMax);
}

} // namespace

void Slider::SetValue(float newValue)
{
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (value != before)
        onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue)
{
    // Rounding comes before limiting, so the result stays in range even when a limit is not whole.
    // If the limits are reversed the minimum wins, where std::clamp would be undefined.
    value = std::max(minValue, std::min(maxValue, wholeNumbers ? std::nearbyint(newValue) : newValue));
    if (fillRect)
        SpanTrack(*fillRect, Axis::Horizontal, 0, NormalizedValue());
    if (handleRect)
        SpanTrack(*handleRect, Axis::Horizontal, NormalizedValue(), NormalizedValue());
}

void Slider::SetRange(float least, float most)
{
    minValue = least;
    maxValue = most;
    // Raises the change if the new range moves the value.
    SetValue(value);
}

float Slider::NormalizedValue() const
{
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0;
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    const Handle<RectTransform> part = handleRect ? handleRect : fillRect;
    if (!part || !IsInteractable())
        return;
    // The fraction may lie beyond 0 and 1 when the pointer leaves the track; SetValue limits the
    // outcome.
    if (const auto fraction = FractionOfTrack(*part, Axis::Horizontal, event.position))
        SetValue(std::lerp(minValue, maxValue, *fraction));
}

void Scrollbar::SetValueWithoutNotify(float newValue)
{
    value = std::clamp(newValue, 0.0f, 1.0f);
    ShowValue();
}

void Scrollbar::SetSize(float newSize)
{
    size = std::clamp(newSize, 0.0f, 1.0f);
    ShowValue();
}

void Scrollbar::ShowValue()
{
    // The handle travels only the part of the track it does not cover. Value 0.5 and size 0.2 span
    // 0.4 to 0.6.
    const float start = value * (1 - size);
    SpanTrack(*handleRect, axis, start, start + size);
}

void Scrollbar::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    const float middle = value * (1 - size) + size / 2;
    grip = FractionOfTrack(*handleRect, axis, event.position).value_or(middle) - middle;
    // A press on the handle keeps its grip, so nothing jumps. A press beside it brings the
    // handle's middle to the pointer.
    if (std::abs(grip) > size / 2) {
        grip = 0;
        OnDrag(event);
    }
}

void Scrollbar::OnDrag(const PointerEvent& event)
{
    const auto fraction = FractionOfTrack(*handleRect, axis, event.position);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (!fraction || size >= 1 || !IsInteractable())
        return;
    // The reverse of ShowValue: pointer at 0.7, grip 0.1 and size 0.2 give 0.5 / 0.8, or 0.625.
    SetValueWithoutNotify((*fraction - grip - size / 2) / (1 - size));
    onValueChanged.Invoke(value);
}

REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(Scrollbar);

} // namespace Orvel
