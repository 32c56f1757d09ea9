#pragma once

#include <cstdint>

/// What the process holds in memory, for the developers' measures. Main thread only.
namespace Orvel::Profiler {

struct MemoryCounters {
    /// In bytes, by the allocator: what is handed out, what it holds from the system, and what of that lies free.
    int64_t TotalAllocated = 0;
    int64_t TotalReserved = 0;
    int64_t TotalUnusedReserved = 0;
    /// What the graphics driver holds is not known to this layer, and reads 0.
    int64_t AllocatedForGraphicsDriver = 0;
};

MemoryCounters Memory();
/// This engine collects no garbage: always 0.
inline int CollectionCount()
{
    return 0;
}

} // namespace Orvel::Profiler
