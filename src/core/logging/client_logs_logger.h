#pragma once

#include "core/logging/logger_base.h"

namespace Orvel {

namespace LoggerPool = LogModule::LoggerPool;

/// The base of the game's loggers. A file is a JSON array of records, each with a body that is JSON in its turn.
class ClientLogsLogger : public LogModule::LoggerBase {
public:
    using LoggerBase::LoggerBase;

    std::string ConvertToLog(const LogModule::LogBuffer& logBuffer) const override;
    /// It is called on a worker thread.
    virtual std::string GetBody(const LogModule::Log& log) const;
};

/// A logger whose every body also describes the device.
class DeviceLogsLogger : public ClientLogsLogger {
public:
    static constexpr size_t BufferSize = 5;

    DeviceLogsLogger(std::string key, std::string url);

    std::string GetBody(const LogModule::Log& log) const override;

protected:
    void PrepareToConvert() override;

private:
    const std::string systemInfos;
    std::string deviceId;
};

/// Records which pages outside the game the player opens.
class ExternalLinkLogger final : public DeviceLogsLogger {
public:
    explicit ExternalLinkLogger(std::string url) : DeviceLogsLogger("ExternalLinkLogger", std::move(url)) {}

    static void WriteLog(const std::string& linkUrl);
};

} // namespace Orvel
