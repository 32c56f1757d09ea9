/*
 * Turns the id lists of a physical reward record into lists of master data rows, and registers the
 * request whose answer carries that record.
 */
#include "network/apis/rankings/physical_reward.h"

#include "base/containers/collections.h"
#include "network/endpoint.h"

namespace Orvel {
namespace {

template <class Reward>
Rows<Reward> RowsOf(const std::vector<int>& ids)
{
    // Select keeps the order, so positions match: ids 4 and 9, with no row for 9, give two
    // entries, and the miss is logged.
    return Select(ids, [](int id) { return Table<Reward>().FirstOrDefaultWithErrorLog(id); });
}

} // namespace

REGISTER_ENDPOINT(PhysicalRewardTopRequest);

void PhysicalRewardPlayerPhysicalReward::OnAfterDeserialize()
{
    OverallRankingPhysicalRewards = RowsOf<OverallRankingPhysicalRewardData>(overall_ranking_physical_reward_ids);
    BestCharacterRankingPhysicalRewards =
        RowsOf<BestCharacterRankingPhysicalRewardData>(best_character_ranking_physical_reward_ids);
    LotteryPhysicalRewards = RowsOf<LotteryPhysicalRewardData>(lottery_physical_reward_ids);
}

} // namespace Orvel
