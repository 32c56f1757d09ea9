#pragma once

#include "base/enum.h"
#include "base/json/fields.h"
#include "engine/scene/handle.h"

namespace Orvel {

class Transform;

NAMED_ENUM(ManualSwitchCameraType, Default, Top, Center);

/// Switches the cameras of one kind on or off. Each kind has a type of its own, since the broker delivers by type.
struct VirtualCameraMessage {
    bool IsActive = false;
};

/// The wide shot that shows while a scene is being prepared.
struct DefaultVirtualCameraMessage : VirtualCameraMessage {};
/// Covers the stage while dancers are swapped.
struct CutinVirtualCameraMessage : VirtualCameraMessage {};
struct FixedVirtualCameraMessage : VirtualCameraMessage {};

/// Only the centre-position camera of that name index comes on.
struct CenterPositionVirtualCameraMessage : VirtualCameraMessage {
    int32_t CameraNameIndex = 0;
    void Setup(int32_t cameraNameIndex) { CameraNameIndex = cameraNameIndex; }
};

/// The manual camera of that type takes the view, or gives it up. Those of the other types go off.
struct ManualSwitchCameraMessage : VirtualCameraMessage {
    ManualSwitchCameraType CurrentCameraType{};
    void Setup(ManualSwitchCameraType cameraType) { CurrentCameraType = cameraType; }
};

/// What the cameras of one kind follow and look at.
struct VirtualCameraTargetMessage {
    Handle<Transform> CameraTarget;
};

struct CenterPositionVirtualCameraTargetMessage : VirtualCameraTargetMessage {};
struct ManualSwitchCameraTargetMessage : VirtualCameraTargetMessage {};

NAMED_ENUM(CenterPositionCameraType, Default, Near);

/// A camera cut that needs dancers at those positions; without them a centre-position camera stands in.
struct EnableCenterPositionCameraMessage {
    std::vector<int32_t> TargetPositions;
    CenterPositionCameraType CameraType{};
    int32_t CameraNameIndex = 0;

    void Setup(std::vector<int32_t> targetPositions, CenterPositionCameraType cameraType,
               int32_t centerPositionCameraNameIndex)
    {
        TargetPositions = std::move(targetPositions);
        CameraType = cameraType;
        CameraNameIndex = centerPositionCameraNameIndex;
    }
};

struct DisableCenterPositionCameraMessage {};

/// The names of a stage's centre-position cameras, for those who author cameras and for the demo view.
struct CenterPositionCameraSetting {
    std::vector<std::string> cameraNames;
    FIELDS(cameraNames)

    const std::vector<std::string>& CameraNames() const { return cameraNames; }
};

/// The names of a stage's manual switch cameras, likewise.
struct ManualSwitchCameraSetting {
    std::vector<std::string> cameraNames;
    FIELDS(cameraNames)

    const std::vector<std::string>& CameraNames() const { return cameraNames; }
};

} // namespace Orvel
