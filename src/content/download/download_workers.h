#pragma once

#include "content/download/buffer_recycler.h"
#include "content/download/queue_worker.h"
#include "content/download/stream_file.h"

#include <atomic>
#include <map>

namespace Orvel {

struct SlowWriteParam {
    /// `End` closes the file. `Discard` also deletes it, and forgets that it failed.
    enum class Action { Write, End, Discard };

    std::string FilePath;
    Action What = Action::Write;
    BufferRecycler::Buffer Buffer;
    size_t Length = 0;
};

/// Writes pieces of files at the lowest priority, with a pause after each.
class SlowWriteWorker final : public QueueWorker<SlowWriteParam> {
public:
    static SlowWriteWorker& Instance();
    ~SlowWriteWorker() override { Stop(); }

    /// Whether the file is open, or has a piece in hand or in the queue.
    bool IsProcessing(const std::string& filePath) const;
    /// Nothing when the file is not open.
    std::optional<uint64_t> GetPosition(const std::string& filePath) const;
    bool HasFailed(const std::string& filePath) const;

    /// Drops the file's queued pieces, and has it closed and deleted.
    void Discard(const std::string& filePath);
    /// Stops, and closes every file.
    void Reset();

private:
    struct Output {
        /// Only the worker's thread uses it.
        std::optional<StreamFile> file;
        std::atomic<uint64_t> position = 0;
        std::atomic<bool> hasFailed = false;
    };

    void OnStart() override;
    void OnSleep() override;
    void Work(SlowWriteParam& item) override;
    Output& OutputFor(const std::string& filePath);
    void Forget(const std::string& filePath);

    mutable std::mutex fileStreamSync;
    std::map<std::string, Output> fileStreams;
};

/// Inflates "name.tmp123" into "name". Either way the temporary file goes; a failure is logged and leaves no file.
class GZipDecodeWorker final : public QueueWorker<std::string> {
public:
    /// Chooses between a large buffer and a small one.
    static inline std::atomic<bool> IsFast = true;

    static GZipDecodeWorker& Instance();
    ~GZipDecodeWorker() override { Stop(); }

    static void EnqueueFile(std::string path) { Instance().Enqueue(std::move(path)); }
    static bool ContainsFile(const std::string& path) { return Instance().Contains(path); }

private:
    void Work(std::string& path) override;
};

namespace DownloadWorkers {

/// Blocks until both workers have done all that they were given, for a loop that must not run ahead of them.
void WaitUntilIdle();

} // namespace DownloadWorkers

} // namespace Orvel
