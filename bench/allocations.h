#pragma once

#include <cstdint>

namespace Orvel {

/// How often this thread has called `new`.
int64_t AllocationCount();

} // namespace Orvel
