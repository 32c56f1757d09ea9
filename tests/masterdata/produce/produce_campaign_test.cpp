/*
 * Checks which campaign applies at a given moment. A weekday row holds a mask of days, matched
 * against a game day that starts at five, while ToWeekdayData picks a weekday set by its period
 * and then the row for the bonus type. FixedTime sets the clock that these checks read.
 */
#include "masterdata/produce/produce_campaign.h"

#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(ProduceCampaign, EachDayFromMondayHasTheNextBit)
{
    // 2024-04-01 is a Monday, and six o'clock is past the change of day, so the loop starts at bit
    // 1 and reaches Sunday at 64.
    FixedTime time("2024-04-01 06:00", TimeSpan::Zero());

    for (int bit = 1; bit <= 64; bit *= 2) {
        EXPECT_TRUE(ProduceCampaignWeekdayData{.DayOfWeek = bit}.IsMatchDayOfWeek()) << bit;
        // 127 has all seven bits set, so 127 - bit is every day but this one.
        EXPECT_FALSE(ProduceCampaignWeekdayData{.DayOfWeek = 127 - bit}.IsMatchDayOfWeek()) << bit;
        time.Advance(TimeSpan::FromDays(1));
    }
}

// The game's day changes at five in the morning: until then a Monday's campaigns are still Sunday's, and a Tuesday's
// still Monday's.
TEST(ProduceCampaign, TheDayOfTheCampaignChangesAtFive)
{
    const ProduceCampaignWeekdayData monday{.DayOfWeek = 1}, tuesday{.DayOfWeek = 2}, sunday{.DayOfWeek = 64};
    for (const auto& [now, day] : {std::pair("2024-04-01 04:59", &sunday),
                                   {"2024-04-01 05:01", &monday},
                                   {"2024-04-02 04:59", &monday},
                                   {"2024-04-02 05:01", &tuesday}}) {
        FixedTime time(now, TimeSpan::Zero());
        for (const ProduceCampaignWeekdayData* row : {&monday, &tuesday, &sunday})
            EXPECT_EQ(row->IsMatchDayOfWeek(), row == day) << now << ", mask " << row->DayOfWeek;
    }
}

TEST(ProduceCampaign, TheFirstRunningPeriodOrElseTheDefaultChoosesThePlan)
{
    LoadMasterData(R"(
        [ProduceCampaignWeekdaySet]
        Id | IsDefault
        1  | false
        3  | true
        [ProduceCampaignWeekdayPeriod]
        WeekdaySetId | StartAt    | EndAt
        1            | 2024-04-10 | 2024-04-20
        2            | 2024-04-05 |
        [ProduceCampaignWeekday]
        WeekdaySetId | BonusType | BonusValue
        for n in 1..3: {n} | exp | {n * 25}
    )");

    // On the 1st no period runs, so default set 3 gives 75 percent, or 1.75. On the 20th both run,
    // the end day included, and the first row wins with 1.25. On the 21st only the period without
    // an end is left, giving 1.5.
    for (const auto& [now, scale] : {std::pair("2024-04-01", 1.75f), {"2024-04-20", 1.25f}, {"2024-04-21", 1.5f}}) {
        FixedTime time(now);
        EXPECT_EQ(ToWeekdayData(ProduceCampaignType::exp)->ScaleFactor(), scale) << now;
    }

    ExpectedErrors errors("bonus_type remake");
    EXPECT_FALSE(ToWeekdayData(ProduceCampaignType::remake));
}

} // namespace Orvel
