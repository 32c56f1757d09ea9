/*
 * Checks lenient date parsing, patterns, calendar arithmetic and moves between offsets. FixedTime
 * sets the clock and the local zone that parsing and conversion consult, so the cases that need
 * either create one first. Results are compared mostly as ISO text, which shows an offset only
 * where the date has a kind that fixes one.
 */
#include "base/text/format.h"
#include "base/time/date_time.h"
#include "tests/support/fixed_time.h"

namespace Orvel::DateTimeUtils {
namespace {

constexpr TimeSpan WesternZone(-5, 0, 0);

TEST(DateTime, ParsesLeniently)
{
    const FixedTime time("2024-04-01 05:00", WesternZone);
    // Text with an offset is moved to the local zone: 05:00 at +09:00 is 20:00 UTC the day before,
    // so 15:00 at -05:00. A bare time takes the local date, here 31 March. The first moment of
    // year 1 at +09:00 falls before the range and is held at its start.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29", "2024-02-29T00:00:00"},
        {" 2024/4/1  5:07 ", "2024-04-01T05:07:00"},
        {"12/20/2026 1:05:00 pm", "2026-12-20T13:05:00"},
        {"2024-04-01T05:00:00+09:00", "2024-03-31T15:00:00-05:00"},
        {"2024-04-01T05:00:00.123456789Z", "2024-04-01T00:00:00-05:00"},
        {"19:30", "2024-03-31T19:30:00"},
        {"0001-01-01T00:00:00+09:00", "0001-01-01T00:00:00-05:00"},
        {"9999-12-31 23:59:59", "9999-12-31T23:59:59"},
    };
    for (const auto& [text, iso] : cases)
        EXPECT_EQ(ToISOString(DateTime::Parse(text)), iso);
    for (const char* text : {"", "soon", "2023-02-29", "0000-01-01", "2024-13-01", "24:00", "2024-04-01 5", "12345",
                             "2024-04-01T05:00+15:00", "2024-04-01 05:00 x"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;

    // Without an offset in the text, the local zone supplies it.
    EXPECT_EQ(DateTimeOffset::Parse("2024-04-01 05:00").Offset(), WesternZone);
    EXPECT_EQ(DateTimeOffset::Parse("2026-12-20T13:05+0930").ToString(), "12/20/2026 13:05:00 +09:30");
    EXPECT_EQ(TimeSpan::TryParse("-1.02:03:04.5").value().ToString(), "-1.02:03:04.5000000");
}

TEST(DateTime, Patterns)
{
    const DateTime date = DateTime(2024, 3, 9, 0, 5, 7, DateTimeKind::Utc).AddMilliseconds(250);
    // A % lets a single letter stand as a pattern of its own, a backslash makes the next letter
    // plain text, and FFF drops trailing zeros, so 250 ms gives .25.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyyMMddHHmmss", "20240309000507"}, {"yy年M月d日(ddd)", "24年3月9日(Sat)"}, {"h:mm tt", "12:05 AM"},
        {"MMMM 'day' %d\\h", "March day 9h"}, {"o", "2024-03-09T00:05:07.2500000Z"},  {"ss.FFF", "07.25"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(date.ToString(pattern), text);
    // hh is the hour within the day: the span of 26 hours and 3 minutes shows 02, not 26.
    EXPECT_EQ(Format("{0:hh\\:mm}", TimeSpan(1, 2, 3, 4)), "02:03");
    EXPECT_THROW(date.ToString("yyyy'"), FormatError);
}

TEST(DateTime, ArithmeticKeepsToTheCalendarAndTheRange)
{
    // A day that the new month lacks becomes its last one, and the time of day stays.
    EXPECT_EQ(DateTime(2024, 1, 31, 8).AddMonths(1), DateTime(2024, 2, 29, 8));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-2), DateTime(2023, 11, 30));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_THROW(DateTime().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::out_of_range);
    // Only the date counts: noon on the first day is still default.
    EXPECT_TRUE(IsDefault(DateTime(1, 1, 1, 12)));
    EXPECT_FALSE(IsDefault(DateTime(1, 1, 2)));
}

TEST(DateTime, MovingToAnOffsetDependsOnTheKind)
{
    const FixedTime time("2024-04-01", WesternZone);
    const DateTime reading(1970, 1, 1);
    // An unspecified reading keeps its clock and merely gains the offset. A UTC one moves by 9
    // hours, and a local one by 14, from -05:00 to +09:00.
    EXPECT_EQ(ToISOString(MoveOffset(reading, 9, 0, 0)), "1970-01-01T00:00:00+09:00");
    EXPECT_EQ(ToISOString(MoveOffset(reading.WithKind(DateTimeKind::Utc), 9, 0, 0)), "1970-01-01T09:00:00+09:00");
    EXPECT_EQ(ToISOString(MoveOffset(reading.WithKind(DateTimeKind::Local), 9, 0, 0)), "1970-01-01T14:00:00+09:00");
    // Here an unspecified reading counts as local: midnight at -05:00 is 05:00 UTC.
    EXPECT_EQ(ToUnixTime(reading), 5 * 3600);
    EXPECT_EQ(EpochTime(), EpochTime().ToOffset(WesternZone));
}

} // namespace
} // namespace Orvel::DateTimeUtils
