/*
 * Checks the models built for the login bonus screens: the days around today, the month's list,
 * the gauge of received counts, today's lottery rank and the list of campaigns. Records come from
 * short JSON texts and rows from the sample tables, some of which a test replaces. The clock is
 * held within the sample month, which picks the month's row and decides what counts as today or as
 * still running.
 */
#include "town/login_bonus/login_bonus_models.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "tests/support/api_test.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

#include <gmock/gmock.h>

namespace Orvel::LoginBonus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LoginBonusModels : public ApiTest {
protected:
    /// The sample's bonuses run around its day.
    const FixedTime time{"2030-06-05 12:00"};

    // Finds the row by the current time, so it relies on the fixed time above; the month it gives
    // has 30 days.
    static Row<MonthlyLoginBonusData> Month() { return MonthlyLoginBonusInPeriod(); }

    static std::vector<int> Days(const std::vector<Ref<LoginBonusRewardModel>>& models)
    {
        return Select(models, &LoginBonusRewardModel::Day);
    }
};

TEST_F(LoginBonusModels, TheDaysAroundTodayStopAtTheEndsOfTheMonth)
{
    // Today is the 10th. Day 8 is missing from the received days, so it can still be made up for,
    // while day 9 cannot.
    const auto record = FromJson<LoginBonusMonthlyLoginBonus>(R"({"target_day": 10, "received_days": [7, 9]})");
    const auto before = DaysBefore(*Month(), *record, 3);
    EXPECT_THAT(Days(before), ElementsAre(9, 8, 7)) << "yesterday first";
    EXPECT_TRUE(before[1]->CanCompensate);
    EXPECT_FALSE(before[0]->CanCompensate);

    record->target_day = 1;
    EXPECT_THAT(DaysBefore(*Month(), *record, 3), IsEmpty());
    EXPECT_THAT(Days(DaysAfter(*Month(), 28, 3)), ElementsAre(29, 30));
    EXPECT_THAT(DaysAfter(*Month(), 30, 3), IsEmpty());
    EXPECT_TRUE(DaysAfter(*Month(), 9, 2).front()->IsNextDay);
}

TEST_F(LoginBonusModels, TheListOffersOnlyMissedDaysBeforeToday)
{
    // Days 2 and 3 were missed. Day 4 is today and already received, and day 5 is still to come,
    // so neither is offered.
    const auto record = FromJson<LoginBonusMonthlyLoginBonus>(R"({"target_day": 4, "received_days": [1, 4]})");
    const auto models = MonthlyListModels(*Month(), record.Get());
    ASSERT_EQ(models.size(), 30u);
    EXPECT_THAT(Select(Take(models, 5), &MonthlyLoginBonusListModel::CanCompensate),
                ElementsAre(false, true, true, false, false));
    EXPECT_THAT(Select(Take(models, 5), &MonthlyLoginBonusListModel::IsReceived),
                ElementsAre(true, false, false, true, false));
    EXPECT_FALSE(Any(MonthlyListModels(*Month(), nullptr), &MonthlyLoginBonusListModel::CanCompensate));
}

TEST_F(LoginBonusModels, TheGaugeMarksEachCountOnceAndAMonthWithoutDaysFillsNothing)
{
    // Counts are measured against the 30 days of the month: 6 received fill 6 / 30 = 0.2, and the
    // marker for 15 stands at 0.5. Markers go by rising count, so row 2 comes before row 1, and
    // row 3 repeats a count already marked.
    LoadSampleMasterData(R"(
        [MonthlyLoginBonusReceivedCountReward]
        Id | MonthlyLoginBonusId | ReceivedCount | ItemType        | ItemId | ItemQuantity
        1  | 1                   | 15            | consumable_item | 10     | 1
        2  | 1                   | 6             | consumable_item | 10     | 1
        3  | 1                   | 15            | consumable_item | 11     | 1)");
    const CountGauge gauge = CountGaugeOf(*Month(), 6);
    EXPECT_FLOAT_EQ(gauge.Fill, 0.2f);
    ASSERT_EQ(gauge.Markers.size(), 2u);
    EXPECT_EQ(gauge.Markers[0].first->Id, 2);
    EXPECT_EQ(gauge.Markers[1].first->Id, 1) << "the first row of a count stands for it";
    EXPECT_FLOAT_EQ(gauge.Markers[1].second, 0.5f);

    // A header without rows leaves the month with no days, and the share of a count must come out
    // as 0 instead of a division by zero.
    LoadSampleMasterData(R"(
        [MonthlyLoginBonusDailyReward]
        Id | MonthlyLoginBonusId | Day | ItemType | ItemId | ItemQuantity)");
    const CountGauge empty = CountGaugeOf(*Month(), 6);
    EXPECT_EQ(empty.Fill, 0);
    EXPECT_EQ(empty.Markers[0].second, 0);
}

TEST_F(LoginBonusModels, ADrawOfNoRankOfTheBonusOrNoDrawShowsNoRank)
{
    // The first draw is always yesterday's and the second today's, so only the group passed in can
    // decide today's rank and rewards.
    const auto drawn = [](int group) {
        return FromJson<LoginBonusLotteryLoginBonus>(fmt::format(
            R"({{"lottery_login_bonus_id": 1, "received_rewards": [
                {{"lottery_login_bonus_reward_group_id": 1, "received_at": "2030-06-04T12:00:00+09:00"}},
                {{"lottery_login_bonus_reward_group_id": {}, "received_at": "2030-06-05T10:00:00+09:00"}}]}})",
            group));
    };
    const LotteryLoginBonusModel today(*drawn(3));
    EXPECT_EQ(today.TodayLotteryRankIndex, 2);
    ASSERT_EQ(today.TodayReceivedRewards.size(), 1u);
    EXPECT_EQ(today.TodayReceivedRewards[0]->ItemQuantity, 100);

    // Group 9 now exists but belongs to bonus 2, so a draw of it finds no rank in bonus 1 and the
    // index is -1.
    LoadSampleMasterData(R"(
        [LotteryLoginBonusRewardGroup]
        Id | LotteryLoginBonusId | Rank | Order
        1  | 1                   | 1    | 1
        9  | 2                   | 1    | 1)");
    const LotteryLoginBonusModel elsewhere(*drawn(9));
    EXPECT_EQ(elsewhere.TodayLotteryRankIndex, -1);
    const LotteryLoginBonusModel none(*FromJson<LoginBonusLotteryLoginBonus>(R"({"lottery_login_bonus_id": 1})"));
    EXPECT_EQ(none.TodayLotteryRankIndex, -1);
    EXPECT_THAT(none.TodayReceivedRewards, IsEmpty());
}

TEST_F(LoginBonusModels, TheCampaignListKeepsKindsInOrderAndOnlyWhatRunsNow)
{
    // Ended is dropped in spite of its priority of 9. First leads with 5, and of the two with
    // priority 1 the one that ends sooner comes first.
    LoadSampleMasterData(R"(
        [CampaignLoginBonus]
        Id | Name  | StartAt             | EndAt               | Priority | LoginBonusType
        1  | Late  | 2020-01-01 00:00:00 | 2099-12-31 23:59:59 | 1        | normal
        2  | Soon  | 2020-01-01 00:00:00 | 2031-01-01 00:00:00 | 1        | normal
        3  | Ended | 2020-01-01 00:00:00 | 2021-01-01 00:00:00 | 9        | normal
        4  | First | 2020-01-01 00:00:00 | 2031-01-01 00:00:00 | 5        | normal)");
    // The document must be in place before the sign-in that reads it.
    samplePlayer.SetDocument("shared/signin/shop", JsonValue::Parse(R"({
        "beginner_login_bonus": [{"beginner_login_bonus_id": 1}],
        "lottery_login_bonus": [{"lottery_login_bonus_id": 1}],
        "campaign_login_bonus": [{"campaign_login_bonus_id": 1}, {"campaign_login_bonus_id": 2},
                                 {"campaign_login_bonus_id": 3}, {"campaign_login_bonus_id": 4}]})"));
    SignInSamplePlayer();
    const auto names = Select(CampaignListModels(*EntityRepository::Get<LoginBonusEntity>()),
                              [](const auto& model) { return model->LoginBonus()->GetName(); });
    EXPECT_THAT(names, ElementsAre("Welcome Week", "Daily Fortune", "First", "Soon", "Late"));
}

} // namespace
} // namespace Orvel::LoginBonus
