/*
 * Turns a costume or hair style id into the resource names for an avatar. A costume goes through
 * its CostumeResource to the relation that row points to, and a custom face row may then add names
 * for one member; a hair style goes from Hair to HairResource. When the first lookup finds no row,
 * the two info functions try the avatar's default once, and they return nullopt if the chain still
 * breaks.
 */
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

// The default goes through ResourceOf rather than back through this function, so a default that
// has no row either ends in null and a second log line, not in endless recursion.
Row<CostumeResourceData> ResourceOrDefault(int costumeId, int avatarId)
{
    if (const auto resource = ResourceOf(costumeId))
        return resource;
    LogError("No such CostumeResource; the default costumeId of avatarId {0} is used. costumeId: {1}", avatarId,
             costumeId);

    const int defaultId = UnitAvatar::GetDefaultCostumeId(avatarId);
    const auto resource = ResourceOf(defaultId);
    if (!resource)
        LogError("The default costumeId of avatarId {0} was used, but there is no such CostumeResource. costumeId: {1}",
                 avatarId, defaultId);
    return resource;
}

Row<CostumeResourceRelationData> RelationOf(const CostumeResourceData& resource)
{
    const auto relation = Table<CostumeResourceRelationData>().FirstOrDefault(resource.CostumeResourceRelationId);
    if (!relation)
        LogError("No such CostumeResourceRelation. costumeResourceRelationId: {0}", resource.CostumeResourceRelationId);
    return relation;
}

// Only a missing Hair row brings in the default. A row whose HairResourceId leads nowhere is still
// returned, and GetHairResourceNames then gives nullopt.
Row<HairData> HairOrDefault(int hairId, int avatarId)
{
    if (const auto hair = Table<HairData>().FirstOrDefault(hairId))
        return hair;
    LogError("No such Hair; the default hairId of avatarId {0} is used. hairId: {1}", avatarId, hairId);

    const int defaultId = UnitAvatar::GetDefaultHairId(avatarId);
    const auto hair = Table<HairData>().FirstOrDefault(defaultId);
    if (!hair)
        LogError("The default hairId of avatarId {0} was used, but there is no such Hair. hairId: {1}", avatarId,
                 defaultId);
    return hair;
}

} // namespace

namespace CostumeResource {

std::optional<CostumeResourceInfo> GetCostumeResourceInfo(int costumeId, int avatarId)
{
    const auto resource = ResourceOrDefault(costumeId, avatarId);
    // RelationOf takes a reference, so the resource has to be tested before it is dereferenced.
    // Either failure leaves relation null for the single check below.
    const auto relation = resource ? RelationOf(*resource) : nullptr;
    if (!relation)
        return std::nullopt;

    CostumeResourceInfo info{relation->CostumeResourceName, relation->MaterialSettingName};
    // Keyed by resource->Id, not by costumeId, because the resource may be the default costume's.
    // If costume 7 has no row and the default is 3, the face looked up is the one that goes with
    // costume 3.
    if (const auto custom = GetCustomCostume(resource->Id, avatarId)) {
        info.FaceResourceName = custom->FaceResourceName;
        // Copied even when empty: an empty string means that a custom face exists but she keeps
        // her hair style, while nullopt means that there is no custom face at all.
        info.CustomHairResourceName = custom->HairResourceName;
    }
    return info;
}

// Without an avatar id there is no default to turn to, so an unknown costume gives null.
Row<CostumeResourceRelationData> GetCostumeResourceRelationData(int costumeId)
{
    if (const auto resource = ResourceOf(costumeId))
        return RelationOf(*resource);
    LogError("No such CostumeResource. costumeId: {0}", costumeId);
    return nullptr;
}

Row<CustomCostumeFaceResourceData> GetCustomCostume(int costumeResourceId, int avatarId)
{
    return Table<CustomCostumeFaceResourceData>().FirstWhere([&](const CustomCostumeFaceResourceData& custom) {
        // Rows are stored per member, so avatars that map to the same character share one custom
        // face.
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
