#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

/// Collects diagnostic records from named loggers, keeps them in files and posts those to a collector.
namespace Orvel::LogModule {

/// All that the module knows of the game.
struct LogModuleConfig {
    using TextSource = std::function<std::string()>;

    /// Throws `std::invalid_argument`, naming the first argument that is empty.
    LogModuleConfig(std::string gameId, std::string environment, std::string storePlatform, TextSource deviceId,
                    TextSource playerId);

    std::string GameId;
    std::string Environment;
    std::string StorePlatform;
    TextSource DeviceId;
    TextSource PlayerId;

    /// The files that one logger posts in one pass.
    int MaxSendLogsAtOneTime = 10;
    /// With this many unsent files, a logger keeps further records in memory.
    int LimitOfLogFiles = 300;
    float LogIntervalSecond = 10;
    /// Hears of the module's own faults, on any thread.
    std::function<void(const std::string&)> LogModuleErrorLog;
};

/// The configuration in force. It does not change once it is set, so any thread may read it.
namespace LogModuleParameters {

/// Throws `std::logic_error` before the scheduler has been initialised.
const LogModuleConfig& Config();
const std::string& OperatingSystem();
void ErrorLog(const std::string& message);

} // namespace LogModuleParameters

/// Gives one logger at a time its turn to save and send, and has them all save when the application pauses or ends.
class LogModuleScheduler final : public Component {
public:
    /// The first configuration stays.
    static void Initialize(LogModuleConfig logModuleConfig);
    static bool Initialized();
    /// Does nothing when the loop is running.
    static void StartLoop();
    /// Puts the next pass off until then.
    static void Sleep(int sleepSecond);

    static bool IsMainThread();

    void OnStart() override { StartRoutine(Loop()); }
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    Routine Loop();
};

} // namespace Orvel::LogModule
