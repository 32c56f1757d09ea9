/*
 * Groups records into buffers under one lock until a cycle takes them. With a size of 5, the sixth
 * record opens a second buffer.
 */
#include "core/logging/log_cache.h"

namespace Orvel::LogModule {

void LogCache::Add(LogLevel logLevel, std::string tag, std::string message)
{
    // The time is taken before the lock, so records from two threads can be stored slightly out of
    // time order.
    Log log{logLevel, DateTime::UtcNow(), std::move(tag), std::move(message)};
    const std::lock_guard lock(lockObject);
    if (cache.empty() || cache.back().size() >= bufferSize)
        cache.emplace_back();
    cache.back().push_back(std::move(log));
}

std::vector<LogBuffer> LogCache::GetAll()
{
    const std::lock_guard lock(lockObject);
    return std::exchange(cache, {});
}

} // namespace Orvel::LogModule
