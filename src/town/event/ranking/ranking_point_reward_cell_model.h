#pragma once

#include "town/event/shared/event_point_reward_cell_model.h"

namespace Orvel {

struct RaidRankingEventOverallPointData;

/// A ranking event's reward for an overall point.
class GameEventRankingPointRewardCellModel : public EventPointRewardCellModel {
public:
    GameEventRankingPointRewardCellModel(const RaidRankingEventOverallPointData& group, int64_t totalPoint);
};

} // namespace Orvel
