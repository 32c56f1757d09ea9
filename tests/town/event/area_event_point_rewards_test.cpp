/*
 * Checks the ladder of point rewards of an area event and the model that finds the next reward on
 * it. The tables are loaded from text, the ladder is built for one event and a point total, and
 * the same total is then given to the model, which reports the next rung, the points still missing
 * and the fill of the gauge.
 */
#include "masterdata/events/reward.h"
#include "tests/support/master_data.h"
#include "town/event/area/area_event_point_reward_cell_model.h"
#include "town/event/results/game_event_result_rewards.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// Event 7's rungs are out of order in the table; its rung of 300 features its second reward. Event 8 has none.
constexpr std::string_view Ladders = R"(
[AreaEventPointRewardGroup]
Id | AreaEventId | Point
1  | 7           | 600
2  | 7           | 100
3  | 7           | 300
4  | 9           | 50
[AreaEventPointReward]
Id | PointRewardGroupId | ItemType        | ItemId | ItemQuantity | IsFeatureReward
1  | 1                  | coin            | 0      | 60           | true
2  | 2                  | coin            | 0      | 10           | true
3  | 3                  | coin            | 0      | 30           | false
4  | 3                  | consumable_item | 10     | 3            | true
5  | 4                  | money           | 0      | 500          | true
)";

std::vector<int> PointsOfLadder(const GameEventPointRewardModels& ladder)
{
    std::vector<int> points;
    for (const auto& rung : ladder)
        points.push_back(rung->Point());
    return points;
}

TEST(AreaPointRewards, TheNextRungIsTheLowestNotReachedWhateverTheTablesOrder)
{
    LoadMasterData(Ladders);
    // The rung of 50 belongs to event 9 and must not appear here.
    EXPECT_EQ(PointsOfLadder(AreaEventPointRewardLadder(7, 0)), (std::vector{100, 300, 600}));

    const struct {
        int64_t total;
        int next;
        int64_t rest;
        // The gauge runs from the rung below to the next one: at 150 it is (150 - 100) / (300 -
        // 100) = 0.25. Below the first rung it starts from 0, and on a rung it starts over at 0.
        float fill;
    } cases[] = {
        // Read in the table's order, 600 would come next from 150.
        {150, 300, 150, 0.25f},
        // A total equal to a rung has reached it.
        {300, 600, 300, 0},
        {0, 100, 100, 0},
    };
    for (const auto& [total, next, rest, fill] : cases) {
        const GameEventNextRewardModel model(AreaEventPointRewardLadder(7, total), total);
        ASSERT_TRUE(model.NextReward()) << total;
        EXPECT_EQ(model.NextReward()->Point(), next) << total;
        EXPECT_EQ(model.NextRestRequiredPoint(), rest) << total;
        EXPECT_FLOAT_EQ(model.NextRewardFillAmount(), fill) << total;
    }

    // The rung of 300 carries coins first and item 10 second, so the featured reward has to be
    // found by its flag and not by its place.
    const GameEventNextRewardModel next(AreaEventPointRewardLadder(7, 150), 150);
    ASSERT_EQ(next.NextReward()->Rewards().size(), 2u);
    EXPECT_EQ(next.NextReward()->FeatureReward()->GetItemId(), 10);

    // With the top rung reached there is no next reward, and an empty ladder gives the same
    // answer.
    EXPECT_TRUE(GameEventNextRewardModel(AreaEventPointRewardLadder(7, 600), 600).IsGetAll());
    EXPECT_TRUE(GameEventNextRewardModel(AreaEventPointRewardLadder(8, 10), 10).IsGetAll()) << "an event without rungs";
}

} // namespace
} // namespace Orvel
