/*
 * Prepares a shot when its control time starts and switches its object off when that ends. The
 * start announces the post effect profile, the centre-position camera and whether the shot is
 * fixed, then activates the object.
 */
#include "stage/camera/vcam_change_time_control.h"

#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "stage/camera/manual_switch_camera_changer.h"
#include "stage/stages/post_effect_messages.h"

namespace Orvel {

REGISTER_COMPONENT(VCamChangeTimeControl);

void VCamChangeTimeControl::OnControlTimeStart()
{
    // A shot that the player chose keeps its own look. Without a changer nobody has chosen one.
    const auto changer = ComponentLocator::GetOrNull<ManualSwitchCameraChanger>();
    if (postEffectProfileReference && (!changer || changer->CurrentCameraType() == ManualSwitchCameraType::Default))
        Broker::Publish(PostEffectProfileResolveMessage{postEffectProfileReference});
    if (isCenterPositionCamera) {
        enableCenterPositionCameraMessage.Setup(targetPositions, centerPositionCameraType,
                                                centerPositionCameraNameIndex);
        Broker::Publish(enableCenterPositionCameraMessage);
    } else {
        // Sent for ordinary shots too, so a centre-position camera from an earlier shot does not
        // stay on.
        Broker::Publish(disableCenterPositionCameraMessage);
    }
    fixedCameraMessage.IsFixed = isFixedCamera;
    Broker::Publish(fixedCameraMessage);
    // Activated last, after the messages that describe the shot have been published.
    SetActive(true);
}

void VCamChangeTimeControl::OnControlTimeStop()
{
    SetActive(false);
}

} // namespace Orvel
