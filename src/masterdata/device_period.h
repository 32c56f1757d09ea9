#pragma once

#include "base/time/date_time.h"

namespace Orvel {

/// Like `ServerDateTime::IsValidWith`, but the two dates are read in the device's zone: the period moves with it.
bool IsWithinDevicePeriod(DateTime startAt, DateTime endAt);

} // namespace Orvel
