#pragma once

#include "core/logging/log_cache.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>

namespace Orvel::LogModule {

struct LogFile {
    std::filesystem::path Path;
    std::string Body;
};

/// One logger's folder, with a file for each buffer that has not been sent. Faults go to the module's error log.
///
/// One thread at a time may use it, but for the count, which any may read.
class LogFileManager {
public:
    using Converter = std::function<std::string(const LogBuffer&)>;

    explicit LogFileManager(std::filesystem::path path) : path(std::move(path)) {}

    bool MakeDirectory() const;
    /// Lists what earlier runs have left, and deletes the drafts of files that they did not finish. Of more than twice
    /// the limit, a limit's worth of the oldest is deleted.
    void GetSavedLogFiles();

    int SavedLogFilesCount() const { return savedLogFilesCount; }
    bool NeedSaveLogs() const { return !logBufferCache.empty(); }
    bool NeedSendLogs() const { return !savedLogFiles.empty(); }

    void AddLogBuffer(std::vector<LogBuffer> logs);
    /// What cannot be written now stays for a later call.
    void SaveLogs(const Converter& convertToLog, bool applyLimit);
    /// The oldest files, which stay listed. One that cannot be read is passed over until the next run.
    std::vector<LogFile> TakeLogs();
    void DeleteFile(const std::filesystem::path& file);

private:
    /// Answers whether to go on with the next.
    bool SaveOldestBuffer(const Converter& convertToLog);
    void Unlist(const std::filesystem::path& file);

    const std::filesystem::path path;
    std::deque<LogBuffer> logBufferCache;
    /// Oldest first.
    std::vector<std::filesystem::path> savedLogFiles;
    std::atomic<int> savedLogFilesCount = 0;
};

} // namespace Orvel::LogModule
