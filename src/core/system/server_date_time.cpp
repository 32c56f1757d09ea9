/*
 * Works out the server's time from the device's clock and the difference that the last answer left
 * in ServerLocalDifferenceTime. The date checks bring their argument into the server's zone and
 * compare it with Now().
 */
#include "core/system/server_date_time.h"

namespace Orvel {

DateTimeOffset ServerDateTime::Now()
{
    // Taken from the instant, not the local reading, so that a daylight-saving change does not move the server's clock.
    return DateTimeOffset::UtcNow().ToOffset(ServerTimeZone).AddSeconds(ServerLocalDifferenceTime);
}

void ServerDateTime::SetResponseDateTime(DateTimeOffset dateTime)
{
    // If the answer says 12:00:05 when the device has 12:00:00, this stores 5, and Now() adds it.
    // A device that is ahead gives a negative number.
    ServerLocalDifferenceTime = (dateTime - DateTimeOffset::UtcNow()).TotalSeconds();
}

DateTimeOffset ServerDateTime::MoveToServerTimeZone(DateTime dateTime)
{
    return DateTimeUtils::MoveOffset(dateTime, ServerTimeZone);
}

DateTimeOffset ServerDateTime::FromUnixTime(int64_t seconds)
{
    return DateTimeOffset::FromUnixTimeSeconds(seconds).ToOffset(ServerTimeZone);
}

TimeSpan ServerDateTime::GetDiffDateTime(DateTime dateTime)
{
    return MoveToServerTimeZone(dateTime) - Now();
}

bool ServerDateTime::IsReached(DateTime date)
{
    return MoveToServerTimeZone(date) <= Now();
}

bool ServerDateTime::IsValidStartAt(DateTime startAt)
{
    // An unset start is tested first, and counts as already begun.
    return DateTimeUtils::IsDefault(startAt) || IsReached(startAt);
}

bool ServerDateTime::IsValidEndAt(DateTime endAt)
{
    return DateTimeUtils::IsDefault(endAt) || Now() <= MoveToServerTimeZone(endAt);
}

bool ServerDateTime::IsValidWith(DateTime startAt, DateTime endAt)
{
    return IsValidStartAt(startAt) && IsValidEndAt(endAt);
}

} // namespace Orvel
