#pragma once

#include "engine/reactive/event.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace Orvel {

/// What the pointer is doing. Positions are screen pixels from the lower left corner.
struct PointerEvent {
    Vector2 position{0};
    /// Since the last event.
    Vector2 delta{0};
    Vector2 pressPosition{0};
    /// In notches, positive to the right and away from the player.
    Vector2 wheel{0};
    bool isDragging = false;
    /// The node of the nearest graphic under the pointer.
    Handle<EngineObject> hit;
    /// The nodes that took the press, and that take the drag.
    Handle<EngineObject> pressed;
    Handle<EngineObject> dragged;
};

// An event goes to the nearest node, from the one hit upwards, that has an enabled component with the interface for it,
// and there to all such components.

class IPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Comes wherever the pointer is by then, and at once when something else starts being dragged.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Follows a release over the node that was pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

class IDragHandler {
public:
    /// At the press, which may never become a drag.
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IDropHandler {
public:
    virtual void OnDrop(const PointerEvent&) = 0;

protected:
    ~IDropHandler() = default;
};

class IWheelHandler {
public:
    virtual void OnWheel(const PointerEvent&) = 0;

protected:
    ~IWheelHandler() = default;
};

/// Unlike the others, these reach every ancestor of the node hit.
class IHoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~IHoverHandler() = default;
};

/// Turns each frame's input into calls of the handlers above.
namespace Pointer {

/// How many pixels a press may wander and still be a tap.
inline constexpr float DragThreshold = 10;

/// Whether it is there and may hear events.
template <class Handler>
bool IsListening(const Handle<Handler>& handler)
{
    return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

/// The nearest node from this one upwards that has a listening handler of that kind, or empty.
template <class Handler>
Handle<EngineObject> NearestWith(Handle<EngineObject> node)
{
    while (node && !std::ranges::any_of(node->GetComponents<Handler>(), &IsListening<Handler>)) {
        const Handle<Transform> parent = node->GetTransform()->Parent();
        node = parent ? parent->GetObject() : nullptr;
    }
    return node;
}

/// The latest state.
const PointerEvent& Current();

/// Switching it off lets go of whatever is held, with no click.
void SetEnabled(bool isEnabled);
bool IsEnabled();

/// The node that a press at that point would go to, or empty.
Handle<EngineObject> PressTargetAt(Vector2 screenPoint);

} // namespace Pointer

/// Raises the presses and drags of its node as events.
class EventTrigger final : public Component, public IPressHandler, public IDragHandler {
public:
    Event<PointerEvent> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;
    FIELDS(onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag)

    void OnPointerDown(const PointerEvent& event) override { onPointerDown.Invoke(event); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp.Invoke(event); }
    void OnPointerClick(const PointerEvent& event) override { onPointerClick.Invoke(event); }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Invoke(event); }
    void OnDrag(const PointerEvent& event) override { onDrag.Invoke(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag.Invoke(event); }
};

} // namespace Orvel
