/*
 * Holds the one configuration and runs the loop that serves the loggers in turn. Initialize comes
 * first, and the thread that calls it counts as the main one from then on. StartLoop then puts the
 * scheduler on an object that is kept across scenes. Pausing and destruction do not wait for a
 * logger's turn but ask the whole pool to save.
 */
#include "core/logging/log_module.h"

#include "core/logging/logger_base.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/services/device.h"
#include "engine/services/workers.h"

#include <thread>

namespace Orvel::LogModule {
namespace {

std::optional<LogModuleConfig> config;
Handle<LogModuleScheduler> instance;
std::thread::id mainThread;
double sleepUntil = 0;

const ShutdownHook forgetLogModule([] {
    // Jobs on the workers read the configuration, so they must have finished before it is reset.
    Workers::WaitUntilIdle();
    config.reset();
    instance = nullptr;
    sleepUntil = 0;
});

void Require(bool isGiven, const char* argument)
{
    if (!isGiven)
        throw std::invalid_argument(argument);
}

} // namespace

LogModuleConfig::LogModuleConfig(std::string gameId, std::string environment, std::string storePlatform,
                                 TextSource deviceId, TextSource playerId)
    : GameId(std::move(gameId)),
      Environment(std::move(environment)),
      StorePlatform(std::move(storePlatform)),
      DeviceId(std::move(deviceId)),
      PlayerId(std::move(playerId))
{
    // The members are checked, since the parameters have been moved from by now.
    Require(!GameId.empty(), "gameId");
    Require(!Environment.empty(), "environment");
    Require(!StorePlatform.empty(), "storePlatform");
    Require(DeviceId != nullptr, "deviceId");
    Require(PlayerId != nullptr, "playerId");
}

const LogModuleConfig& LogModuleParameters::Config()
{
    if (!config)
        throw std::logic_error("please call LogModuleScheduler.Initialize() first.");
    return *config;
}

const std::string& LogModuleParameters::OperatingSystem()
{
    static const std::string description = Device::OperatingSystem();
    return description;
}

void LogModuleParameters::ErrorLog(const std::string& message)
{
    if (config && config->LogModuleErrorLog)
        config->LogModuleErrorLog(message);
}

void LogModuleScheduler::Initialize(LogModuleConfig logModuleConfig)
{
    if (config)
        return;
    config = std::move(logModuleConfig);
    mainThread = std::this_thread::get_id();
}

bool LogModuleScheduler::Initialized()
{
    return config.has_value();
}

void LogModuleScheduler::StartLoop()
{
    if (instance)
        return;
    // Called only for its exception: without a configuration, this throws before an object is
    // made.
    LogModuleParameters::Config();
    const Handle<EngineObject> host = EngineObject::Create("LogModuleScheduler");
    host->KeepAcrossScenes();
    instance = host->AddComponent<LogModuleScheduler>();
}

void LogModuleScheduler::Sleep(int sleepSecond)
{
    if (!IsMainThread())
        throw std::logic_error("Sleep can only be called from the main thread.");
    // A later call replaces an earlier one, even with a shorter time. Sleep(60) at second 100 sets
    // 160, and Sleep(5) at second 110 brings that back to 115.
    sleepUntil = Time::Now() + sleepSecond;
}

bool LogModuleScheduler::IsMainThread()
{
    return std::this_thread::get_id() == mainThread;
}

Routine LogModuleScheduler::Loop()
{
    for (int index = 0;;) {
        if (Time::Now() < sleepUntil)
            co_await WaitSeconds(sleepUntil - Time::Now());
        if (const Ref<LoggerBase> logger = LoggerPool::Get(index))
            logger->SaveAndSendLogs();
        // The count is read anew on each pass, so a logger added later joins the round. With three
        // loggers the index runs 0, 1, 2, 0; with none it stays at 0.
        if (++index >= LoggerPool::GetCount())
            index = 0;
        // The wait follows each logger, not each round: with 10 seconds and three loggers, each
        // has its turn about every 30 seconds.
        co_await WaitSeconds(LogModuleParameters::Config().LogIntervalSecond);
    }
}

void LogModuleScheduler::OnAppPause(bool paused)
{
    if (!paused)
        return;
    for (const Ref<LoggerBase>& logger : LoggerPool::GetAll())
        logger->SaveLogsWhenFocusIsLost();
}

// A window can be closed without the application ever having paused.
void LogModuleScheduler::OnDestroy()
{
    for (const Ref<LoggerBase>& logger : LoggerPool::GetAll())
        logger->SaveLogsBeforeExit();
}

} // namespace Orvel::LogModule
