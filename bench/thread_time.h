#pragma once

#include <cstdio>
#include <ctime>

namespace Orvel {

/// What this thread has spent, without its waits.
inline double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// How long this thread has been ready to run while other threads, of this process or another, held the processor.
/// Zero where the system does not say.
inline double ThreadPreemptedMilliseconds()
{
    // The second of the three numbers, in nanoseconds.
    FILE* const file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file)
        return 0;
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    const bool isRead = std::fscanf(file, "%llu %llu", &running, &waiting) == 2;
    std::fclose(file);
    return isRead ? static_cast<double>(waiting) / 1e6 : 0;
}

} // namespace Orvel
