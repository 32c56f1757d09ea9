#pragma once

#include "base/enum.h"
#include "masterdata/units/model_resource.h"

#include <optional>
#include <string>

namespace Orvel {

class Avatar;

/// The rig of a costume's secondary bones, which picks its costume timelines. Every costume model declares one.
NAMED_ENUM(CostumeBoneType, Mini, Long, Panier, Pants);

/// The most asset loads that the unit and accessory loaders start in one batch.
namespace Constants {
inline constexpr int32_t MaxProcess = 12;
}

/// The names of the timeline tracks that are bound to a model's animators.
namespace AvatarTimelineTrackNames {
inline constexpr std::string_view EyeTrackName = "EyeAnimation";
inline constexpr std::string_view PositionTrackName = "PositionTrack";
inline constexpr std::string_view DanceMotionTrackName = "DanceMotionTrack";
inline constexpr std::string_view ReactionTrack = "ReactionTrack";
inline constexpr std::string_view CostumeTrack = "CostumeTrack";
} // namespace AvatarTimelineTrackNames

/// The five assets of one idol model. Each is absent until computed, and stays so when the master data can't say.
class UnitLoadPaths {
public:
    UnitLoadPaths() = default;
    UnitLoadPaths(int avatarId, int costumeId, int hairId) { CreateUnitLoadPaths(avatarId, costumeId, hairId); }

    /// The character's default model for an empty or absent name, else the named one.
    static std::string GetFacePath(const std::optional<std::string>& faceResourceName, int characterId);
    static std::string GetHairPath(const std::optional<std::string>& hairResourceName, int characterId);

    std::optional<std::string> FacePath;
    std::optional<std::string> HairPath;
    std::optional<std::string> CostumePath;
    std::optional<std::string> CostumeMaterialSettingPath;
    std::optional<std::string> FaceMaterialSettingPath;

private:
    void CreateUnitLoadPaths(int avatarId, int costumeId, int hairId);
};

/// What to load for one idol model.
class UnitLoaderInfo {
public:
    UnitLoaderInfo(int avatarId, int costumeId, int hairId)
        : AvatarId(avatarId), CostumeId(costumeId), HairId(hairId), LoadPaths(avatarId, costumeId, hairId)
    {
    }

    int AvatarId = 0;
    int CostumeId = 0;
    int HairId = 0;
    Orvel::UnitLoadPaths LoadPaths;
};

/// The model of something that a member holds or wears, and where it goes.
struct AccessoryLoadInfo {
    AccessoryLoadInfo() = default;
    /// An id that the table lacks leaves the path absent.
    explicit AccessoryLoadInfo(int accessoryId);

    std::optional<std::string> Path;
    Orvel::AttachmentTarget AccessoryType = Orvel::AttachmentTarget::LeftHand;
};

/// A model's dance timeline, which differs by stage position.
struct AvatarTimelineInfo {
    AvatarTimelineInfo(const Avatar& avatar, std::string_view timelineName);
    std::string Path;
};

/// The costume's dance timeline for its rig, and none for trousers.
struct CostumeTimelineInfo {
    CostumeTimelineInfo(const Avatar& avatar, std::string_view timelineName);
    CostumeTimelineInfo(CostumeBoneType boneType, std::string_view timelineName, int positionIndex);
    bool IsValid() const { return !Path.empty(); }
    std::string Path;
};

struct AvatarIdleTimelineInfo {
    explicit AvatarIdleTimelineInfo(std::string_view timelineName);
    std::string Path;
};

struct CostumeIdleTimelineInfo {
    CostumeIdleTimelineInfo(CostumeBoneType boneType, std::string_view timelineName);
    bool IsValid() const { return !Path.empty(); }
    std::string Path;
};

namespace CostumeNameFormatter {

/// The name of a costume parts object without its last "_" and what follows.
std::string GetCostumeName(std::string_view name);

} // namespace CostumeNameFormatter

} // namespace Orvel
