/*
 * Checks that server time runs at UTC+9, is corrected by the last server response, and decides
 * whether a period is open.
 */
#include "core/system/server_date_time.h"
#include "tests/support/fixed_time.h"

namespace Orvel {
namespace {

TEST(ServerDateTime, FollowsTheLastAnswerWhateverTheDeviceZone)
{
    FixedTime time("2024-04-01 05:00", TimeSpan(-5, 0, 0));
    EXPECT_EQ(ServerDateTime::Now().ToString(), "04/01/2024 05:00:00 +09:00");

    // This is 05:02:00.5 at UTC+9, 120.5 seconds ahead of the clock. A minute later it is
    // 05:03:00.5, which leaves 59.5 seconds until 05:04.
    ServerDateTime::SetResponseDateTime(DateTimeOffset::Parse("2024-03-31T20:02:00.5Z"));
    time.Advance(TimeSpan(0, 1, 0));
    EXPECT_EQ(ServerDateTime::ServerLocalDifferenceTime, 120.5);
    EXPECT_EQ(ServerDateTime::GetDiffDateTime(DateTime(2024, 4, 1, 5, 4)).TotalSeconds(), 59.5);
    EXPECT_EQ(ServerDateTime::FromUnixTime(0).ToString(), "01/01/1970 09:00:00 +09:00");
}

TEST(ServerDateTime, PeriodsIncludeBothEndsAndUnsetBoundsAreOpen)
{
    FixedTime time("2024-04-01 05:00");
    const DateTime now(2024, 4, 1, 5);
    EXPECT_TRUE(ServerDateTime::IsValidWith(now, now));
    EXPECT_FALSE(ServerDateTime::IsValidWith(now.AddTicks(1), {}));
    EXPECT_FALSE(ServerDateTime::IsValidWith({}, now.AddTicks(-1)));
    // A bound on the first day of year 1 counts as unset even when its time is not midnight.
    EXPECT_TRUE(ServerDateTime::IsValidWith({}, DateTime(1, 1, 1, 12)));
}

} // namespace
} // namespace Orvel
