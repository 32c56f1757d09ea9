/*
 * Applies the five o'clock change of day to the server's clock.
 */
#include "core/system/game_calendar.h"

#include "core/system/server_date_time.h"

namespace Orvel::GameCalendar {

bool IsNowTimeZeroToFiveClock()
{
    return IsZeroToFiveClock(ServerDateTime::Now());
}

DateTimeOffset CurrentDate()
{
    // Read once, so that check and result share one moment.
    const DateTimeOffset now = ServerDateTime::Now();
    return IsZeroToFiveClock(now) ? now - TimeSpan(24, 0, 0) : now;
}

} // namespace Orvel::GameCalendar
