/*
 * Passes a pointer's press, drag and drop on to the handler interfaces of UI objects. Each
 * dispatching method gives `ExecuteHierarchy` a start node, the record and the one handler member
 * to call, and hands back the object it answers with. `ClickHandler` and `DragHandler` take no
 * record and look a handler up by its interface alone.
 */
#include "engine/input/pointer_record.h"

#include "engine/ui/graphics/hit_test.h"

namespace Orvel {

// `hit` comes from the caller and the rest from the record, so one record can make events for
// different hits. A field added to the record reaches the event only if it is copied here.
PointerEvent PointerRecord::AsEvent(Handle<EngineObject> hit) const
{
    PointerEvent event;
    event.position = position;
    event.delta = delta;
    event.pressPosition = pressPosition;
    event.isDragging = isDragging;
    event.hit = hit;
    event.pressed = pressObject;
    event.dragged = dragObject;
    return event;
}

std::vector<Handle<Graphic>> PointerRecords::RaycastAll(Vector2 screenPoint)
{
    return GraphicsAt(screenPoint);
}

Handle<EngineObject> PointerRecords::PointerDown(Handle<EngineObject> node, const PointerRecord& record)
{
    return ExecuteHierarchy(node, record, &IPressHandler::OnPointerDown);
}

Handle<EngineObject> PointerRecords::PointerUp(Handle<EngineObject> node, const PointerRecord& record)
{
    return ExecuteHierarchy(node, record, &IPressHandler::OnPointerUp);
}

Handle<EngineObject> PointerRecords::PointerClick(Handle<EngineObject> node, const PointerRecord& record)
{
    return ExecuteHierarchy(node, record, &IPressHandler::OnPointerClick);
}

Handle<EngineObject> PointerRecords::BeginDrag(Handle<EngineObject> node, const PointerRecord& record)
{
    return ExecuteHierarchy(node, record, &IDragHandler::OnBeginDrag);
}

Handle<EngineObject> PointerRecords::Drag(Handle<EngineObject> node, const PointerRecord& record)
{
    return ExecuteHierarchy(node, record, &IDragHandler::OnDrag);
}

Handle<EngineObject> PointerRecords::EndDrag(Handle<EngineObject> node, const PointerRecord& record)
{
    return ExecuteHierarchy(node, record, &IDragHandler::OnEndDrag);
}

// Goes by `IDropHandler`, apart from `IDragHandler`, so what takes a drop need not be draggable
// itself.
Handle<EngineObject> PointerRecords::Drop(Handle<EngineObject> node, const PointerRecord& record)
{
    return ExecuteHierarchy(node, record, &IDropHandler::OnDrop);
}

Handle<EngineObject> PointerRecords::ClickHandler(Handle<EngineObject> node)
{
    return Pointer::NearestWith<IPressHandler>(node);
}

Handle<EngineObject> PointerRecords::DragHandler(Handle<EngineObject> node)
{
    return Pointer::NearestWith<IDragHandler>(node);
}

} // namespace Orvel
