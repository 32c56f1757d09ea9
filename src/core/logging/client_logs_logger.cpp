#include "core/logging/client_logs_logger.h"

#include "base/json/json.h"
#include "core/logging/log_module.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/services/device.h"

namespace Orvel {
namespace {

struct ClientLogsLogRecord {
    std::string tag;
    std::string created;
    std::string body;
    std::string game_id;
    std::string environment;
    FIELDS(tag, created, body, game_id, environment)
};

struct Body {
    std::string message;
    FIELDS(message)
};

struct CoreLogBody {
    std::string tag;
    std::string timestamp;
    LogModule::LogLevel logLevel{};
    std::string deviceId;
    std::string platform;
    std::string systemInfo;
    std::string message;
    FIELDS(tag, timestamp, logLevel, deviceId, platform, systemInfo, message)
};

struct SystemInfoSerializer {
    std::string deviceModel = Device::Model();
    std::string operatingSystem = LogModule::LogModuleParameters::OperatingSystem();
    int processorCount = Device::ProcessorCount();
    int processorFrequency = Device::ProcessorMegahertz();
    std::string processorType = Device::ProcessorType();
    int systemMemorySize = Device::MemoryMegabytes();
    FIELDS(deviceModel, operatingSystem, processorCount, processorFrequency, processorType, systemMemorySize)
};

struct WriteLogInfo {
    std::string currentGameDateTime;
    std::string linkUrl;
    std::string worldId;
    std::string playerId;
    FIELDS(currentGameDateTime, linkUrl, worldId, playerId)
};

} // namespace

std::string ClientLogsLogger::ConvertToLog(const LogModule::LogBuffer& logBuffer) const
{
    const LogModule::LogModuleConfig& config = LogModule::LogModuleParameters::Config();
    std::vector<ClientLogsLogRecord> records;
    for (const LogModule::Log& log : logBuffer)
        records.push_back({log.Tag, log.UtcTimeIsoFormat(), GetBody(log), config.GameId, config.Environment});
    return WriteJson(TypeOf<decltype(records)>(), &records);
}

std::string ClientLogsLogger::GetBody(const LogModule::Log& log) const
{
    return ToJson(Body{log.Message});
}

DeviceLogsLogger::DeviceLogsLogger(std::string key, std::string url)
    : ClientLogsLogger(std::move(key), std::move(url), BufferSize), systemInfos(ToJson(SystemInfoSerializer()))
{
}

void DeviceLogsLogger::PrepareToConvert()
{
    deviceId = AppService::GetDeviceId().value_or("");
}

std::string DeviceLogsLogger::GetBody(const LogModule::Log& log) const
{
    return ToJson(CoreLogBody{log.Tag, log.UtcTimeIsoFormat(), log.LogLevel, deviceId, Device::PlatformName(),
                              systemInfos, log.Message});
}

void ExternalLinkLogger::WriteLog(const std::string& linkUrl)
{
    const WriteLogInfo info{
        .currentGameDateTime = DateTimeUtils::ToISOString(ServerDateTime::Now()),
        .linkUrl = linkUrl,
        .worldId = std::to_string(WorldSettings::CurrentWorldId()),
        .playerId = StoredPlayerId(),
    };
    const auto logger = LoggerPool::GetOrAdd<ExternalLinkLogger>(Environment::Current.LogModuleUrl);
    logger->Info("ExternalLinkLogger", ToJson(info));
}

} // namespace Orvel
