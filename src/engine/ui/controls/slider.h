#pragma once

#include "engine/ui/controls/button.h"

namespace Orvel {

/// Picks a number from a range, left to right. The fill and the handle move within their parents' rectangles.
class Slider : public Selectable, public IDragHandler {
public:
    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    /// Brings the value inside it.
    void SetRange(float least, float most);
    void SetWholeNumbers(bool isWhole) { wholeNumbers = isWhole; }
    /// From 0 to 1.
    float NormalizedValue() const;
    Event<float>& OnValueChanged() { return onValueChanged; }

    void OnFieldsChanged() override { SetValueWithoutNotify(value); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    OptionalHandle<RectTransform> fillRect;
    OptionalHandle<RectTransform> handleRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Event<float> onValueChanged;
    FIELDS_WITH_BASE(Selectable, fillRect, handleRect, minValue, maxValue, wholeNumbers, value, onValueChanged)
};

/// Shows how much of a scroll view's content is in sight and where, and can be dragged to move it.
class Scrollbar : public Selectable, public IDragHandler {
public:
    /// From 0 at the left or the bottom to 1.
    float Value() const { return value; }
    void SetValueWithoutNotify(float newValue);
    /// The handle's share of the track.
    float Size() const { return size; }
    void SetSize(float newSize);
    Event<float>& OnValueChanged() { return onValueChanged; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void ShowValue();

    Handle<RectTransform> handleRect;
    Axis axis = Axis::Vertical;
    Event<float> onValueChanged;
    FIELDS_WITH_BASE(Selectable, handleRect, axis, onValueChanged)

    float value = 0;
    float size = 1;
    /// From the handle's middle to where it is held, as a share of the track.
    float grip = 0;
};

} // namespace Orvel
