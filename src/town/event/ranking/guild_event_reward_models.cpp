/*
 * Builds a guild event's reward rows from master data, passing each row's threshold, current total
 * and rewards to the shared base model.
 */
#include "town/event/ranking/guild_event_reward_models.h"

#include "masterdata/events/guild_event.h"

namespace Orvel {

GameEventGuildEventRewardCellModel::GameEventGuildEventRewardCellModel(const RaidGuildEventRewardGroupData& group,
                                                                       int64_t totalGuildPoint)
    : EventPointRewardCellModel(
          group.Borderline, totalGuildPoint,
          Table<RaidGuildEventRewardDetailData>().Where(&RaidGuildEventRewardDetailData::RewardGroupId, group.Id))
{
}

// A total of -1 stays below the threshold of 0.
GameEventGuildEventRankingRewardCellModel::GameEventGuildEventRankingRewardCellModel(
    const RaidGuildEventRankingRewardRangeData& range)
    : EventPointRewardCellModel(0, -1, range.Rewards()), FromRank(range.FromRanking), ToRank(range.ToRanking)
{
}

} // namespace Orvel
