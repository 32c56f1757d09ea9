#pragma once

#include "core/logging/log_file_manager.h"
#include "engine/routine/routine.h"

namespace Orvel::LogModule {

/// Posts one file. Only a 200 counts as accepted; anything else goes to the module's error log.
namespace LogSender {

/// While a post is under way its logger saves nothing, so none may last for ever.
inline double TimeoutSeconds = 30;

RoutineOf<bool> Send(std::string url, std::string log);

} // namespace LogSender

/// One kind of record, with its folder and its collector. Any thread may log; the rest is for the main thread.
class LoggerBase : public Shared {
public:
    /// Throws `std::logic_error` before the scheduler has been initialised, and off the main thread.
    LoggerBase(std::string key, std::string url, size_t bufferSize);

    /// Names the folder, and begins every tag.
    const std::string Key;
    const std::string Url;
    /// It has its folder. Without one, it drops what it is given.
    bool Available() const { return isAvailable; }
    int SavedLogFilesCount() const { return logFileManager.SavedLogFilesCount(); }

    void Debug(std::string_view tag, std::string message) { Write(LogLevel::Debug, tag, std::move(message)); }
    void Info(std::string_view tag, std::string message) { Write(LogLevel::Info, tag, std::move(message)); }
    void Warning(std::string_view tag, std::string message) { Write(LogLevel::Warning, tag, std::move(message)); }
    void Error(std::string_view tag, std::string message) { Write(LogLevel::Error, tag, std::move(message)); }
    void Critical(std::string_view tag, std::string message) { Write(LogLevel::Critical, tag, std::move(message)); }

    /// Starts a cycle, unless the last one is still running.
    void SaveAndSendLogs();
    /// After any running cycle, saves everything whatever the limit, and sends nothing.
    void SaveLogsWhenFocusIsLost();
    /// The same, but before returning.
    void SaveLogsBeforeExit();

    /// The text of one file. It is called on a worker thread.
    virtual std::string ConvertToLog(const LogBuffer& logBuffer) const = 0;

protected:
    /// On the main thread, before each save: the place to read what `ConvertToLog` must not.
    virtual void PrepareToConvert() {}

private:
    void Write(LogLevel logLevel, std::string_view tag, std::string message);
    void CollectBuffers();
    void Save(bool applyLimit);
    Routine SaveAndSend();
    Routine SaveAfter(RoutineHandle earlierCycle);
    Routine SendLogsAsync(std::vector<LogFile> files);

    LogCache logCache;
    LogFileManager logFileManager;
    bool isAvailable = false;
    /// While this runs, it alone touches the file manager.
    RoutineHandle cycle;
};

/// Every logger, in the order in which the scheduler serves them. They last as long as the process.
namespace LoggerPool {

/// Throws `std::logic_error` for a key that is taken. A logger that is not available is left out.
void Add(const Ref<LoggerBase>& logger);
/// Empty past the end.
Ref<LoggerBase> Get(int index);
int GetCount();
const std::vector<Ref<LoggerBase>>& GetAll();

/// The logger of that class, made on first use.
template <class Logger>
Ref<Logger> GetOrAdd(const std::string& url)
{
    for (const Ref<LoggerBase>& logger : GetAll()) {
        if (const Ref<Logger> found = logger.As<Logger>())
            return found;
    }
    const auto logger = New<Logger>(url);
    Add(logger);
    return logger;
}

} // namespace LoggerPool

} // namespace Orvel::LogModule
