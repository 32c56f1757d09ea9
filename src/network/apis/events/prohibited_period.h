#pragma once

#include "base/json/fields.h"
#include "core/system/server_date_time.h"

namespace Orvel {

/// The hours of the server's day in which events cannot be played alone. They never run past midnight.
struct GameEventProhibitedPeriod {
    int start_hour = 0;
    int end_hour = 0;
    FIELDS(start_hour, end_hour)

    bool IsWithinPeriod() const
    {
        const int hour = ServerDateTime::Now().Hour();
        return start_hour <= hour && hour < end_hour;
    }

    /// The end of the closed hours on the server's current day.
    DateTime EndHourDate() const { return ServerDateTime::Now().Date().AddHours(end_hour); }
};

} // namespace Orvel
