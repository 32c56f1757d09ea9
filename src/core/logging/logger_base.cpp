/*
 * Carries records from memory into files and from there to the collector. A cycle collects buffers
 * on the main thread, converts and saves them on a worker, then posts the files one after another
 * and has a worker delete those that were accepted. The cycle handle keeps two passes from using
 * the file manager together: a regular turn is skipped while one runs, and a pause queues behind
 * it. Saving at exit waits for the workers instead.
 */
#include "core/logging/logger_base.h"

#include "base/containers/collections.h"
#include "core/logging/log_module.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/services/application.h"
#include "engine/services/workers.h"

namespace Orvel::LogModule {
namespace {

constexpr int HttpOk = 200;

std::vector<Ref<LoggerBase>> loggers;

const ShutdownHook forgetLoggerBase([] { loggers.clear(); });

} // namespace

RoutineOf<bool> LogSender::Send(std::string url, std::string log)
{
    HttpRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.headers.Set("Content-Type", "application/json; charset=utf-8");
    request.body = std::move(log);
    request.timeoutSeconds = TimeoutSeconds;

    const Ref<HttpExchange> exchange = Http::Send(Forever, std::move(request));
    co_await exchange;
    if (exchange->StatusCode() == HttpOk)
        co_return true;
    LogModuleParameters::ErrorLog(fmt::format("log send failed - responseCode: {0}, error: {1}, body: {2}",
                                              exchange->StatusCode(), exchange->Error(), exchange->Body()));
    co_return false;
}

// Key is declared before logFileManager, so it is already set when the folder's path is built from
// it.
LoggerBase::LoggerBase(std::string key, std::string url, size_t bufferSize)
    : Key(std::move(key)), Url(std::move(url)), logCache(bufferSize), logFileManager(Application::DataDirectory() / Key)
{
    // Both checks come before the folder is touched, and GetSavedLogFiles needs the configuration.
    if (!LogModuleScheduler::Initialized())
        throw std::logic_error("please call LogModuleScheduler.Initialise() first.");
    if (!LogModuleScheduler::IsMainThread())
        throw std::logic_error("logger constructor can only be called from the main thread.");

    isAvailable = logFileManager.MakeDirectory();
    if (isAvailable)
        logFileManager.GetSavedLogFiles();
}

void LoggerBase::Write(LogLevel logLevel, std::string_view tag, std::string message)
{
    // For the key "ExternalLinkLogger" and the tag "Open", the record's tag becomes
    // "ExternalLinkLogger.Open".
    if (isAvailable)
        logCache.Add(logLevel, fmt::format("{}.{}", Key, tag), std::move(message));
}

void LoggerBase::SaveAndSendLogs()
{
    // A skipped turn loses nothing: the records wait in the cache for the next one.
    if (isAvailable && !cycle.IsRunning())
        cycle = RunRoutine(Forever, SaveAndSend());
}

void LoggerBase::SaveLogsWhenFocusIsLost()
{
    // The old handle is passed on before the new one replaces it, so a second pause waits for the
    // first, and regular turns are skipped until the last has finished.
    if (isAvailable)
        cycle = RunRoutine(Forever, SaveAfter(cycle));
}

void LoggerBase::SaveLogsBeforeExit()
{
    // Blocks until the workers are done, so that no job is using the file manager when this thread
    // saves.
    Workers::WaitUntilIdle();
    CollectBuffers();
    Save(false);
}

void LoggerBase::CollectBuffers()
{
    logFileManager.AddLogBuffer(logCache.GetAll());
    // Buffers left from an earlier save that failed count too, so the hook also runs for them.
    if (logFileManager.NeedSaveLogs())
        PrepareToConvert();
}

void LoggerBase::Save(bool applyLimit)
{
    logFileManager.SaveLogs([this](const LogBuffer& buffer) { return ConvertToLog(buffer); }, applyLimit);
}

Routine LoggerBase::SaveAndSend()
{
    CollectBuffers();
    if (!logFileManager.NeedSaveLogs() && !logFileManager.NeedSendLogs())
        co_return;

    // The worker fills this shared vector, and the routine moves from it only after the job has
    // been awaited.
    const auto files = New<std::vector<LogFile>>();
    co_await RunOnWorker([self = RefTo(this), files] {
        self->Save(true);
        *files = self->logFileManager.TakeLogs();
    });
    // After a fault, files that were not yet deleted stay listed, and a later cycle takes them
    // again.
    try {
        co_await SendLogsAsync(std::move(*files));
    } catch (const std::exception& error) {
        LogModuleParameters::ErrorLog(fmt::format("error occurred during send log : {0}", error.what()));
    }
}

Routine LoggerBase::SaveAfter(RoutineHandle earlierCycle)
{
    co_await earlierCycle;
    // Collecting after the wait leaves the file manager to the earlier cycle and includes the
    // records that arrived meanwhile.
    CollectBuffers();
    if (logFileManager.NeedSaveLogs())
        co_await RunOnWorker([self = RefTo(this)] { self->Save(false); });
}

// Each file goes as soon as it is accepted, or leaving in mid-pass would have the next run post it again.
Routine LoggerBase::SendLogsAsync(std::vector<LogFile> files)
{
    // A refused file does not stop the pass. If the second of three is refused, the first and
    // third are deleted, and the second is posted again in a later cycle.
    for (LogFile& file : files) {
        if (co_await LogSender::Send(Url, std::move(file.Body)))
            co_await RunOnWorker([self = RefTo(this), path = file.Path] { self->logFileManager.DeleteFile(path); });
    }
}

void LoggerPool::Add(const Ref<LoggerBase>& logger)
{
    if (!logger->Available())
        return;
    // The key names the folder, so two loggers with the same key would share their files.
    if (Any(loggers, [&](const Ref<LoggerBase>& other) { return other->Key == logger->Key; }))
        throw std::logic_error("logger key [ " + logger->Key + " ] is already exists");
    loggers.push_back(logger);
}

Ref<LoggerBase> LoggerPool::Get(int index)
{
    return AtOrDefault(loggers, index);
}

int LoggerPool::GetCount()
{
    return Count(loggers);
}

const std::vector<Ref<LoggerBase>>& LoggerPool::GetAll()
{
    // This is the live vector: a loop over it must not call Add, whose push_back can invalidate
    // the iterators.
    return loggers;
}

} // namespace Orvel::LogModule
