#pragma once

#include "common/widgets/items/point_reward_cell.h"
#include "masterdata/events/reward.h"
#include "masterdata/table.h"

namespace Orvel {

/// One rung of an event's ladder of rewards for points, judged against the player's total when it is made.
class EventPointRewardCellModel : public IPointRewardCellModel {
public:
    int Point() const override { return point; }
    std::vector<Ref<const IReward>> Rewards() const override { return rewards; }
    bool IsClearOrGet() const override { return isClearOrGet; }
    Ref<const IReward> FeatureReward() const override { return featureReward; }

protected:
    /// The featured reward is the first row with `IsFeatureReward`, if `RewardRow` has the column.
    template <class RewardRow>
    EventPointRewardCellModel(int point, int64_t totalPoint, const Rows<RewardRow>& rows)
        : point(point), isClearOrGet(totalPoint >= point)
    {
        for (const Row<RewardRow>& row : rows) {
            rewards.push_back(row);
            if constexpr (requires { row->IsFeatureReward; }) {
                if (!featureReward && row->IsFeatureReward)
                    featureReward = row;
            }
        }
    }

private:
    int point = 0;
    bool isClearOrGet = false;
    std::vector<Ref<const IReward>> rewards;
    Ref<const IReward> featureReward;
};

/// Highest first; rungs of equal points keep their order.
void SortByPointDescending(std::vector<Ref<const IPointRewardCellModel>>& models);

} // namespace Orvel
