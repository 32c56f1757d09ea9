#pragma once

#include "base/time/date_time.h"

#include <atomic>
#include <string_view>

namespace Orvel {

/// Stops the wall clock and fixes the device's zone for a scope. The server's clock agrees with the device's.
///
///     FixedTime time("2024-04-01 05:00");
class FixedTime {
public:
    /// A text that names no zone is in the server's.
    explicit FixedTime(std::string_view now, TimeSpan deviceZone = TimeSpan(9, 0, 0));
    ~FixedTime();
    FixedTime(const FixedTime&) = delete;
    FixedTime& operator=(const FixedTime&) = delete;

    void Set(std::string_view now);
    void Advance(TimeSpan span) { utcTicks += span.Ticks(); }

private:
    std::atomic<int64_t> utcTicks = 0;
};

} // namespace Orvel
