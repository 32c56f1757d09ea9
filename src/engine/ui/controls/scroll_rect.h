#pragma once

#include "engine/ui/pointer.h"

namespace Orvel {

class Scrollbar;

/// Moves a content rectangle behind a viewport, by dragging, by the wheel and by scroll bars.
class ScrollRect : public Component, public IDragHandler, public IWheelHandler {
public:
    /// What happens at the content's ends.
    NESTED_ENUM(MovementType, Unrestricted, Elastic, Clamped);

    Handle<RectTransform> Content() const { return content; }
    /// Its own rectangle, unless it was given another.
    Handle<RectTransform> Viewport() const;
    Handle<Scrollbar> Bar(Axis axis) const
    {
        return axis == Axis::Horizontal ? horizontalScrollbar : verticalScrollbar;
    }

    /// From 0 with the content's left or bottom end in sight to 1 with the other.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetNormalizedPosition(Axis axis, float position);

    /// In canvas units a second.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return isDragging; }

    /// Raised with the normalised position, late in any frame in which the content has moved or a size has changed,
    /// whatever the cause. No setter raises it.
    Event<Vector2>& OnValueChanged() { return onValueChanged; }

    void OnWake() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnInitializePotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { isDragging = false; }
    void OnWheel(const PointerEvent& event) override;

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;

private:
    /// In the viewport's space, and grown to at least the viewport's size.
    Rect ContentBounds() const;
    /// How far the content, once moved by `shift`, would have to come back to leave no gap.
    Vector2 Correction(Vector2 shift) const;
    void MoveContent(Vector2 position);
    void Coast(float seconds);
    void UpdateBars();

    Handle<RectTransform> content;
    OptionalHandle<RectTransform> viewport;
    OptionalHandle<Scrollbar> horizontalScrollbar;
    OptionalHandle<Scrollbar> verticalScrollbar;
    /// Hides a bar while all the content is in sight.
    bool autoHideBars = true;
    /// About how many seconds it takes to spring back.
    float elasticity = 0.1f;
    /// The share of the speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Canvas units to a notch.
    float wheelStep = 120;
    Event<Vector2> onValueChanged;
    FIELDS(content, viewport, horizontalScrollbar, verticalScrollbar, autoHideBars, horizontal, vertical, movementType,
           inertia, elasticity, decelerationRate, wheelStep, onValueChanged)

    Vector2 velocity{0};
    bool isDragging = false;
    Vector2 dragStart{0};
    Vector2 contentAtDragStart{0};
    /// As they were when last reported.
    Vector2 lastPosition{0};
    Vector2 lastContentSize{0};
    Vector2 lastViewportSize{0};
};

} // namespace Orvel
