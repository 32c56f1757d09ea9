/*
 * Turns the frame's input events into handler calls on scene nodes. One dispatcher holds the
 * pointer's state: each event first moves the pointer, which refreshes the node hit, the hover and
 * any drag, and then presses, releases or scrolls. A press remembers which nodes take the click
 * and the drag, and the release lets go of both. Switching the pointer off runs the same release
 * without a click or a drop.
 */
#include "engine/ui/pointer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/hit_test.h"

#include <cmath>

namespace Orvel {
namespace {

using Pointer::DragThreshold;
using Pointer::IsListening;
using Pointer::NearestWith;

Handle<EngineObject> ParentOf(const EngineObject& node)
{
    const Handle<Transform> parent = node.GetTransform()->Parent();
    return parent ? parent->GetObject() : nullptr;
}

Handle<EngineObject> NodeAt(Vector2 screenPoint)
{
    const Handle<Graphic> graphic = TopGraphicAt(screenPoint);
    return graphic ? graphic->GetObject() : nullptr;
}

class Dispatcher {
public:
    void Take(const InputEvent& input)
    {
        using enum InputEvent::Kind;
        if (input.kind != PointerMove && input.kind != PointerDown && input.kind != PointerUp && input.kind != Wheel)
            return;

        MoveTo(input.kind == Wheel ? Input::PointerPosition() : input.position);
        if (input.kind == PointerDown) {
            Press();
        } else if (input.kind == PointerUp) {
            Release(true);
        } else if (input.kind == Wheel) {
            state.wheel = input.wheel;
            Send(NearestWith<IWheelHandler>(state.hit), &IWheelHandler::OnWheel);
        }
    }

    // With nothing held, this sends nothing. The state is cleared last, so the handlers still see
    // what was pressed and dragged.
    void Release(bool completes)
    {
        Send(state.pressed, &IPressHandler::OnPointerUp);
        if (completes && state.pressed == NearestWith<IPressHandler>(state.hit))
            Send(state.pressed, &IPressHandler::OnPointerClick);
        if (completes && state.isDragging)
            Send(NearestWith<IDropHandler>(state.hit), &IDropHandler::OnDrop);
        if (state.isDragging)
            Send(state.dragged, &IDragHandler::OnEndDrag);
        state.pressed = state.dragged = nullptr;
        state.isDragging = false;
    }

    PointerEvent state;
    bool isEnabled = true;

private:
    template <class Handler>
    void Send(Handle<EngineObject> node, void (Handler::*receive)(const PointerEvent&)) const
    {
        if (!node)
            return;
        // Copied, so that all handlers of the node get the same event even if one of them changes
        // the pointer's state. Each handler is checked just before its call, since an earlier one
        // may have disabled it.
        const PointerEvent event = state;
        for (const auto& handler : node->GetComponents<Handler>()) {
            if (IsListening(handler))
                RunGuarded("Pointer event", [&] { (*handler.*receive)(event); });
        }
    }

    void MoveTo(Vector2 position)
    {
        state.delta = position - std::exchange(state.position, position);
        state.hit = NodeAt(position);
        UpdateHover();
        if (state.dragged && state.delta != Vector2(0))
            Drag();
    }

    // Compares the chain from the node hit up to the root with the previous one. Moving between
    // two children of a panel sends an exit and an enter to the children and nothing to the panel.
    void UpdateHover()
    {
        std::vector<Handle<EngineObject>> under;
        for (auto node = state.hit; node; node = ParentOf(*node))
            under.push_back(node);
        const auto before = std::exchange(hovered, under);
        for (const auto& node : Except(before, under))
            Send(node, &IHoverHandler::OnPointerExit);
        for (const auto& node : Except(under, before))
            Send(node, &IHoverHandler::OnPointerEnter);
    }

    void Press()
    {
        // A press that comes while another is held ends that one first, with no click.
        Release(false);
        state.pressPosition = state.position;
        state.pressed = NearestWith<IPressHandler>(state.hit);
        state.dragged = NearestWith<IDragHandler>(state.hit);
        Send(state.pressed, &IPressHandler::OnPointerDown);
        Send(state.dragged, &IDragHandler::OnInitializePotentialDrag);
    }

    void Drag()
    {
        if (!state.isDragging) {
            const Vector2 distance = state.position - state.pressPosition;
            // A move of 6 and 8 pixels is a distance of 10 and starts the drag; the first OnDrag
            // follows at once.
            if (std::hypot(distance.x, distance.y) < DragThreshold)
                return;
            state.isDragging = true;
            Send(state.dragged, &IDragHandler::OnBeginDrag);
            // Dragging a list by a button inside it takes the press from the button, so no click
            // follows. A node that takes both keeps its press and can still be clicked on release.
            if (state.pressed != state.dragged)
                Send(std::exchange(state.pressed, nullptr), &IPressHandler::OnPointerUp);
        }
        Send(state.dragged, &IDragHandler::OnDrag);
    }

    std::vector<Handle<EngineObject>> hovered;
};

Dispatcher dispatcher;

void DispatchFrame()
{
    for (const InputEvent& input : ToList(Input::Events())) {
        // Checked for each event, because a handler may switch the pointer off midway through the
        // frame.
        if (dispatcher.isEnabled)
            dispatcher.Take(input);
    }
}

const FrameHook dispatchHook(FramePhase::Pointer, &DispatchFrame);
const ShutdownHook resetPointer([] { dispatcher = {}; });

} // namespace

const PointerEvent& Pointer::Current()
{
    return dispatcher.state;
}

void Pointer::SetEnabled(bool isEnabled)
{
    // To the handlers, a release in the midst of a drag is one that means nothing.
    if (std::exchange(dispatcher.isEnabled, isEnabled) && !isEnabled) {
        // Marks the state as dragging for the release. If no drag had begun, the dragged node is
        // cleared first, so that it gets no OnEndDrag without an OnBeginDrag.
        if (!std::exchange(dispatcher.state.isDragging, true))
            dispatcher.state.dragged = nullptr;
        dispatcher.Release(false);
    }
}

bool Pointer::IsEnabled()
{
    return dispatcher.isEnabled;
}

// Makes its own hit test and leaves the dispatcher's state alone.
Handle<EngineObject> Pointer::PressTargetAt(Vector2 screenPoint)
{
    return NearestWith<IPressHandler>(NodeAt(screenPoint));
}

REGISTER_COMPONENT(EventTrigger);

} // namespace Orvel
