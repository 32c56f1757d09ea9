#pragma once

#include "town/event/shared/event_point_reward_cell_model.h"

namespace Orvel {

struct AreaEventPointRewardGroupData;

/// An area event's reward for a total point.
class AreaEventPointRewardCellModel : public EventPointRewardCellModel {
public:
    AreaEventPointRewardCellModel(const AreaEventPointRewardGroupData& group, int64_t totalPoint);
};

} // namespace Orvel
