/*
 * Subscribes to component events found by field name; the target's method is looked up by name
 * only when the event is raised.
 */
#include "engine/layout/event_bindings.h"

#include "engine/reactive/event.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

void EventBindings::OnFieldsChanged()
{
    DropAll();
    for (const Call& call : calls) {
        Component& source = *call.source;
        const Field& field = *FindField(source.GetComponentType().fields(source), call.event);
        // The handler holds its own copy of the call, so changing `calls` cannot leave it
        // dangling.
        ExtensionOf<EventType>(*field.type)->subscribe(field.In(ComponentType::RecordOf(source)), this, [call] {
            if (call.target)
                ComponentRegistry::FindMethod(*call.target, call.method)(*call.target, call.argument);
        });
    }
}

} // namespace Orvel
