/*
 * Forwards logged errors, breadcrumbs and attributes to the platform's crash upload service.
 * Initializing installs a log listener and starts a check of the service's dependencies; until
 * that check succeeds, some calls are queued and others dropped. An error in the log passes the
 * listener and a time window, then goes out as a recorded exception.
 */
#include "core/reports/crash_report_handler.h"

#include "engine/scene/engine_object.h"
#include "engine/services/platform.h"

namespace Orvel {

void CrashReportHandler::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void CrashReportHandler::Initialize()
{
    if (IsInitialized())
        return;
    LogInfo("The crash reporter is starting");
    service = Platform::Current().crashUpload;
    // Listening starts before the check has answered, but errors logged until then are not sent,
    // since `LogException` returns early.
    listener.emplace([this](LogSeverity severity, std::string_view log) { HandleEngineLog(severity, log); });
    service->CheckDependencies(this, [this](const std::optional<std::string>& error) { OnChecked(error); });
}

void CrashReportHandler::OnChecked(const std::optional<std::string>& error)
{
    if (error) {
        LogError("The crash reporter's dependencies are not available: {}", *error);
        return;
    }
    // Set before the queue runs: a queued breadcrumb ends in `Log`, which drops its message while
    // the flag is false.
    isAvailable = true;
    for (const auto& action : std::exchange(onAvailable, {}))
        action();
    LogInfo("The crash reporter is ready");
}

void CrashReportHandler::WhenAvailable(std::function<void()> action)
{
    if (isAvailable)
        action();
    else
        onAvailable.push_back(std::move(action));
}

void CrashReportHandler::AddAttribute(const std::string& key, const std::optional<std::string>& value)
{
    if (!key.empty() && value)
        WhenAvailable([this, key, value] { service->SetCustomKey(key, *value); });
}

void CrashReportHandler::UpdateWorldAttribute(const std::string& worldName)
{
    AddAttribute("WorldName", worldName);
}

void CrashReportHandler::LeaveBreadcrumb(const std::string& message)
{
    WhenAvailable([this, message] { Log(message); });
}

void CrashReportHandler::UpdatePlayerAttribute(const std::string& playerId, const std::string& name)
{
    if (!isAvailable)
        return;
    service->SetUserId(playerId);
    service->SetCustomKey("PlayerId", playerId);
    UpdatePlayerNameAttribute(name);
}

void CrashReportHandler::UpdatePlayerNameAttribute(const std::string& name)
{
    if (isAvailable)
        service->SetCustomKey("PlayerName", name);
}

void CrashReportHandler::Log(const std::string& message)
{
    if (isAvailable)
        service->Log(message);
}

void CrashReportHandler::LogException(const std::exception& exception)
{
    if (!isAvailable)
        return;
    const auto* traced = dynamic_cast<const CrashReportException*>(&exception);
    Log(std::string("Exception: ") + exception.what());
    service->RecordException(exception.what(), traced ? traced->StackTrace : "");
}

void CrashReportHandler::HandleEngineLog(LogSeverity severity, std::string_view log)
{
    if (severity == LogSeverity::Error && !IsLoggingSkipDuration())
        Send(std::string(log));
}

bool CrashReportHandler::IsLoggingSkipDuration()
{
    const DateTime now = DateTime::UtcNow();
    // Testing and moving the time must be one step, or two threads could both pass. After a report
    // at 0 s, an error at 1.5 s is skipped and one at 2 s goes through; a skipped one doesn't
    // extend the wait.
    const std::lock_guard lock(logTimeLock);
    if ((now - logTime).TotalSeconds() < LogSkipDuration)
        return true;
    logTime = now;
    return false;
}

} // namespace Orvel
