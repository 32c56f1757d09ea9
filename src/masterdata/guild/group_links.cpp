/*
 * Registers the group links tables and connects boards with cards. Frames are the join between
 * them: each holds one board id and one card id, and both Cards and GroupLinks go through the
 * frames to reach the other side. Boards and cards that haven't started are filtered out on the
 * way, while Frames itself returns every place.
 */
#include "masterdata/guild/group_links.h"

#include "base/containers/collections.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/guild/row_in_force.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"

namespace Orvel {

MASTER_TABLE(GroupLinksFrame);
MASTER_TABLE(GroupLinksSkillMapping);
MASTER_TABLE(GroupLinks);
MASTER_TABLE(GroupLinksCardLevel);
MASTER_TABLE(GroupLinksCard);
MASTER_TABLE(GroupLinksDonationLimitSetting);
MASTER_TABLE(GroupLinksDonationReward);

Row<GroupLinksCardData> GroupLinksFrameData::Card() const
{
    // The start is tested within the search, so a card that exists but hasn't started counts as
    // not found.
    return card.Get([&] {
        return Table<GroupLinksCardData>().FirstWhere(
            [&](const auto& row) { return row.Id == GroupLinksCardId && row.IsValid(); });
    });
}

std::string GroupLinksSkillMappingData::SkillDescriptionLong() const
{
    // A missing skill gives an empty description.
    const auto mapped = skill.Lookup(MemoriaSkillId);
    return mapped ? mapped->DescriptionLong : "";
}

bool GroupLinksData::IsValid() const
{
    // Only the start is tested: boards have no end.
    return ServerDateTime::IsValidStartAt(StartAt);
}

Rows<GroupLinksSkillMappingData> GroupLinksData::SkillMappings() const
{
    return skillMappings.Where(&GroupLinksSkillMappingData::GroupLinksId, Id);
}

Rows<GroupLinksFrameData> GroupLinksData::Frames() const
{
    return frames.Where(&GroupLinksFrameData::GroupLinksId, Id);
}

Rows<GroupLinksCardData> GroupLinksData::Cards() const
{
    // Filters the card table instead of following each frame, so a card with two places on the
    // board still comes once.
    const auto places = Frames();
    return Table<GroupLinksCardData>().Where([&](const auto& card) {
        return AnyEquals(places, &GroupLinksFrameData::GroupLinksCardId, card.Id) && card.IsValid();
    });
}

bool GroupLinksCardData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

Rows<GroupLinksFrameData> GroupLinksCardData::Frames() const
{
    return frames.Where(&GroupLinksFrameData::GroupLinksCardId, Id);
}

Rows<GroupLinksCardLevelData> GroupLinksCardData::Levels() const
{
    using Step = GroupLinksCardLevelData;
    // Levels belong to a rarity, not to a card, so all cards of one rarity get the same steps.
    // They are sorted here, so callers needn't rely on the sheet's order.
    return levels.Get([&] { return OrderBy(Table<Step>().Where(&Step::Rarity, Rarity), &Step::Level); });
}

Rows<GroupLinksData> GroupLinksCardData::GroupLinks() const
{
    // The reverse of Cards: a board with several places for this card is listed once.
    const auto places = Frames();
    return Table<GroupLinksData>().Where([&](const auto& board) {
        return AnyEquals(places, &GroupLinksFrameData::GroupLinksId, board.Id) && board.IsValid();
    });
}

Row<PhotoData> GroupLinksCardData::Photo() const
{
    return photo.Lookup(PhotoId);
}

Row<CharacterData> GroupLinksCardData::Character() const
{
    return character.Lookup(CharacterId);
}

std::string GroupLinksCardData::FragmentName() const
{
    // The wording comes from the localization text, with the card's name put in.
    return LocalizationText::Format("group_links_fragment_name", BrowseName());
}

Row<GroupLinksDonationLimitSettingData> GetActive(const Rows<GroupLinksDonationLimitSettingData>& rows)
{
    return RowInForce(rows);
}

} // namespace Orvel
