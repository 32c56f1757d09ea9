/*
 * Binds the rig's track to the main camera when the control clip starts, points the listed cameras
 * at a target, and shakes a camera with a tween that then puts it back.
 */
#include "stage/timeline/camera_rig_hooks.h"

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/tween/tween.h"

namespace Orvel {

REGISTER_COMPONENT(VirtualCameraFollowTarget);

void VirtualCameraFollowTarget::SetTarget(Handle<Transform> target)
{
    for (const Handle<IFollowingCamera>& camera : targetVirtualCameras)
        camera->SetFollow(target);
}

void VirtualCameraFollowTarget::OnControlTimeStart()
{
    // The track finds the rig's brain beside the camera.
    if (const Ref<Track> track = timeline->Asset()->FindTrack(CameraRigTrackName))
        timeline->SetBinding(track, Camera::Main());
}

void Shake(Handle<Component> virtualCamera, float duration, float strength, int32_t vibrato,
           std::function<void()> onComplete)
{
    const Handle<Transform> transform = virtualCamera->GetTransform();
    // The position is read while the tween is set up, not at its end, so completion can undo what
    // the shake moved before onComplete runs.
    Tweens::Shake(virtualCamera, transform, duration, strength, vibrato)
        .AddOnComplete([transform, position = transform->Position(), onComplete] {
            transform->SetPosition(position);
            if (onComplete)
                onComplete();
        });
}

} // namespace Orvel
