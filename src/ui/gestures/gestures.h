#pragma once

#include "engine/reactive/stream.h"
#include "engine/ui/pointer.h"

namespace Orvel {

class ScrollRect;

/// Raises the drags of its node as events, and may pass them on so that the list behind it still scrolls.
class DragDetector : public Component, public IDragHandler {
public:
    using DragDetectorEvent = Event<PointerEvent>;

    DragDetectorEvent& OnBegin() { return onBegin; }
    DragDetectorEvent& OnMove() { return onMove; }
    DragDetectorEvent& OnEnd() { return onEnd; }
    DragDetectorEvent& OnInitializePotential() { return onInitializePotential; }

    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void Relay(const DragDetectorEvent& own, void (IDragHandler::*handle)(const PointerEvent&),
               const PointerEvent& event);

    DragDetectorEvent onBegin, onMove, onEnd, onInitializePotential;
    OptionalHandle<ScrollRect> scrollRect;
    FIELDS(onBegin, onMove, onEnd, onInitializePotential, scrollRect)
};

/// Recognises quick drags of its node. A diagonal one is two swipes, the vertical first.
class SwipeGesture : public Component {
public:
    Stream<> OnSwipeLeft() const { return onSwipeLeft; }
    Stream<> OnSwipeRight() const { return onSwipeRight; }
    Stream<> OnSwipeDown() const { return onSwipeDown; }
    Stream<> OnSwipeUp() const { return onSwipeUp; }
    Handle<EventTrigger> GetEventTrigger() const { return eventTrigger; }

    void OnWake() override;

private:
    void Recognise(Vector2 endPosition);

    float thresholdSeconds = 0.5f;
    /// In screen pixels.
    float thresholdDistance = 20;
    bool isHorizontal = true;
    bool isVertical = true;
    Handle<EventTrigger> eventTrigger;
    FIELDS(thresholdSeconds, thresholdDistance, isHorizontal, isVertical, eventTrigger)

    Vector2 beginPosition{0};
    std::optional<double> beginTime;
    Subject<> onSwipeLeft, onSwipeRight, onSwipeDown, onSwipeUp;
};

/// Tells whether a transform has moved past four borders of its parent's space.
class LocationDetector : public Component {
public:
    bool IsLeft() const { return trans && trans->LocalPosition().x <= leftBorder; }
    bool IsRight() const { return trans && trans->LocalPosition().x >= rightBorder; }
    bool IsTop() const { return trans && trans->LocalPosition().y <= topBorder; }
    bool IsBottom() const { return trans && trans->LocalPosition().y >= bottomBorder; }

    OptionalHandle<Transform> trans;
    float leftBorder = 0;
    float rightBorder = 0;
    float topBorder = 0;
    float bottomBorder = 0;
    FIELDS(trans, leftBorder, rightBorder, topBorder, bottomBorder)
};

/// Lets the player drag its node about, between the screen's corner and a limit.
class UIDragReposition : public Component, public IDragHandler {
public:
    bool IsLimitOnScreen() const { return isLimitOnScreen; }
    /// In screen pixels.
    Vector2 LimitPosition{0};

    void OnWake() override;
    void OnDrag(const PointerEvent& event) override;

protected:
    virtual Vector2 LowerLimit() const { return {0, 0}; }

private:
    bool isLimitOnScreen = true;
    FIELDS(isLimitOnScreen)
};

/// The same, as far the other way as well.
class TestDemoViewUIDrag final : public UIDragReposition {
protected:
    Vector2 LowerLimit() const override { return -LimitPosition; }
};

} // namespace Orvel
