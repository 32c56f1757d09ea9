/*
 * Describes three calls about stage awards: list the milestones, fetch the top players of one
 * milestone, and receive the rewards of several. Each request type is tied to its response through
 * ApiRequest and holds its own path. A milestone is named by its order together with the ranking
 * type, so both have to go along when details or rewards are asked for.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rankings/stage_awards_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

struct StageAwardsRankingResponse : ApiResponse {
    std::vector<Ref<StageAwardsStageAwards>> stage_awards;
    FIELDS(stage_awards)
};

/// In each of these requests, `ranking_type` is 1 for the boss stages and 2 for the lesson stages.
struct StageAwardsRankingRequest : ApiRequest<StageAwardsRankingResponse> {
    static constexpr std::string_view Path = "/api/stage_awards/ranking";
    int ranking_type = 0;
    FIELDS(ranking_type)
};

struct StageAwardsDetailsResponse : ApiResponse {
    std::vector<Ref<StageAwardsPlayerRanking>> all_top_players;
    std::vector<Ref<StageAwardsPlayerRanking>> world_group_top_players;
    FIELDS(all_top_players, world_group_top_players)
};

struct StageAwardsDetailsRequest : ApiRequest<StageAwardsDetailsResponse> {
    static constexpr std::string_view Path = "/api/stage_awards/details";
    int order = 0;
    int ranking_type = 0;
    FIELDS(order, ranking_type)
};

// The answer does not repeat the orders that were received, so code that sets is_received on a
// StageAwardsStageAwards has to take them from the request.
struct StageAwardsReceiveRewardResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, updated_items)

    void OnAfterDeserialize() override;
};

struct StageAwardsReceiveRewardRequest : ApiRequest<StageAwardsReceiveRewardResponse> {
    static constexpr std::string_view Path = "/api/stage_awards/receive_reward";
    // Takes a list, where the details request takes a single order; all of them fall under the one
    // ranking_type.
    std::vector<int> orders;
    int ranking_type = 0;
    FIELDS(orders, ranking_type)
};

} // namespace Orvel
