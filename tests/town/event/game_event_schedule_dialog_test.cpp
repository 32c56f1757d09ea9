/*
 * Checks how a loose list of show times is grouped into schedule days, and what a day with too
 * many shows answers.
 */
#include "base/containers/collections.h"
#include "tests/support/expected_errors.h"
#include "town/event/top/game_event_schedule_dialog.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// The end falls on minute 59 of toHour, so a show with equal hours still lasts 59 minutes.
DailyWindow Show(int day, int fromHour, int toHour)
{
    return {DateTime(2030, 6, day, fromHour, 0, 0), DateTime(2030, 6, day, toHour, 59, 0)};
}

TEST(EventScheduleDays, ShowsAreGroupedByTheirDayInTheOrderOfTheirStarts)
{
    // Days and hours are both given out of order, so neither order can come from the input.
    const auto days =
        ToScheduleDays({Show(6, 19, 20), Show(5, 12, 13), Show(6, 12, 13), Show(5, 19, 20), Show(6, 8, 9)});
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].Date.Day(), 5);
    EXPECT_EQ(days[1].Date.Day(), 6);
    EXPECT_THAT(Select(days[1].OpenTimes(), [](const DailyWindow& show) { return show.start.Hour(); }),
                ElementsAre(8, 12, 19));
    // The key ends in the day's number of shows, three on the 6th.
    EXPECT_EQ(days[1].GetLocalizationKey(), "GameEventScheduleEventOpenTimes_3");
}

TEST(EventScheduleDays, ADayWithMoreShowsThanCanBeShownHasNoText)
{
    std::vector<DailyWindow> shows;
    for (int hour = 0; hour < 9; ++hour)
        shows.push_back(Show(5, hour, hour));
    // Nine shows are one over the limit. The expectation has to be alive before the call that
    // reports the error.
    const ExpectedErrors tooMany("More opening times than the 8 expected.");
    const auto days = ToScheduleDays(shows);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].TimeText(), "");
    EXPECT_EQ(days[0].GetLocalizationKey(), "");
}

} // namespace
} // namespace Orvel
