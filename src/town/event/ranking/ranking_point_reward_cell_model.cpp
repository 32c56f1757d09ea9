/*
 * Turns one overall-point group of a ranking event into a reward row, joining the rewards whose
 * OverallPointId equals the group's Id to its threshold.
 */
#include "town/event/ranking/ranking_point_reward_cell_model.h"

#include "masterdata/events/ranking_event.h"

namespace Orvel {

GameEventRankingPointRewardCellModel::GameEventRankingPointRewardCellModel(
    const RaidRankingEventOverallPointData& group, int64_t totalPoint)
    : EventPointRewardCellModel(group.TotalPoint, totalPoint,
                                Table<RaidRankingEventOverallPointRewardData>().Where(
                                    &RaidRankingEventOverallPointRewardData::OverallPointId, group.Id))
{
}

} // namespace Orvel
