/*
 * Passes the input switch on to the engine's pointer, which holds the state itself.
 */
#include "core/system/event_system_controller.h"

#include "core/objects/component_locator.h"
#include "engine/ui/pointer.h"

namespace Orvel {

void EventSystemController::SetEnableCurrent(bool isEnable)
{
    if (const auto controller = ComponentLocator::GetOrNull<EventSystemController>())
        controller->SetInputEnable(isEnable);
}

bool EventSystemController::IsInputEnable() const
{
    return Pointer::IsEnabled();
}

void EventSystemController::SetInputEnable(bool isEnable)
{
    Pointer::SetEnabled(isEnable);
}

void EventSystemController::OnWake()
{
    // Were it to go with its scene, SetEnableCurrent would find no controller in the next one.
    GetObject()->KeepAcrossScenes();
}

} // namespace Orvel
