#include "town/event/area/area_event_point_reward_cell_model.h"

#include "masterdata/events/area_event.h"

namespace Orvel {

AreaEventPointRewardCellModel::AreaEventPointRewardCellModel(const AreaEventPointRewardGroupData& group,
                                                             int64_t totalPoint)
    : EventPointRewardCellModel(group.Point, totalPoint, group.Rewards())
{
}

} // namespace Orvel
