/*
 * Turns broker messages into the visibility and aim of the stage's shots. The components subscribe
 * as they wake, and their handlers end in the two base methods, which drive the rig camera. The
 * cut-in and fixed cameras hide themselves on waking; the others stay as they were set up until a
 * message reaches them.
 */
#include "stage/camera/view_virtual_camera.h"

#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "stage/camera/camera_rig.h"
#include "stage/stages/post_effect_messages.h"
#include "stage/stages/post_effect_profile.h"

namespace Orvel {

REGISTER_COMPONENT(DefaultVirtualCamera);
REGISTER_COMPONENT(CutinVirtualCamera);
REGISTER_COMPONENT(FixedVirtualCamera);
REGISTER_COMPONENT(CenterPositionVirtualCamera);
REGISTER_COMPONENT(ManualSwitchCamera);

void ViewVirtualCamera::SetActiveVirtualCamera(bool isActive)
{
    virtualCamera->SetActive(isActive);
}

void ViewVirtualCamera::SetTarget(Handle<Transform> cameraTarget)
{
    virtualCamera->SetFollow(cameraTarget);
    virtualCamera->SetLookAt(cameraTarget);
    // Since aiming also hides the camera, a message that switches it on has to come after the one
    // that sets its target.
    SetActiveVirtualCamera(false);
}

float CutinVirtualCamera::EffectTime() const
{
    return static_cast<float>(cutinEffect->Duration());
}

void CutinVirtualCamera::OnWake()
{
    SetActiveVirtualCamera(false);
    SetMessage<CutinVirtualCameraMessage>();
}

void FixedVirtualCamera::OnWake()
{
    SetActiveVirtualCamera(false);
    SetMessage<FixedVirtualCameraMessage>();
}

void CenterPositionVirtualCamera::OnWake()
{
    Broker::Receive<CenterPositionVirtualCameraMessage>().Subscribe(
        this, [this](const CenterPositionVirtualCameraMessage& message) {
            // An active message for index 1 shows camera 1 and hides camera 0; an inactive one
            // hides both.
            SetActiveVirtualCamera(message.IsActive && message.CameraNameIndex == cameraNameIndex);
        });
    SetCameraTargetMessage<CenterPositionVirtualCameraTargetMessage>();
}

void ManualSwitchCamera::OnWake()
{
    Broker::Receive<ManualSwitchCameraMessage>().Subscribe(this, [this](const ManualSwitchCameraMessage& message) {
        // A message for another type hides this camera even when inactive, so one inactive message
        // of any type puts out all the manual cameras.
        if (message.CurrentCameraType != currentCameraType)
            return SetActiveVirtualCamera(false);
        if (message.IsActive && postEffectProfileReference)
            Broker::Publish(PostEffectProfileResolveMessage{postEffectProfileReference});
        SetActiveVirtualCamera(message.IsActive);
    });
    Broker::Receive<ManualSwitchCameraTargetMessage>().Subscribe(
        this, [this](const ManualSwitchCameraTargetMessage& message) {
            // Such a camera keeps its aim, and a new target does not hide it either.
            if (!canFollowAndLookAtTarget)
                return;
            SetTarget(message.CameraTarget);
            if (postEffectProfileReference)
                postEffectProfileReference->SetFocusTarget(message.CameraTarget);
        });
}

} // namespace Orvel
