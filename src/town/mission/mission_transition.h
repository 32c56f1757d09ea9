#pragma once

#include "engine/scene/handle.h"

#include "masterdata/tables/player/mission.h"
#include "view/properties.h"
#include <functional>

namespace Orvel {
class Component;
}

namespace Orvel::Mission {

/// Where a mission's "go to" button leads. A screen on top of the mission screen is pushed; a screen that takes its
/// place is reached by what the mission screen is handed back, which it runs once it may leave.
namespace MissionTransition {

/// What leaving the mission screen for another place does, run once the mission screen may leave.
using Leave = std::function<void()>;

/// `component` is the mission screen, which shows the toasts. What is handed back is to be run once the mission screen
/// may leave; it is empty when the place is shown over the mission screen, or not at all.
[[nodiscard]] Leave TransitionView(Handle<Component> component, MissionTransitionType type, int optionId);

/// Empty when no such view is on the stack. Otherwise what goes back to it, to be run once the mission screen may
/// leave.
[[nodiscard]] Leave ReturnTo(std::string_view viewName, Ref<Properties> properties = {});

/// Has the global menu close its open lists.
void OnTransitionMessage();

} // namespace MissionTransition
} // namespace Orvel::Mission
