/*
 * Parses daily charge bonus campaigns from JSON literals and checks their rules on the records
 * alone, with no server or entity repository. The plain campaign takes its amount from the flags
 * of its steps, the extended one from the day's gained coins and a table of levels. The tests
 * change the parsed campaign in place, so the later expectations depend on the lines above them.
 */
#include "base/json/json.h"
#include "network/apis/rewards/charge_records.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

TEST(DailyChargeBonus, ShowsTheRequirementOfTodaysStep)
{
    // The steps are listed out of order, so a lookup by position would give wrong amounts.
    const auto campaign = FromJson<DailyChargeBonusCampaign>(R"({"steps": [
        {"step_id": 4, "day": 4, "required_paid_coin": 400}, {"step_id": 3, "day": 3, "required_paid_coin": 300},
        {"step_id": 2, "day": 2, "required_paid_coin": 200, "is_achieved": true},
        {"step_id": 1, "day": 1, "required_paid_coin": 100, "is_achieved": true, "is_reward_received": true}]})");
    EXPECT_EQ(campaign->RequirePaidCoinToday(), 300);
    // Steps 1 and 2 are achieved, so step 3 was next at 300. Once today's step counts as achieved,
    // the last achieved one is shown: step 2 at 200.
    campaign->is_achieved_today = true;
    EXPECT_EQ(campaign->RequirePaidCoinToday(), 200);

    EXPECT_FALSE(campaign->IsAllReceived());
    // Step 2 was the one achieved and not received. Steps 3 and 4 are not achieved, so they do not
    // hold back IsAllReceived.
    campaign->ReceivedReward({2});
    EXPECT_TRUE(campaign->IsAllReceived());
    EXPECT_EQ(DailyChargeBonusCampaign().RequirePaidCoinToday(), 0);
}

TEST(DailyChargeBonus, TheExtendedCampaignClimbsItsLevelsUntilTheLastDaysHighest)
{
    const auto campaign = FromJson<DailyChargeBonusExCampaign>(R"({"current_step_day": 2, "gained_paid_coin_today": 100,
        "required_paid_coins": [{"reward_index": 3, "required_paid_coin": 600}, {"reward_index": 2, "required_paid_coin": 300},
                                {"reward_index": 1, "required_paid_coin": 100}, {"reward_index": 0, "required_paid_coin": 5}],
        "steps": [{"day": 1, "reward_groups": [{"reward_group_id": 11, "reward_index": 1, "is_achieved": true}]},
                  {"day": 2, "reward_groups": [{"reward_index": 3}, {"reward_index": 2},
                                               {"reward_group_id": 21, "reward_index": 1, "is_achieved": true}]}]})");
    // The 100 coins gained today meet level 1 exactly, so the next amount above them is 300.
    EXPECT_EQ(campaign->RequirePaidCoinToday(), 300);
    // Index 0 gives 0 although the table has a row of 5 for it.
    EXPECT_EQ(campaign->GetRequirePaidCoinByRewardIndex(0), 0);
    EXPECT_THAT(campaign->CanReceiveRewardGroupIds(), testing::ElementsAre(11, 21));
    campaign->UpdateReceivedReward({11, 21});
    EXPECT_TRUE(campaign->IsAllReceived());

    EXPECT_FALSE(campaign->IsEndCampaignStep());
    // The end needs both the highest day and the highest amount: 600 coins on day 2 are enough,
    // the same 600 on day 1 are not.
    campaign->gained_paid_coin_today = 600;
    EXPECT_TRUE(campaign->IsEndCampaignStep());
    campaign->current_step_day = 1;
    EXPECT_FALSE(campaign->IsEndCampaignStep());
    EXPECT_EQ(campaign->RequirePaidCoinToday(), 600);

    EXPECT_EQ(DailyChargeBonusExCampaign().RequirePaidCoinToday(), 0);
}

} // namespace
} // namespace Orvel
