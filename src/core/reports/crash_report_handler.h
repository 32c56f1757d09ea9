#pragma once

#include "base/log.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"

#include <atomic>
#include <mutex>

namespace Orvel {

class CrashUploadService;

/// An error whose stack trace was taken elsewhere.
class CrashReportException : public std::runtime_error {
public:
    explicit CrashReportException(const std::string& message, std::string stackTrace = {})
        : runtime_error(message), StackTrace(std::move(stackTrace))
    {
    }

    std::string StackTrace;
};

/// Tells the operators of logged errors, with the screens that led to them and who was playing.
class CrashReportHandler final : public Component {
public:
    /// At most one logged error is reported in this many seconds.
    static constexpr double LogSkipDuration = 2;

    void Initialize();
    bool IsInitialized() const { return service != nullptr; }
    bool IsAvailable() const { return isAvailable; }

    // These three wait for the service to be available.
    void AddAttribute(const std::string& key, const std::optional<std::string>& value);
    void UpdateWorldAttribute(const std::string& worldName);
    void LeaveBreadcrumb(const std::string& message);

    // These are dropped until then.
    void UpdatePlayerAttribute(const std::string& playerId, const std::string& name);
    void UpdatePlayerNameAttribute(const std::string& name);
    void Log(const std::string& message);
    void Send(const std::string& message) { LogException(CrashReportException(message)); }
    void LogException(const std::exception& exception);

    void OnWake() override;
    void OnDestroy() override { listener.reset(); }

private:
    void OnChecked(const std::optional<std::string>& error);
    void WhenAvailable(std::function<void()> action);
    /// These two run on whichever thread logs.
    void HandleEngineLog(LogSeverity severity, std::string_view log);
    bool IsLoggingSkipDuration();

    Ref<CrashUploadService> service;
    std::atomic<bool> isAvailable = false;
    std::vector<std::function<void()>> onAvailable;
    std::mutex logTimeLock;
    DateTime logTime;
    std::optional<LogListener> listener;
};

} // namespace Orvel
