#pragma once

#include "engine/timeline/control_track.h"
#include "stage/camera/virtual_camera_messages.h"
#include "stage/units/avatar/avatar_messages.h"

namespace Orvel {

class PostEffectProfileReference;

/// A camera cut of the stage timeline: while its control clip runs, its object shows, and the post effect, the
/// centre-position fallback and the dancers' gaze are told about the shot.
class VCamChangeTimeControl final : public Component, public ITimeControl {
public:
    void OnControlTimeStart() override;
    void OnControlTimeStop() override;
    void SetTime(double) override {}

private:
    OptionalHandle<PostEffectProfileReference> postEffectProfileReference;
    bool isFixedCamera = false;
    bool isCenterPositionCamera = false;
    /// The dance positions that the shot needs.
    std::vector<int32_t> targetPositions;
    int32_t centerPositionCameraNameIndex = 0;
    CenterPositionCameraType centerPositionCameraType = CenterPositionCameraType::Default;
    FIELDS(postEffectProfileReference, isFixedCamera, isCenterPositionCamera, targetPositions,
           centerPositionCameraNameIndex, centerPositionCameraType)

    EnableCenterPositionCameraMessage enableCenterPositionCameraMessage;
    DisableCenterPositionCameraMessage disableCenterPositionCameraMessage;
    FixedCameraMessage fixedCameraMessage;
};

} // namespace Orvel
