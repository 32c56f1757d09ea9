#pragma once

#include "base/log.h"
#include "engine/ui/pointer.h"

namespace Orvel {

class Graphic;

/// A pointer that its caller moves, beside the real one, which it never touches. It holds what the dispatcher holds for
/// the real pointer, so that several can press, drag and click at once, each with its own state.
struct PointerRecord {
    int pointerId = 0;
    Vector2 position{0};
    /// Since the last frame.
    Vector2 delta{0};
    Vector2 pressPosition{0};
    bool useDragThreshold = true;
    bool isDragging = false;
    /// The graphic under the pointer, and the one that was under it at the press.
    Handle<Graphic> currentRaycast;
    Handle<Graphic> pressRaycast;
    /// The node that took the press, the node that was hit then, and the one that takes the drag.
    Handle<EngineObject> pressObject;
    Handle<EngineObject> rawPressObject;
    Handle<EngineObject> dragObject;
    /// The press target of the last press, which counts the clicks.
    Handle<EngineObject> lastPressObject;
    int clickCount = 0;
    /// Unscaled seconds.
    double clickTime = 0;

    /// As the handlers see it.
    PointerEvent AsEvent(Handle<EngineObject> hit = nullptr) const;
};

/// Sends events for a pointer record. The handlers are the same as for the real pointer.
namespace PointerRecords {

/// Every raycast target under the point, the nearest first.
std::vector<Handle<Graphic>> RaycastAll(Vector2 screenPoint);

/// Sends the event to the first node on the path from `node` to the root that has a listening handler for it, and
/// answers that node, or empty when there is none.
template <class Handler>
Handle<EngineObject> ExecuteHierarchy(Handle<EngineObject> node, const PointerRecord& record,
                                      void (Handler::*receive)(const PointerEvent&))
{
    const Handle<EngineObject> target = Pointer::NearestWith<Handler>(node);
    if (!target)
        return nullptr;
    const PointerEvent event = record.AsEvent(node);
    for (const auto& handler : target->GetComponents<Handler>()) {
        if (Pointer::IsListening(handler))
            RunGuarded("Pointer event", [&] { (*handler.*receive)(event); });
    }
    return target;
}

// What each kind of event goes to.
Handle<EngineObject> PointerDown(Handle<EngineObject> node, const PointerRecord& record);
Handle<EngineObject> PointerUp(Handle<EngineObject> node, const PointerRecord& record);
Handle<EngineObject> PointerClick(Handle<EngineObject> node, const PointerRecord& record);
Handle<EngineObject> BeginDrag(Handle<EngineObject> node, const PointerRecord& record);
Handle<EngineObject> Drag(Handle<EngineObject> node, const PointerRecord& record);
Handle<EngineObject> EndDrag(Handle<EngineObject> node, const PointerRecord& record);
Handle<EngineObject> Drop(Handle<EngineObject> node, const PointerRecord& record);

/// The node that a click, a drag or an end of a drag would go to from here, with nothing sent.
Handle<EngineObject> ClickHandler(Handle<EngineObject> node);
Handle<EngineObject> DragHandler(Handle<EngineObject> node);

} // namespace PointerRecords

} // namespace Orvel
