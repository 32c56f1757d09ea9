/*
 * Moves buffers of records from memory into files and reads the files back for posting. Buffers
 * wait in a queue, SaveLogs turns them into files from the front, TakeLogs reads the oldest files,
 * and DeleteFile removes one that is done with. After GetSavedLogFiles has read the folder, the
 * list in memory stands in for it, and the atomic count is refreshed after each change to that
 * list.
 */
#include "core/logging/log_file_manager.h"

#include "base/containers/collections.h"
#include "base/guid.h"
#include "base/io/files.h"
#include "core/logging/log_module.h"
#include "engine/services/workers.h"

namespace Orvel::LogModule {
namespace {

namespace fs = std::filesystem;

/// Answers whether `action` ran to its end. `failure` takes what was thrown.
bool Attempt(std::string_view failure, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        LogModuleParameters::ErrorLog(fmt::format(fmt::runtime(failure), error.what()));
        return false;
    }
}

std::vector<fs::path> GetFilesOldestFirst(const fs::path& folder)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // A draft is a log that a run was stopped in the middle of writing.
        if (entry.is_regular_file() && !IsDraft(entry.path()))
            files.emplace_back(entry.last_write_time(), entry.path());
    }
    // Pairs compare by time first and by path on a tie.
    return Select(Sorted(files), [](const auto& file) { return file.second; });
}

void DeleteFiles(const std::vector<fs::path>& files)
{
    // A file that is already gone is no error to fs::remove. The first one that does throw ends
    // the loop.
    Attempt("error occurred during delete files : {0}", [&] {
        for (const fs::path& file : files)
            fs::remove(file);
    });
}

} // namespace

bool LogFileManager::MakeDirectory() const
{
    return Attempt("error occurred during make directory : {0}", [this] { fs::create_directories(path); });
}

void LogFileManager::GetSavedLogFiles()
{
    Attempt("error occurred during get files : {0}", [this] {
        RemoveStaleDrafts(path);
        savedLogFiles = GetFilesOldestFirst(path);
    });

    const int limit = LogModuleParameters::Config().LimitOfLogFiles;
    // With a limit of 300, a folder of 600 files is left alone, while one of 601 loses its oldest
    // 300 and keeps 301.
    if (Count(savedLogFiles) > 2 * limit) {
        // The job owns its own list of paths, so the member can shrink at once while the worker is
        // still deleting.
        RunOnWorker([surplus = Take(savedLogFiles, limit)] { DeleteFiles(surplus); });
        savedLogFiles = Skip(savedLogFiles, limit);
    }
    savedLogFilesCount = Count(savedLogFiles);
}

void LogFileManager::AddLogBuffer(std::vector<LogBuffer> logs)
{
    for (LogBuffer& buffer : logs) {
        if (!buffer.empty())
            logBufferCache.push_back(std::move(buffer));
    }
}

void LogFileManager::SaveLogs(const Converter& convertToLog, bool applyLimit)
{
    const int limit = LogModuleParameters::Config().LimitOfLogFiles;
    while (NeedSaveLogs()) {
        // The limit is checked again before each file. With a limit of 300, 299 files listed and
        // three buffers waiting, one buffer is written and two stay in memory.
        if (applyLimit && Count(savedLogFiles) >= limit) {
            LogModuleParameters::ErrorLog(
                fmt::format("The limit on the number of files ({0}) that can be saved has been exceeded", limit));
            return;
        }
        if (!SaveOldestBuffer(convertToLog))
            return;
    }
}

bool LogFileManager::SaveOldestBuffer(const Converter& convertToLog)
{
    std::string text;
    // A buffer that cannot be encoded is dropped, or it would stay at the front and hold up those
    // behind it. The false still ends this call to SaveLogs.
    if (!Attempt("error occurred during encoding log : {0}", [&] { text = convertToLog(logBufferCache.front()); })) {
        logBufferCache.pop_front();
        return false;
    }

    const fs::path file = path / NewGuid();
    if (!Attempt("error occurred during save log : {0}", [&] { ReplaceFile(file, text); }))
        return false;
    // The buffer leaves the queue only once its file is written, so a failed write finds it at the
    // front again next time.
    logBufferCache.pop_front();
    savedLogFiles.push_back(file);
    savedLogFilesCount = Count(savedLogFiles);
    return true;
}

std::vector<LogFile> LogFileManager::TakeLogs()
{
    std::vector<LogFile> files;
    for (const fs::path& file : Take(savedLogFiles, LogModuleParameters::Config().MaxSendLogsAtOneTime)) {
        // An unreadable file would otherwise take up one of the places in each later batch.
        if (!Attempt("error occurred during read file : {0}", [&] { files.push_back({file, ReadFile(file)}); }))
            Unlist(file);
    }
    return files;
}

void LogFileManager::DeleteFile(const fs::path& file)
{
    // The file is unlisted even when its deletion failed, so this run does not post it again.
    DeleteFiles({file});
    Unlist(file);
}

void LogFileManager::Unlist(const fs::path& file)
{
    std::erase(savedLogFiles, file);
    savedLogFilesCount = Count(savedLogFiles);
}

} // namespace Orvel::LogModule
