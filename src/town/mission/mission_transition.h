#pragma once

#include "engine/scene/handle.h"
#include "masterdata/tables/player/mission.h"
#include "view/properties.h"

namespace Orvel {
class Component;
}

namespace Orvel::Mission {

/// Where a mission's "go to" button leads. A screen on top of the mission screen is pushed; a screen that takes its
/// place is reached through `MissionTransitionAfterMessage`, which the mission screen runs once it may leave.
namespace MissionTransition {

/// `component` is the mission screen, which shows the toasts.
void TransitionView(Handle<Component> component, MissionTransitionType type, int optionId);

/// True when no such view is on the stack. Otherwise has the mission screen go back to it, and is false.
bool IsTransitionReplace(std::string_view viewName, Ref<Properties> properties = {});

/// Has the global menu close its open lists.
void OnTransitionMessage();

} // namespace MissionTransition
} // namespace Orvel::Mission
