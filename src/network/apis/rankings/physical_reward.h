#pragma once

#include "masterdata/tables/items/physical_rewards.h"
#include "network/api.h"

namespace Orvel {

/// The real prizes that the player has won in a ranking event.
struct PhysicalRewardPlayerPhysicalReward {
    std::vector<int> best_character_ranking_physical_reward_ids;
    std::vector<int> lottery_physical_reward_ids;
    std::vector<int> overall_ranking_physical_reward_ids;
    int ranking_event_id = 0;
    /// What the player quotes on the web page for claiming them.
    std::string unique_id;
    FIELDS(best_character_ranking_physical_reward_ids, lottery_physical_reward_ids, overall_ranking_physical_reward_ids,
           ranking_event_id, unique_id)

    /// An entry for each id, empty where that has no row.
    Rows<OverallRankingPhysicalRewardData> OverallRankingPhysicalRewards;
    Rows<BestCharacterRankingPhysicalRewardData> BestCharacterRankingPhysicalRewards;
    Rows<LotteryPhysicalRewardData> LotteryPhysicalRewards;

    void OnAfterDeserialize();
};

struct PhysicalRewardTopResponse : ApiResponse {
    Ref<PhysicalRewardPlayerPhysicalReward> physical_reward;
    FIELDS(physical_reward)
};

struct PhysicalRewardTopRequest : ApiRequest<PhysicalRewardTopResponse> {
    static constexpr std::string_view Path = "/api/physical_reward/top";
    int ranking_event_id = 0;
    FIELDS(ranking_event_id)
};

} // namespace Orvel
