#pragma once

#include <cstdint>
#include <filesystem>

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

/// The capture: while the profiler is on with its binary log, every frame appends one record to the log file. The file
/// begins with `CaptureMagic`; each record is the frame's number (int32), its real length in seconds (float) and the
/// three allocator figures of `MemoryCounters` (int64 each), little-endian.
inline constexpr char CaptureMagic[8] = {'O', 'R', 'V', 'P', 'R', 'O', 'F', '1'};

/// An empty path closes the file.
void SetLogFile(const std::filesystem::path& path);
void EnableBinaryLog(bool isEnabled);
void SetEnabled(bool isEnabled);
bool IsEnabled();

} // namespace Orvel::Profiler
