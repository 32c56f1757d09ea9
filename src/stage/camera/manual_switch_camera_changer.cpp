/*
 * Switches between the default, top and centre cameras by publishing messages, and sets the depth
 * of field and the dancers' gaze to match. Top and centre need an avatar pool and a dancer at
 * position 0, and change nothing without them. Set and SetNextSwitchCamera lead to the same three
 * methods, which keep currentCameraType in step with the shot. The depth of field found on waking
 * is what the default camera returns to.
 */
#include "stage/camera/manual_switch_camera_changer.h"

#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/loading/parts_references.h"

namespace Orvel {

REGISTER_COMPONENT(ManualSwitchCameraChanger);

Handle<AvatarPool> ManualSwitchCameraChanger::AvatarPool()
{
    // Inside this class the bare name AvatarPool means this method, so the type has to be written
    // with its namespace.
    return ComponentLocator::GetOrNull<Orvel::AvatarPool>();
}

Handle<Avatar> ManualSwitchCameraChanger::CenterAvatar()
{
    const auto pool = AvatarPool();
    if (!pool)
        return nullptr;
    for (const Handle<Avatar>& avatar : pool->RentAll()) {
        if (avatar && avatar->PositionIndex() == 0)
            return avatar;
    }
    return nullptr;
}

void ManualSwitchCameraChanger::OnWake()
{
    // The message is kept and reused, so it is marked active once and each switch gives it just
    // the new type.
    enableManualSwitchCameraMessage.IsActive = true;
    // Has to be read before a switch, since SetIsDepthOfField writes to the same setting.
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
    // Goes from default to top to centre and round again. If the top camera is refused for want of
    // a centre dancer, the type stays Default, and the next call tries the top camera again.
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
    if (const auto pool = AvatarPool())
        SetIsLookAtTarget(true, pool);
}

void ManualSwitchCameraChanger::SetTopCamera()
{
    const auto pool = AvatarPool();
    // Tested before the first change, so a refusal leaves the current camera, focus and gaze as
    // they were.
    if (!pool || !CenterAvatar())
        return;
    currentCameraType = ManualSwitchCameraType::Top;
    SetIsDepthOfField(false, nullptr);
    SetIsLookAtTarget(false, pool);
    enableManualSwitchCameraMessage.Setup(ManualSwitchCameraType::Top);
    Broker::Publish(enableManualSwitchCameraMessage);
}

void ManualSwitchCameraChanger::SetCenterCamera()
{
    const auto pool = AvatarPool();
    const auto centre = CenterAvatar();
    if (!pool || !centre)
        return;
    currentCameraType = ManualSwitchCameraType::Center;
    const auto& info = centre->AvatarInfo();
    // A centre dancer without a face part still gets the shot and the depth of field; the empty
    // handle just means that no target message goes out.
    const Handle<Transform> face =
        info && info->facePartsReference ? info->facePartsReference->GetTransform() : Handle<Transform>();
    SetIsDepthOfField(true, face);
    SetIsLookAtTarget(false, pool);
    enableManualSwitchCameraMessage.Setup(ManualSwitchCameraType::Center);
    Broker::Publish(enableManualSwitchCameraMessage);
}

void ManualSwitchCameraChanger::SetIsDepthOfField(bool isEnable, Handle<Transform> target)
{
    isDepthOfField = isEnable;
    // Writes to the shared graphics switches, so the change reaches beyond this component.
    GraphicsSettings::Switches().IsEnabledDepthOfField = isEnable;
    if (target)
        Broker::Publish(ManualSwitchCameraTargetMessage{{target}});
}

void ManualSwitchCameraChanger::SetIsLookAtTarget(bool isEnable, const Handle<Orvel::AvatarPool>& avatarPool)
{
    for (const Handle<Avatar>& avatar : avatarPool->RentAll()) {
        // The two flags are opposites: looking at the target means not looking at the camera.
        if (avatar)
            avatar->SetIsLookAtCamera(!isEnable);
    }
    isLookAtTarget = isEnable;
}

} // namespace Orvel
