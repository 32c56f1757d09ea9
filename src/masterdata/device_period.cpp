/*
 * Tests the server's current time against a period whose ends both count; a default date leaves
 * its side open.
 */
#include "masterdata/device_period.h"

#include "core/system/server_date_time.h"

namespace Orvel {

bool IsWithinDevicePeriod(DateTime startAt, DateTime endAt)
{
    const DateTimeOffset now = ServerDateTime::Now();
    if (!DateTimeUtils::IsDefault(startAt) && now < DateTimeOffset(startAt))
        return false;
    return DateTimeUtils::IsDefault(endAt) || now <= DateTimeOffset(endAt);
}

} // namespace Orvel
