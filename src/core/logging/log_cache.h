#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"

#include <mutex>
#include <vector>

namespace Orvel::LogModule {

NAMED_ENUM(LogLevel, Debug, Info, Warning, Error, Critical);

/// One record.
struct Log {
    LogModule::LogLevel LogLevel{};
    DateTime UtcTime;
    std::string Tag;
    std::string Message;

    std::string UtcTimeIsoFormat() const { return UtcTime.ToString("s") + "Z"; }
};

/// The records that become one file, in the order of arrival.
using LogBuffer = std::vector<Log>;

/// A logger's records until its next turn. Any thread may use it.
class LogCache {
public:
    explicit LogCache(size_t bufferSize) : bufferSize(bufferSize) {}

    void Add(LogLevel logLevel, std::string tag, std::string message);
    /// Hands over every buffer, full or not, and keeps none.
    std::vector<LogBuffer> GetAll();

private:
    const size_t bufferSize;
    std::mutex lockObject;
    std::vector<LogBuffer> cache;
};

} // namespace Orvel::LogModule
