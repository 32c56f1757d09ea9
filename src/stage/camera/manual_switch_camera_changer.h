#pragma once

#include "engine/scene/component.h"
#include "stage/camera/virtual_camera_messages.h"

namespace Orvel {

class Avatar;
class AvatarPool;

/// The player's choice among the stage's manual cameras, with the depth of field and the dancers' gaze that go with
/// it. Reach it through the `ComponentLocator`.
class ManualSwitchCameraChanger final : public Component {
public:
    ManualSwitchCameraType CurrentCameraType() const { return currentCameraType; }
    bool IsDepthOfField() const { return isDepthOfField; }
    bool IsLookAtTarget() const { return isLookAtTarget; }
    static Handle<Orvel::AvatarPool> AvatarPool();
    /// The first avatar in use at position 0, or none.
    static Handle<Avatar> CenterAvatar();

    void Set(ManualSwitchCameraType type);
    /// Leaves the view to the stage timeline's cameras.
    void SetDefaultCamera();
    /// These two need a centre dancer.
    void SetTopCamera();
    void SetCenterCamera();
    /// After the last comes the default again.
    void SetNextSwitchCamera();

    /// Also tells the followable manual cameras to aim at and focus on `target`, when there is one.
    void SetIsDepthOfField(bool isEnable, Handle<Transform> target);
    /// With `isEnable` false the dancers look at the camera.
    void SetIsLookAtTarget(bool isEnable, const Handle<Orvel::AvatarPool>& avatarPool);

    void OnWake() override;

private:
    ManualSwitchCameraMessage enableManualSwitchCameraMessage;
    bool isDefaultDepthOfField = true;
    bool isDepthOfField = true;
    bool isLookAtTarget = true;
    ManualSwitchCameraType currentCameraType = ManualSwitchCameraType::Default;
};

} // namespace Orvel
