/*
 * Parses the dates of the shared arena records and decides whether an attack moved the player.
 */
#include "network/apis/pvp/pvp_records.h"

#include "network/api.h"

namespace Orvel {

void ArenaHistoryRecord::OnAfterDeserialize()
{
    startedAt = ServerDateOrDefault(started_at);
}

void ArenaDeckRecord::OnAfterDeserialize()
{
    LastSyncAt = ServerDateOrDefault(last_sync_at);
}

bool PvpRankingChange::IsChangeRanking() const
{
    // A new type is a change whatever the numbers say. Within ranked, 50 to 40 is one and 50 to 50
    // is not.
    if (BeforeRankingType() != AfterRankingType())
        return true;
    return BeforeRankingType() == PvpRankingType::ranked && before_attacker_ranking != after_attacker_ranking;
}

} // namespace Orvel
