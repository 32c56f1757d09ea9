#pragma once

#include "masterdata/table.h"
#include "stage/camera/camera_rig.h"

namespace Orvel {

class IAvatarOutGameMotionData;

/// What a rendering unit shows: a member in a costume and hair, and how she moves and speaks.
class RenderingUnitInfo : public Shared {
public:
    RenderingUnitInfo() = default;
    RenderingUnitInfo(int32_t avatarId, int32_t costumeId, int32_t hairId, bool canReload = true,
                      std::string manualPlayMotionName = "", bool canLipSync = false);

    int32_t AvatarId = 0;
    int32_t CostumeId = 0;
    int32_t HairId = 0;
    /// Whether the model may go back to the pool while the unit is hidden. Keeping it makes showing her again quick.
    bool CanReload = true;
    /// Plays this motion rather than choosing idle motions by itself, when not empty.
    std::string ManualPlayMotionName;
    /// None leaves the idle motions to the avatar's own.
    std::optional<Rows<IAvatarOutGameMotionData>> OutGameMotions;
    /// Moves her mouth while a voice plays.
    bool CanLipSync = false;

    void SetOutGameMotions(Rows<IAvatarOutGameMotionData> motions) { OutGameMotions = std::move(motions); }
};

/// How a rendering unit films its member: the full view and the bust-up shot. A data file that an image names.
class RenderingUnitSettings : public Shared {
public:
    Vector3 ViewPosition() const { return viewPosition; }
    Vector3 ViewRotate() const { return viewRotate; }
    bool HasShadow() const { return hasShadow; }
    float ViewDistance() const { return viewDistance; }
    Vector3 BustupPosition() const { return bustupPosition; }
    Vector3 BustupRotate() const { return bustupRotate; }
    float BastupTime() const { return bastupTime; }
    CameraBlendStyle BastupStyle() const { return bastupStyle; }
    bool ChangeBustupFieldOfView() const { return changeBustupFieldOfView; }
    float BustupFieldOfView() const { return bustupFieldOfView; }
    float DefaultFieldOfView() const { return defaultFieldOfView; }
    bool IsLookAtAvatar() const { return isLookAtAvatar; }
    int32_t CameraDepth() const { return cameraDepth; }

    /// The info of the latest set-up, which the unit reads at its later steps.
    void SetSetting(Ref<RenderingUnitInfo> info) { renderingUnitInfo = std::move(info); }
    const Ref<RenderingUnitInfo>& Info() const { return renderingUnitInfo; }

    /// These fall back when no info is set.
    int32_t AvatarId() const { return renderingUnitInfo ? renderingUnitInfo->AvatarId : 0; }
    int32_t CostumeId() const { return renderingUnitInfo ? renderingUnitInfo->CostumeId : 0; }
    int32_t HairId() const { return renderingUnitInfo ? renderingUnitInfo->HairId : 0; }
    std::string ManualPlayMotionName() const
    {
        return renderingUnitInfo ? renderingUnitInfo->ManualPlayMotionName : "";
    }
    bool CanReload() const { return renderingUnitInfo ? renderingUnitInfo->CanReload : true; }
    std::optional<Rows<IAvatarOutGameMotionData>> Motions() const
    {
        return renderingUnitInfo ? renderingUnitInfo->OutGameMotions : Rows<IAvatarOutGameMotionData>();
    }
    bool CanLipSync() const { return renderingUnitInfo && renderingUnitInfo->CanLipSync; }

private:
    /// Of the full-view camera, from the unit.
    Vector3 viewPosition{0, 1, 0};
    /// Euler degrees.
    Vector3 viewRotate{0, 180, 0};
    bool hasShadow = false;
    /// Metres behind its position.
    float viewDistance = 5;
    /// Of the bust-up camera, from the face.
    Vector3 bustupPosition{0, 0, 1.7f};
    Vector3 bustupRotate{0, 180, 0};
    /// Seconds of blending between the two cameras.
    float bastupTime = 0.5f;
    CameraBlendStyle bastupStyle = CameraBlendStyle::EaseInOut;
    bool changeBustupFieldOfView = false;
    /// Degrees.
    float bustupFieldOfView = 33;
    float defaultFieldOfView = 33;
    /// The full view turns to the model's centre when she arrives.
    bool isLookAtAvatar = false;
    /// Of the unit's camera, and the band of its virtual cameras' priorities.
    int32_t cameraDepth = 0;
    FIELDS(viewPosition, viewRotate, hasShadow, viewDistance, bustupPosition, bustupRotate, bastupTime, bastupStyle,
           changeBustupFieldOfView, bustupFieldOfView, defaultFieldOfView, isLookAtAvatar, cameraDepth)

    Ref<RenderingUnitInfo> renderingUnitInfo;
};

/// Has every unit that has a lip-sync motion move its member's mouth with the voice on that channel.
struct PlayLipsyncMotionMessage {
    int32_t Channel = -1;
};

} // namespace Orvel
