#pragma once

#include "engine/timeline/control_track.h"

namespace Orvel {

/// A camera of the rig that keeps to a moving target.
class IFollowingCamera {
public:
    virtual ~IFollowingCamera() = default;
    virtual void SetFollow(Handle<Transform> target) = 0;
};

/// Hands a timeline's camera work to the main camera, when the control clip that runs it starts.
class VirtualCameraFollowTarget final : public Component, public ITimeControl {
public:
    static constexpr std::string_view CameraRigTrackName = "CameraRig Track";

    void SetTarget(Handle<Transform> target);

    void OnControlTimeStart() override;
    void SetTime(double) override {}
    void OnControlTimeStop() override {}

private:
    Handle<TimelineDirector> timeline;
    std::vector<Handle<IFollowingCamera>> targetVirtualCameras;
    FIELDS(timeline, targetVirtualCameras)
};

/// Jolts a camera of the rig, and leaves it where it stood.
void Shake(Handle<Component> virtualCamera, float duration, float strength, int32_t vibrato,
           std::function<void()> onComplete = {});

} // namespace Orvel
