/*
 * Registers the profile tables and resolves what their rows refer to. An icon leads through its
 * avatar to a unit and from there to the member, while a frame gives either its own picture or one
 * chosen by member. Release checks compare the start with the server's time.
 */
#include "masterdata/tables/player/profile.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/avatar.h"

namespace Orvel {

MASTER_TABLE(ProfileEmblem);
MASTER_TABLE(ProfileFrame);
MASTER_TABLE(ProfileFrameResourceRelationCharacter);
MASTER_TABLE(ProfileIcon);
MASTER_TABLE(ProfileIconFrame);

bool ProfileEmblemData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

Row<IAvatar> ProfileIconData::Avatar() const
{
    // The same `ReferenceId` can occur in both avatar tables, so the icon type has to choose the
    // table first.
    switch (IconType) {
    case ProfileIconType::main_unit_avatar: return Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(ReferenceId);
    case ProfileIconType::sub_unit_avatar: return Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(ReferenceId);
    default: return nullptr;
    }
}

Row<CharacterData> ProfileIconData::CharacterData() const
{
    return character.Get([&] {
        // Each link may be missing, so a null avatar or unit ends the chain with no member.
        const auto avatar = Avatar();
        const auto unit = avatar ? avatar->GetWearableUnit() : nullptr;
        return unit ? unit->GetCharacter() : nullptr;
    });
}

std::string ProfileIconData::Name() const
{
    // Without a battle unit avatar, as for the type `other`, the name is empty.
    const auto avatar = Avatar().As<const IBattleUnitAvatar>();
    return avatar ? avatar->GetTitle() + avatar->GetName() : "";
}

bool ProfileFrameData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

Rows<ProfileFrameResourceRelationCharacterData> ProfileFrameData::RelationFrameResources() const
{
    if (!IsRelationCharacter)
        return {};
    return relationFrameResources.Where(&ProfileFrameResourceRelationCharacterData::ProfileFrameId, Id);
}

std::optional<std::string> ProfileFrameData::GetResourceId(int characterId) const
{
    // A shared frame ignores `characterId` and gives its own picture even for a member without a
    // row.
    if (!IsRelationCharacter)
        return ResourceId;
    const auto picture =
        FindEquals(RelationFrameResources(), &ProfileFrameResourceRelationCharacterData::CharacterId, characterId);
    return picture ? std::optional(picture->ResourceId) : std::nullopt;
}

} // namespace Orvel
