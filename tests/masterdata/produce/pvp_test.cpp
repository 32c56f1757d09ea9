/*
 * Checks the periods of PvP schedules at their exact edges, and that each kind of reward band
 * finds the rewards of its own table through the interface they share.
 */
#include "masterdata/produce/pvp.h"

#include "base/containers/collections.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(Pvp, SchedulesIncludeBothEndsInServerTime)
{
    const PvpRankingRewardScheduleData week{.FromDate = DateTime(2024, 4, 1), .ToDate = DateTime(2024, 4, 8)};
    const PvpExScheduleData season{.StartAt = DateTime(2024, 4, 1)};
    // This is midnight on April 1 in server time, nine hours ahead of UTC. The schedule's dates
    // carry no offset, so comparing them as UTC would shift both edges.
    const auto start = DateTimeOffset::Parse("2024-03-31T15:00:00Z");
    const auto end = start.AddDays(7);

    EXPECT_FALSE(week.IsWithinPeriod(start.AddSeconds(-1)));
    EXPECT_TRUE(week.IsWithinPeriod(start));
    EXPECT_TRUE(week.IsWithinPeriod(end));
    EXPECT_FALSE(week.IsWithinPeriod(end.AddSeconds(1)));
    // A schedule with neither date set has no limits.
    EXPECT_TRUE(PvpRankingRewardScheduleData().IsWithinPeriod(end));

    EXPECT_FALSE(season.IsWithinPeriod(start.AddSeconds(-1)));
    EXPECT_TRUE(season.IsWithinPeriod(start));
}

TEST(Pvp, EachKindOfBandFindsItsOwnRewards)
{
    LoadSampleMasterData();
    // Takes the interface's row type, so one lambda serves all three tables. The same Id, 2, is
    // used for each, and a lookup in the wrong table would give other quantities.
    const auto quantities = [](const Row<IPvpRewardGroup>& band) {
        return Select(band->GetRewards(), &IPvpRewardDetail::GetItemQuantity);
    };

    EXPECT_THAT(quantities(Table<PvpRankingRewardGroupData>().FirstOrDefault(2)), testing::ElementsAre(160, 400));
    EXPECT_THAT(quantities(Table<PvpExDailyRewardData>().FirstOrDefault(2)), testing::ElementsAre(150, 15000));
    EXPECT_THAT(quantities(Table<PvpExWeeklyRewardData>().FirstOrDefault(2)), testing::ElementsAre(450, 3));
}

} // namespace Orvel
