/*
 * Turns the guild records' level, gift id and date texts into table rows and times. The level
 * numbers fall back on GuildLevel, which logs a level that has no row.
 */
#include "network/apis/guild/guild_records.h"

#include "base/log.h"
#include "masterdata/guild/guild.h"
#include "network/api.h"

namespace Orvel {

Row<GuildLevelData> GuildGuildInfo::GuildLevel() const
{
    const auto row = Table<GuildLevelData>().FirstWhere(&GuildLevelData::Level, level);
    if (!row)
        LogError("{} has no level {}", GuildLevelData::TableName, level);
    return row;
}

int GuildGuildInfo::MaxMemberNumber() const
{
    const auto row = GuildLevel();
    return row ? row->MaxMemberNumber : 0;
}

int GuildGuildInfo::NextNeededExp() const
{
    // At level 5 this looks for level 6. A miss is normal at the top level, so it is not logged
    // here; GuildLevel then supplies the current row.
    auto row = Table<GuildLevelData>().FirstWhere(&GuildLevelData::Level, level + 1);
    if (!row)
        row = GuildLevel();
    return row ? row->TotalNeededExp() : 0;
}

void GuildGuildMemberDetail::OnAfterDeserialize()
{
    lastLoginAt = ServerDateOrDefault(last_loggedin_at);
}

void GuildGuildGift::OnAfterDeserialize()
{
    ExpireAt = ServerDateOrDefault(guild_gift_expire_at);
}

Row<GuildGiftData> GuildGuildGift::Gift() const
{
    return Table<GuildGiftData>().FirstOrDefaultWithErrorLog(gift_id);
}

} // namespace Orvel
