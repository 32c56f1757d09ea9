/*
 * Turns pointer drags into three behaviours: passing them on to a scroller, recognising swipes,
 * and moving a node. A swipe is judged only when the drag ends, from the place and time noted at
 * its start.
 */
#include "ui/gestures/gestures.h"

#include "engine/input/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/scroll_rect.h"

#include <glm/common.hpp>

namespace Orvel {

void DragDetector::OnInitializePotentialDrag(const PointerEvent& event)
{
    Relay(onInitializePotential, &IDragHandler::OnInitializePotentialDrag, event);
}

void DragDetector::OnBeginDrag(const PointerEvent& event)
{
    Relay(onBegin, &IDragHandler::OnBeginDrag, event);
}

void DragDetector::OnDrag(const PointerEvent& event)
{
    Relay(onMove, &IDragHandler::OnDrag, event);
}

void DragDetector::OnEndDrag(const PointerEvent& event)
{
    Relay(onEnd, &IDragHandler::OnEndDrag, event);
}

// Own listeners hear the event before the scroller, which gets the same stage of the drag through
// `handle`.
void DragDetector::Relay(const DragDetectorEvent& own, void (IDragHandler::*handle)(const PointerEvent&),
                         const PointerEvent& event)
{
    own.Invoke(event);
    if (scrollRect)
        (*scrollRect.*handle)(event);
}

void SwipeGesture::OnWake()
{
    eventTrigger->onBeginDrag.Subscribe(this, [this](const PointerEvent& event) {
        // Ignores drags that belong to another object.
        if (event.dragged == GetObject()) {
            beginPosition = event.position;
            beginTime = Time::UnscaledNow();
        }
    });
    eventTrigger->onEndDrag.Subscribe(this, [this](const PointerEvent& event) {
        // `beginTime` is empty until a drag of this object has begun. Unscaled time keeps the
        // limit the same when the game is slowed or paused.
        if (beginTime && Time::UnscaledNow() - *beginTime < thresholdSeconds)
            Recognise(event.position);
    });
}

void SwipeGesture::Recognise(Vector2 endPosition)
{
    // The axes are tested apart, so one drag can publish twice: with a threshold of 50 and both
    // enabled, (60, -80) is a swipe down and right.
    const Vector2 travel = endPosition - beginPosition;
    if (isVertical && std::abs(travel.y) >= thresholdDistance)
        (travel.y < 0 ? onSwipeDown : onSwipeUp).Publish();
    if (isHorizontal && std::abs(travel.x) >= thresholdDistance)
        (travel.x < 0 ? onSwipeLeft : onSwipeRight).Publish();
}

void UIDragReposition::OnWake()
{
    // Replaces any limit set before waking.
    if (isLimitOnScreen)
        LimitPosition = Screen::Size();
}

void UIDragReposition::OnDrag(const PointerEvent& event)
{
    // Clamps x and y separately and keeps the depth.
    GetTransform()->SetPosition(
        {glm::clamp(event.position, LowerLimit(), LimitPosition), GetTransform()->Position().z});
}

REGISTER_COMPONENT(DragDetector);
REGISTER_COMPONENT(SwipeGesture);
REGISTER_COMPONENT(LocationDetector);
REGISTER_COMPONENT(UIDragReposition);
REGISTER_COMPONENT(TestDemoViewUIDrag);

} // namespace Orvel
