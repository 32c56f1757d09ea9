#pragma once

#include "base/time/date_time.h"

/// The game's day changes at five in the morning. Give these a date in the server's zone.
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

} // namespace Orvel::GameCalendar
