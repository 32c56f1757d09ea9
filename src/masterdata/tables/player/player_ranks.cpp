/*
 * Registers the player rank tables and tells whether a feature is locked by comparing the player's
 * rank with its bonus row.
 */
#include "masterdata/tables/player/player_ranks.h"

#include "base/log.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(MaxFriendCount);
MASTER_TABLE(PlayerRank);
MASTER_TABLE(PlayerRankBonus);
MASTER_TABLE(PlayerRankUpCondition);

int GetTargetRank(PlayerRankBonusType type)
{
    if (const auto bonus = Table<PlayerRankBonusData>().FirstWhere(&PlayerRankBonusData::RankBonusType, type))
        return bonus->Rank;
    LogError("No data for PlayerRankBonusType {0}.", type);
    return 0;
}

bool IsLocked(PlayerRankBonusType type, int playerRank)
{
    // Reaching the target is enough: with a target of 10, rank 9 is locked and rank 10 is not.
    return playerRank < GetTargetRank(type);
}

} // namespace Orvel
