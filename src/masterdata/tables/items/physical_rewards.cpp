/*
 * Registers the ranking and lottery prize tables, whose rows carry their accessors inline.
 */
#include "masterdata/tables/items/physical_rewards.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(BestCharacterRankingPhysicalReward);
MASTER_TABLE(LotteryPhysicalReward);
MASTER_TABLE(OverallRankingPhysicalReward);

} // namespace Orvel
