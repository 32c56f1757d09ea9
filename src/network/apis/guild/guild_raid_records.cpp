/*
 * Turns the raid records' attacked_at texts into AttackedAt times, with a default for unreadable
 * text.
 */
#include "network/apis/guild/guild_raid_records.h"

#include "network/api.h"

namespace Orvel {

void GuildRaidDamageLog::OnAfterDeserialize()
{
    AttackedAt = ServerDateOrDefault(attacked_at);
}

void GuildRaidDailyMaxDamageRanking::OnAfterDeserialize()
{
    AttackedAt = ServerDateOrDefault(attacked_at);
}

} // namespace Orvel
