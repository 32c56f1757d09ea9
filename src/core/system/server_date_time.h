#pragma once

#include "base/time/date_time.h"

namespace Orvel {

/// "Now" on the game server, and its zone. Every date in an answer or a table that names no zone is a reading in it.
class ServerDateTime {
public:
    static constexpr TimeSpan ServerTimeZone{9, 0, 0};

    /// Server time minus device time in seconds, as the last answer told.
    static inline double ServerLocalDifferenceTime = 0;

    /// Always at the server's offset.
    static DateTimeOffset Now();
    static void SetResponseDateTime(DateTimeOffset dateTime);

    /// A reading of unspecified kind counts as server time already.
    static DateTimeOffset MoveToServerTimeZone(DateTime dateTime);
    static DateTimeOffset FromUnixTime(int64_t seconds);
    static bool IsMatchServerTimeZone(TimeSpan offset) { return offset == ServerTimeZone; }

    /// Positive for a date in the future.
    static TimeSpan GetDiffDateTime(DateTime dateTime);

    /// Whether the server's clock has come to `date`, which counts as server time whatever the device's zone.
    static bool IsReached(DateTime date);

    /// Both bounds are inclusive, and one that is unset is open.
    static bool IsValidStartAt(DateTime startAt);
    static bool IsValidEndAt(DateTime endAt);
    static bool IsValidWith(DateTime startAt, DateTime endAt);
};

} // namespace Orvel
