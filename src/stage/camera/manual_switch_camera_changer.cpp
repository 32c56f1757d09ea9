#include "stage/camera/manual_switch_camera_changer.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "stage/graphics/graphics_settings.h"

namespace Orvel {

REGISTER_COMPONENT(ManualSwitchCameraChanger);

void ManualSwitchCameraChanger::OnWake()
{
    enableManualSwitchCameraMessage.IsActive = true;
    isDefaultDepthOfField = GraphicsSettings::Switches().IsEnabledDepthOfField;
    isDepthOfField = isDefaultDepthOfField;
}

void ManualSwitchCameraChanger::Set(ManualSwitchCameraType type)
{
    switch (type) {
    case ManualSwitchCameraType::Top: return SetTopCamera();
    case ManualSwitchCameraType::Center: return SetCenterCamera();
    case ManualSwitchCameraType::Default: break;
    }
    SetDefaultCamera();
}

void ManualSwitchCameraChanger::SetNextSwitchCamera()
{
    using enum ManualSwitchCameraType;
    switch (currentCameraType) {
    case Default: return SetTopCamera();
    case Top: return SetCenterCamera();
    case Center: break;
    }
    SetDefaultCamera();
}

void ManualSwitchCameraChanger::SetDefaultCamera()
{
    currentCameraType = ManualSwitchCameraType::Default;
    SetIsDepthOfField(isDefaultDepthOfField, nullptr);
    // The default manual camera comes on long enough to give the post effect its look, then leaves the view to the
    // stage timeline's cameras.
    enableManualSwitchCameraMessage.Setup(ManualSwitchCameraType::Default);
    Broker::Publish(enableManualSwitchCameraMessage);
    ManualSwitchCameraMessage off;
    off.Setup(ManualSwitchCameraType::Default);
    Broker::Publish(off);
    SetIsLookAtTarget(true);
}

void ManualSwitchCameraChanger::SetTopCamera()
{
    // TODO(units): do nothing unless the avatar pool has a dancer at position 0.
    currentCameraType = ManualSwitchCameraType::Top;
    SetIsDepthOfField(false, nullptr);
    SetIsLookAtTarget(false);
    enableManualSwitchCameraMessage.Setup(ManualSwitchCameraType::Top);
    Broker::Publish(enableManualSwitchCameraMessage);
}

void ManualSwitchCameraChanger::SetCenterCamera()
{
    // TODO(units): do nothing without a centre dancer, and aim at her face parts.
    currentCameraType = ManualSwitchCameraType::Center;
    SetIsDepthOfField(true, nullptr);
    SetIsLookAtTarget(false);
    enableManualSwitchCameraMessage.Setup(ManualSwitchCameraType::Center);
    Broker::Publish(enableManualSwitchCameraMessage);
}

void ManualSwitchCameraChanger::SetIsDepthOfField(bool isEnable, Handle<Transform> target)
{
    isDepthOfField = isEnable;
    GraphicsSettings::Switches().IsEnabledDepthOfField = isEnable;
    if (target)
        Broker::Publish(ManualSwitchCameraTargetMessage{{target}});
}

void ManualSwitchCameraChanger::SetIsLookAtTarget(bool isEnable)
{
    // TODO(units): every avatar in use looks at the camera exactly when `isEnable` is false.
    isLookAtTarget = isEnable;
}

} // namespace Orvel
