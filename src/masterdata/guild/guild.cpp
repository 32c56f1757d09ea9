/*
 * Registers the guild tables and gives their rows the answers that take a conversion, the server's
 * clock or another table.
 */
#include "masterdata/guild/guild.h"

#include "core/system/server_date_time.h"
#include "masterdata/item_rules.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/character.h"

namespace Orvel {

MASTER_TABLE(GuildGiftItem);
MASTER_TABLE(GuildGift);
MASTER_TABLE(GuildIcon);
MASTER_TABLE(GuildLevel);
MASTER_TABLE(GuildTourMessage);
MASTER_TABLE(GuildHuntDamage);
MASTER_TABLE(GuildHuntReward);
MASTER_TABLE(GuildHuntTreasureBox);

std::optional<std::string> GuildGiftItemData::Name() const
{
    return ToName(ItemType, ItemId);
}

bool GuildGiftData::HasEndAt() const
{
    return !DateTimeUtils::IsDefault(EndAt);
}

bool GuildGiftData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

Rows<GuildGiftItemData> GuildGiftData::Items() const
{
    return Table<GuildGiftItemData>().Where(&GuildGiftItemData::GuildGiftId, Id);
}

Row<CharacterData> GuildIconData::Character() const
{
    return character.Lookup(CharacterId);
}

int GuildLevelData::TotalNeededExp() const
{
    int total = 0;
    // Picks the rows by level and not by position, so the table need not be sorted. With steps of
    // 0, 100 and 250 for levels 1 to 3, level 2 totals 100 and level 3 totals 350.
    for (const GuildLevelData& row : Table<GuildLevelData>()) {
        if (row.Level <= Level)
            total += row.ExpNeededFromPrevLevel;
    }
    return total;
}

} // namespace Orvel
