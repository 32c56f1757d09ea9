/*
 * Checks the wording of times and numbers, using the texts of the sample data, which each test
 * loads first.
 */
#include "masterdata/text_utility.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(TimeUtility, SpeaksInTheLargestWholeUnit)
{
    using namespace TimeUtility;
    LoadSampleMasterData();
    // Remainders are dropped, so 1 h 30 min reads as 1 h. Anything under a minute, negative spans
    // included, reads as 1 min.
    const std::pair<TimeSpan, const char*> cases[] = {
        {{0, -10, 0}, "1 min"}, {{0, 0, 59}, "1 min"},    {{0, 59, 59}, "59 min"},      {{1, 30, 0}, "1 h"},
        {OneDay, "1 d"},        {{30, 23, 0, 0}, "30 d"}, {{31, 0, 0, 0}, "Over 30 d"},
    };
    for (const auto& [span, text] : cases)
        EXPECT_EQ(GetTimeString(span), text);

    const FixedTime time("2024-04-01 05:00");
    // The clock shows server time, so 05:00 is 20:00 UTC on the day before, four hours short of
    // midnight UTC.
    EXPECT_EQ(GetRemainingTimeString(DateTimeOffset::Parse("2024-04-01T00:00Z")), "4 h left");
    EXPECT_EQ(GetTimeAgoString(DateTimeOffset::Parse("2024-03-30")), "2 d ago");
    EXPECT_EQ(GetTimeAgoString(DateTimeOffset()), "");
    EXPECT_EQ(ToStringDate(DateTime(2024, 3, 31), true), "2024.03.31");
    EXPECT_EQ(ToStringForDayOfWeekHead(DateTime(2024, 3, 31)), "Sun");
}

TEST(NumberUtility, RoundsDownByBandAndNamesOrdinals)
{
    using namespace NumberUtility;
    LoadSampleMasterData();
    // Only numbers from a million up are shortened, and they are cut and not rounded: 1,009,999
    // loses its 9,999, and 9,999,999,999 stays at 99.9. Negative numbers are written in full.
    const std::pair<int64_t, const char*> rounded[] = {
        {-5'000'000, "-5,000,000"}, {999'999, "999,999"},         {1'009'999, "1000K"},
        {123'456'789, "1.2×100M"},  {9'999'999'999, "99.9×100M"}, {10'000'000'000, "10000M"},
    };
    for (const auto& [number, text] : rounded)
        EXPECT_EQ(ToRoundString(number), text);
    // The number is counted in ten thousands, so two million becomes 200.
    EXPECT_EQ(GetRoundLocalizationKeyAndNumber(2'000'000, "time_days"), "200 d");

    // Zero has no suffix, and 13 and 111 take th in spite of their last digit.
    for (const auto& [number, suffix] : {std::pair{0, ""}, {1, "st"}, {22, "nd"}, {3, "rd"}, {13, "th"}, {111, "th"}})
        EXPECT_EQ(ToOrdinalSuffix(number), suffix) << number;
}

} // namespace
} // namespace Orvel
