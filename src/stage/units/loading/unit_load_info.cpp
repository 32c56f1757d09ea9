/*
 * Turns ids from the master data into the asset paths of an idol's parts, accessories and
 * timelines. The model paths are worked out once, on construction, and the loaders then read them
 * without asking the tables again. An id that can't be resolved leaves its paths absent, and a rig
 * without a timeline of its own leaves the path empty, so callers test for those instead of
 * catching errors.
 */
#include "stage/units/loading/unit_load_info.h"

#include "base/log.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/loading/parts_references.h"

namespace Orvel {
namespace {

// An avatar that wears no costume yet counts as Pants, which ends in a timeline with no path.
CostumeBoneType BoneTypeOf(const Avatar& avatar)
{
    const auto& costume = avatar.CostumePartsReference();
    return costume ? costume->CostumeBoneType() : CostumeBoneType::Pants;
}

} // namespace

// An empty name is treated like an absent one, so a blank table cell also leads to the character's
// default model.
std::string UnitLoadPaths::GetFacePath(const std::optional<std::string>& faceResourceName, int characterId)
{
    if (!faceResourceName || faceResourceName->empty())
        return ResourcePaths::Format(PathType::DefaultFaceModel, characterId);
    return ResourcePaths::Format(PathType::CostumeFaceModel, *faceResourceName);
}

std::string UnitLoadPaths::GetHairPath(const std::optional<std::string>& hairResourceName, int characterId)
{
    if (!hairResourceName || hairResourceName->empty())
        return ResourcePaths::Format(PathType::DefaultHairModel, characterId);
    return ResourcePaths::Format(PathType::CostumeHairModel, *hairResourceName);
}

// Sets all five paths or none. Both early exits come before the first assignment, so a bad id
// leaves every path absent, and the avatar factory then treats the model's parts as failed and
// stops waiting.
void UnitLoadPaths::CreateUnitLoadPaths(int avatarId, int costumeId, int hairId)
{
    const auto costume = CostumeResource::GetCostumeResourceInfo(costumeId, avatarId);
    const auto hair = HairResource::GetHairResourceNames(hairId, avatarId);
    const int characterId = UnitAvatar::AvatarIdToCharacterId(avatarId);
    if (!Table<CharacterBodySettingData>().FirstWhere(&CharacterBodySettingData::CharacterId, characterId))
        return LogError("A characterId with no body shape: {0}", characterId);
    if (!costume || !hair)
        return;

    FacePath = GetFacePath(costume->FaceResourceName, characterId);
    CostumePath = ResourcePaths::Format(PathType::CostumeModel, costume->CostumeResourceName);
    CostumeMaterialSettingPath =
        ResourcePaths::Format(PathType::CostumeModelMaterialSetting, costume->CostumeMaterialSettingName);
    const bool hasCustomHair = costume->CustomHairResourceName && !costume->CustomHairResourceName->empty();
    // The costume's own hair wins over the chosen style, and the default comes last. With custom
    // hair "a" and style "b" the path is made from "a"; with a blank custom name, from "b"; with
    // both blank, from the character id.
    HairPath = GetHairPath(hasCustomHair ? costume->CustomHairResourceName : hair->HairResourceName, characterId);
    // The face's materials go with the hair style that she chose, even under a costume's own hair.
    FaceMaterialSettingPath = ResourcePaths::Format(PathType::FaceModelMaterialSetting, hair->FaceMaterialSettingName);
}

AccessoryLoadInfo::AccessoryLoadInfo(int accessoryId)
{
    const auto row = Table<AccessoryData>().FirstWhere(&AccessoryData::Id, accessoryId);
    if (!row)
        return;
    // Every target other than the head uses the hand path; which hand it is stays in
    // AccessoryType.
    const auto pathType =
        row->AttachmentTarget == AttachmentTarget::Head ? PathType::HeadAccessory : PathType::HandAccessory;
    Path = ResourcePaths::Format(pathType, row->ResourceName);
    AccessoryType = row->AttachmentTarget;
}

AvatarTimelineInfo::AvatarTimelineInfo(const Avatar& avatar, std::string_view timelineName)
    : Path(ResourcePaths::Format(PathType::DanceMotionTimeline, timelineName, avatar.PositionIndex()))
{
}

CostumeTimelineInfo::CostumeTimelineInfo(const Avatar& avatar, std::string_view timelineName)
    : CostumeTimelineInfo(BoneTypeOf(avatar), timelineName, avatar.PositionIndex())
{
}

// Pants has no case of its own and falls to the default, so Path stays empty and IsValid is false.
CostumeTimelineInfo::CostumeTimelineInfo(CostumeBoneType boneType, std::string_view timelineName, int positionIndex)
{
    switch (boneType) {
    case CostumeBoneType::Mini:
        Path = ResourcePaths::Format(PathType::DanceMiniBoneTimeline, timelineName, positionIndex);
        break;
    case CostumeBoneType::Long:
        Path = ResourcePaths::Format(PathType::DanceLongBoneTimeline, timelineName, positionIndex);
        break;
    case CostumeBoneType::Panier:
        Path = ResourcePaths::Format(PathType::DancePanierBoneTimeline, timelineName, positionIndex);
        break;
    default: break;
    }
}

AvatarIdleTimelineInfo::AvatarIdleTimelineInfo(std::string_view timelineName)
    : Path(ResourcePaths::Format(PathType::IdleMotionTimeline, timelineName))
{
}

// Follows the same rule as the dance timelines, but the path takes no stage position.
CostumeIdleTimelineInfo::CostumeIdleTimelineInfo(CostumeBoneType boneType, std::string_view timelineName)
{
    switch (boneType) {
    case CostumeBoneType::Mini: Path = ResourcePaths::Format(PathType::IdleMiniBoneTimeline, timelineName); break;
    case CostumeBoneType::Long: Path = ResourcePaths::Format(PathType::IdleLongBoneTimeline, timelineName); break;
    case CostumeBoneType::Panier: Path = ResourcePaths::Format(PathType::IdlePanierBoneTimeline, timelineName); break;
    default: break;
    }
}

// "body_01_a" gives "body_01", a name without "_" comes back whole, and "_a" gives an empty
// string.
std::string CostumeNameFormatter::GetCostumeName(std::string_view name)
{
    const size_t last = name.rfind('_');
    return std::string(last == std::string_view::npos ? name : name.substr(0, last));
}

} // namespace Orvel
