/*
 * Replaces the wall clock's source with a stored tick count that moves only when a test sets or
 * advances it.
 */
#include "tests/support/fixed_time.h"

#include "core/system/server_date_time.h"

namespace Orvel {

FixedTime::FixedTime(std::string_view now, TimeSpan deviceZone)
{
    WallClock::SetDeviceZone(deviceZone);
    Set(now);
    WallClock::SetSource([this] { return DateTimeOffset(DateTime(utcTicks), TimeSpan()); });
    ServerDateTime::ServerLocalDifferenceTime = 0;
}

FixedTime::~FixedTime()
{
    // The source reads this object through a pointer, so it must not outlive it.
    WallClock::SetSource(nullptr);
    WallClock::SetDeviceZone(std::nullopt);
    ServerDateTime::ServerLocalDifferenceTime = 0;
}

void FixedTime::Set(std::string_view now)
{
    utcTicks = ServerDateTime::MoveToServerTimeZone(DateTime::Parse(now)).UtcTicks();
}

} // namespace Orvel
