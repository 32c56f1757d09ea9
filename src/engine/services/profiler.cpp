#include "engine/services/profiler.h"

#include <malloc.h>

namespace Orvel::Profiler {

MemoryCounters Memory()
{
    const struct mallinfo2 info = mallinfo2();
    MemoryCounters counters;
    counters.TotalAllocated = static_cast<int64_t>(info.uordblks + info.hblkhd);
    counters.TotalReserved = static_cast<int64_t>(info.arena + info.hblkhd);
    counters.TotalUnusedReserved = static_cast<int64_t>(info.fordblks);
    return counters;
}

} // namespace Orvel::Profiler
