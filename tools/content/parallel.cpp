/*
 * Shares the indices among the calling thread and its helpers through one atomic counter, and
 * holds failures back until all have finished.
 */
#include "tools/content/parallel.h"

#include "tools/content/content_error.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace Orvel {

void ForEachInParallel(size_t count, const std::function<void(size_t index)>& work)
{
    std::atomic<size_t> next = 0;
    std::mutex mutex;
    std::set<std::string> faults;
    const auto takeWork = [&] {
        for (size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (const std::exception& error) {
                const std::scoped_lock lock(mutex);
                faults.insert(error.what());
            }
        }
    };

    std::vector<std::jthread> helpers;
    // The calling thread is a worker too: 3 items on 8 cores start 2 helpers.
    while (helpers.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency()))
        helpers.emplace_back(takeWork);
    takeWork();
    // Destroying a jthread joins it, so the faults can be read below without the lock.
    helpers.clear();
    ThrowIfAny(faults);
}

} // namespace Orvel
