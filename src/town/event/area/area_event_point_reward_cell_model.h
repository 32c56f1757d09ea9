#pragma once

#include "town/event/shared/event_point_reward_cell_model.h"

namespace Orvel {

struct AreaEventPointRewardGroupData;

/// An area event's reward for a total point.
class AreaEventPointRewardCellModel : public EventPointRewardCellModel {
public:
    AreaEventPointRewardCellModel(const AreaEventPointRewardGroupData& group, int64_t totalPoint);
};

/// The event's rungs judged at that total, lowest point first (rungs of one point keep the table's order): the order
/// in which the next reward is looked for.
std::vector<Ref<const IPointRewardCellModel>> AreaEventPointRewardLadder(int areaEventId, int64_t totalPoint);

} // namespace Orvel
