/*
 * Builds one rung of the total-point ladder by giving the shared base the row's points, the total
 * to compare and the reward rows whose `TotalPointId` matches the row.
 */
#include "town/event/encore/encore_event_point_reward_cell_model.h"

#include "masterdata/events/encore_event.h"

namespace Orvel {

EncoreEventPointRewardCellModel::EncoreEventPointRewardCellModel(const RaidEncoreEventTotalPointData& row,
                                                                 int64_t totalPoint)
    : EventPointRewardCellModel(row.TotalPoint, totalPoint,
                                Table<RaidEncoreEventTotalPointRewardData>().Where(
                                    &RaidEncoreEventTotalPointRewardData::TotalPointId, row.Id))
{
}

} // namespace Orvel
