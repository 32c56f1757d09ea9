#include "stage/camera/manual_switch_camera_changer.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

void ManualSwitchCameraChanger::Set(ManualSwitchCameraType type)
{
    currentCameraType = type;
    // TODO(camera): give each camera its depth of field, and its target to look at.
    Broker::Publish(ManualSwitchCameraMessage{.IsActive = true, .CurrentCameraType = type});
}

void ManualSwitchCameraChanger::SetNextSwitchCamera()
{
    using enum ManualSwitchCameraType;
    Set(currentCameraType == Default ? Top : currentCameraType == Top ? Center : Default);
}

REGISTER_COMPONENT(ManualSwitchCameraChanger);

} // namespace Orvel
