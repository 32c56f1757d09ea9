#pragma once

#include "town/event/shared/event_point_reward_cell_model.h"

namespace Orvel {

struct RaidEncoreEventTotalPointData;

/// An encore event's reward for a total point.
class EncoreEventPointRewardCellModel : public EventPointRewardCellModel {
public:
    EncoreEventPointRewardCellModel(const RaidEncoreEventTotalPointData& row, int64_t totalPoint);
};

} // namespace Orvel
