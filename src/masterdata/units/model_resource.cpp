#include "masterdata/units/model_resource.h"

#include "base/log.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/style.h"

namespace Orvel {

MASTER_TABLE(HairResource, "hair_resource");
MASTER_TABLE(CostumeResource, "costume_resource");
MASTER_TABLE(CostumeResourceRelation, "costume_resource");
MASTER_TABLE(CustomCostumeFaceResource, "costume_resource");
MASTER_TABLE(CharacterBodySetting, "costume_resource");
MASTER_TABLE(Accessory);

namespace {

Row<CostumeResourceData> ResourceOf(int costumeId)
{
    return Table<CostumeResourceData>().FirstWhere(&CostumeResourceData::CostumeId, costumeId);
}

Row<CostumeResourceData> ResourceOrDefault(int costumeId, int avatarId)
{
    if (const auto resource = ResourceOf(costumeId))
        return resource;
    LogError("該当するCostumeResourceが存在しません。avatarId:{0}"
             "に紐づいているデフォルトのcostumeIdを使用します。costumeId：{1}",
             avatarId, costumeId);

    const int defaultId = UnitAvatar::GetDefaultCostumeId(avatarId);
    const auto resource = ResourceOf(defaultId);
    if (!resource)
        LogError("avatarId:{0}"
                 "に紐づいているデフォルトのcostumeIdを使用しましたが、該当するCostumeResourceが存在しません。costumeId"
                 "：{1}",
                 avatarId, defaultId);
    return resource;
}

Row<CostumeResourceRelationData> RelationOf(const CostumeResourceData& resource)
{
    const auto relation = Table<CostumeResourceRelationData>().FirstOrDefault(resource.CostumeResourceRelationId);
    if (!relation)
        LogError("該当するCostumeResourceRelationが存在しません。costumeResourceRelationId：{0}",
                 resource.CostumeResourceRelationId);
    return relation;
}

Row<HairData> HairOrDefault(int hairId, int avatarId)
{
    if (const auto hair = Table<HairData>().FirstOrDefault(hairId))
        return hair;
    LogError("該当するHairが存在しません。avatarId:{0}に紐づいているデフォルトのhairIdを使用します。hairId：{1}",
             avatarId, hairId);

    const int defaultId = UnitAvatar::GetDefaultHairId(avatarId);
    const auto hair = Table<HairData>().FirstOrDefault(defaultId);
    if (!hair)
        LogError(
            "avatarId:{0}に紐づいているデフォルトのhairIdを使用しましたが、該当するHairが存在しません。hairId：{1}",
            avatarId, defaultId);
    return hair;
}

} // namespace

namespace CostumeResource {

std::optional<CostumeResourceInfo> GetCostumeResourceInfo(int costumeId, int avatarId)
{
    const auto resource = ResourceOrDefault(costumeId, avatarId);
    const auto relation = resource ? RelationOf(*resource) : nullptr;
    if (!relation)
        return std::nullopt;

    CostumeResourceInfo info{relation->CostumeResourceName, relation->MaterialSettingName};
    if (const auto custom = GetCustomCostume(resource->Id, avatarId)) {
        info.FaceResourceName = custom->FaceResourceName;
        info.CustomHairResourceName = custom->HairResourceName;
    }
    return info;
}

Row<CostumeResourceRelationData> GetCostumeResourceRelationData(int costumeId)
{
    if (const auto resource = ResourceOf(costumeId))
        return RelationOf(*resource);
    LogError("該当するCostumeResourceが存在しません。costumeId：{0}", costumeId);
    return nullptr;
}

Row<CustomCostumeFaceResourceData> GetCustomCostume(int costumeResourceId, int avatarId)
{
    return Table<CustomCostumeFaceResourceData>().FirstWhere([&](const CustomCostumeFaceResourceData& custom) {
        return custom.CostumeResourceId == costumeResourceId &&
               custom.CharacterId == UnitAvatar::AvatarIdToCharacterId(avatarId);
    });
}

} // namespace CostumeResource

namespace HairResource {

std::optional<HairResourceInfo> GetHairResourceNames(int hairId, int avatarId)
{
    const auto hair = HairOrDefault(hairId, avatarId);
    const auto resource = hair ? Table<HairResourceData>().FirstOrDefault(hair->HairResourceId) : nullptr;
    if (!resource)
        return std::nullopt;
    return HairResourceInfo{resource->HairResourceName, resource->FaceMaterialSettingName};
}

} // namespace HairResource

} // namespace Orvel
