/*
 * Builds point reward models from an event's reward groups and sorts them into a ladder, each rung
 * judged against the given total.
 */
#include "town/event/area/area_event_point_reward_cell_model.h"

#include "base/containers/collections.h"
#include "masterdata/events/area_event.h"
#include "town/event/shared/game_event_utility.h"

namespace Orvel {

AreaEventPointRewardCellModel::AreaEventPointRewardCellModel(const AreaEventPointRewardGroupData& group,
                                                             int64_t totalPoint)
    : EventPointRewardCellModel(group.Point, totalPoint, group.Rewards())
{
}

std::vector<Ref<const IPointRewardCellModel>> AreaEventPointRewardLadder(int areaEventId, int64_t totalPoint)
{
    // The utility's order is not relied on; sorting by Point puts rungs of 300, 100, 200 at 100,
    // 200, 300.
    return OrderBy(GameEventUtility::AreaEventPointRewardCellModels(areaEventId, totalPoint),
                   [](const Ref<const IPointRewardCellModel>& model) { return model->Point(); });
}

} // namespace Orvel
