#pragma once

#include "base/time/date_time.h"

/// The game's day changes at five in the morning. Give these a date in the server's zone; those without one read the
/// server's clock.
namespace Orvel::GameCalendar {

/// Between midnight and five, neither included: it still counts as the day before.
inline bool IsZeroToFiveClock(DateTimeOffset date)
{
    return TimeSpan::Zero() < date.TimeOfDay() && date.TimeOfDay() < TimeSpan(5, 0, 0);
}

inline bool IsSunday(DateTimeOffset date)
{
    return date.DayOfWeek() == (IsZeroToFiveClock(date) ? DayOfWeek::Monday : DayOfWeek::Sunday);
}

bool IsNowTimeZeroToFiveClock();
/// Server time, but a day earlier between midnight and five.
DateTimeOffset CurrentDate();
inline DayOfWeek CurrentDayOfWeek()
{
    return CurrentDate().DayOfWeek();
}

} // namespace Orvel::GameCalendar
