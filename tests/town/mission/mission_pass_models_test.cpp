/*
 * Builds the step models of one fixed campaign and checks their order, their flags and the rewards
 * that can be claimed. The campaign is parsed afresh from JSON on each call, so claims made in one
 * test do not reach another. A last test checks the width of a step's cell by plain numbers,
 * without a campaign.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "town/mission/mission_pass_models.h"

#include <gmock/gmock.h>

namespace Orvel::MissionPass {
namespace {

using testing::ElementsAre;

// Steps at 100, 200 and 300, given out of order; the campaign stands exactly at 200. The last step has no free reward.
MissionPassCampaign Campaign(bool isPurchased)
{
    MissionPassCampaign campaign;
    FromJsonOverwrite(R"({"total_point": 200, "received_reward_ids": [11], "is_purchased": )" +
                          std::string(isPurchased ? "true" : "false") + R"(, "steps": [
        {"step_id": 3, "total_point": 300, "rewards": [{"reward_id": 31, "step_id": 3, "is_premium_reward": true}]},
        {"step_id": 1, "total_point": 100, "rewards": [{"reward_id": 11, "step_id": 1},
                                                        {"reward_id": 12, "step_id": 1, "is_premium_reward": true}]},
        {"step_id": 2, "total_point": 200, "rewards": [{"reward_id": 22, "step_id": 2, "is_premium_reward": true},
                                                        {"reward_id": 21, "step_id": 2}]}]})",
                      campaign);
    return campaign;
}

TEST(MissionPassModels, StepsRunByTheirPointsAndThePremiumSideWaitsForThePass)
{
    const auto closed = BuildStepModels(Campaign(false));
    EXPECT_THAT(Select(closed, &MissionPassStepModel::StepId), ElementsAre(1, 2, 3));
    EXPECT_TRUE(closed[0].IsFirst && closed[2].IsLast);
    EXPECT_TRUE(closed[1].IsAchieved && closed[1].IsJustAchieved);
    EXPECT_FALSE(closed[2].IsAchieved);
    // 11 is already received, 12 and 22 are premium without the pass, and 31 belongs to the step
    // at 300, which is not achieved.
    EXPECT_THAT(ReceivableRewardIds(closed), ElementsAre(21));

    // Claim all keeps the step order, and within a step the order of its rewards.
    EXPECT_THAT(ReceivableRewardIds(BuildStepModels(Campaign(true))), ElementsAre(12, 22, 21));
}

TEST(MissionPassModels, AClaimMarksOnlyItsOwnReward)
{
    auto steps = BuildStepModels(Campaign(true));
    // 22 comes first among this step's rewards in the JSON, hence index 0 below. 99 is no reward
    // of the step and must change nothing.
    steps[1].Update(22);
    steps[1].Update(99);
    EXPECT_THAT(steps[1].ReceivableRewardIds(), ElementsAre(21));
    EXPECT_TRUE(steps[1].MissionPassRewardModels[0].IsReceived);
}

TEST(MissionPassModels, AStepWithoutPremiumRewardsIsAsWideAsTheMinimum)
{
    // From the second premium reward on, each adds 120 + 8 = 128 to the minimum: 240 + 128 = 368
    // for two and 240 + 256 = 496 for three.
    for (const auto& [premiums, width] : {std::pair{0, 240.0f}, {1, 240.0f}, {2, 368.0f}, {3, 496.0f}})
        EXPECT_EQ(StepCellWidth(240, 8, 120, premiums), width) << premiums << " premium rewards";
}

} // namespace
} // namespace Orvel::MissionPass
