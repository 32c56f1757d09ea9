/*
 * Two background queues put downloads on the disk: one writes pieces of bodies to files, the other
 * turns a gzip temporary file into its final one. Callers follow a path through `fileStreams`,
 * where an entry appears with the first piece worked on and goes with `End` or `Discard`; after a
 * failure it stays, so that the failure can be seen. The outcome of inflating shows in whether the
 * final file exists.
 */
#include "content/download/download_workers.h"

#include "base/io/compression.h"
#include "base/io/files.h"
#include "base/log.h"
#include "content/index/content_paths.h"
#include "content/index/disk_cache.h"
#include "engine/scene/engine.h"

#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

namespace Orvel {
namespace {

constexpr std::chrono::milliseconds SleepTime{10};
constexpr int LowestPriority = 19;
constexpr size_t SmallBufferSize = 8 << 10;
constexpr size_t BigBufferSize = 64 << 10;

// The pool is cleared last, since a worker still running would put its buffers back into it.
const ShutdownHook stopWorkers([] {
    SlowWriteWorker::Instance().Reset();
    GZipDecodeWorker::Instance().Stop();
    BufferRecycler::Clear();
});

/// ".tmp" and any digits.
bool IsTempExtension(std::string_view extension)
{
    constexpr std::string_view Temp = ".tmp";
    // The search starts after the prefix, so ".tmp" alone passes, and ".tmp7x" fails on its "x".
    return extension.starts_with(Temp) && extension.find_first_not_of("0123456789", Temp.size()) == extension.npos;
}

void Inflate(const std::string& from, const std::string& to)
{
    const size_t bufferSize = GZipDecodeWorker::IsFast ? BigBufferSize : SmallBufferSize;
    BufferRecycler::Buffer compressed = BufferRecycler::Alloc(bufferSize);
    BufferRecycler::Buffer inflated = BufferRecycler::Alloc(bufferSize);

    StreamFile input(from, StreamFile::Mode::Read);
    StreamFile output(to, StreamFile::Mode::Create);
    GzipDecompress([&] { return input.Read(compressed); }, inflated,
                   [&](std::string_view piece) { output.Write(piece); });
    output.Close();
    FlushToDisk(to);

    BufferRecycler::Free(std::move(compressed));
    BufferRecycler::Free(std::move(inflated));
}

} // namespace

SlowWriteWorker& SlowWriteWorker::Instance()
{
    static SlowWriteWorker instance;
    return instance;
}

// A failed file counts as finished although its entry stays, or those who wait on it would never
// go on.
bool SlowWriteWorker::IsProcessing(const std::string& filePath) const
{
    // In this order: a piece leaves the queue only after it has opened its file.
    return Any([&](const SlowWriteParam& item) { return item.FilePath == filePath; }) ||
           (GetPosition(filePath) && !HasFailed(filePath));
}

std::optional<uint64_t> SlowWriteWorker::GetPosition(const std::string& filePath) const
{
    const std::scoped_lock lock(fileStreamSync);
    const auto found = fileStreams.find(filePath);
    return found == fileStreams.end() ? std::nullopt : std::optional(found->second.position.load());
}

bool SlowWriteWorker::HasFailed(const std::string& filePath) const
{
    const std::scoped_lock lock(fileStreamSync);
    const auto found = fileStreams.find(filePath);
    return found != fileStreams.end() && found->second.hasFailed;
}

void SlowWriteWorker::Discard(const std::string& filePath)
{
    RemoveQueued([&](const SlowWriteParam& item) { return item.FilePath == filePath; });
    Enqueue({filePath, SlowWriteParam::Action::Discard});
}

void SlowWriteWorker::Reset()
{
    Stop();
    fileStreams.clear();
}

void SlowWriteWorker::OnStart()
{
    // On Linux, this call with a thread's id changes that thread alone, not the whole process.
    setpriority(PRIO_PROCESS, gettid(), LowestPriority);
}

void SlowWriteWorker::OnSleep()
{
    std::this_thread::sleep_for(SleepTime);
}

void SlowWriteWorker::Work(SlowWriteParam& item)
{
    if (item.What == SlowWriteParam::Action::Discard) {
        Forget(item.FilePath);
        return DiskCache::DeleteFile(item.FilePath);
    }

    Output& output = OutputFor(item.FilePath);
    // Once a piece has failed, later ones would leave a gap, so they are skipped until `Discard`
    // removes the entry.
    if (output.hasFailed)
        return;
    try {
        // Opening here, before the action is looked at, lets a lone `End` make the file of an
        // empty body.
        if (!output.file)
            output.file.emplace(item.FilePath, StreamFile::Mode::Create);
        if (item.What == SlowWriteParam::Action::End) {
            output.file->Close();
            return Forget(item.FilePath);
        }
        output.file->Write({item.Buffer.data(), item.Length});
        output.position += item.Length;
    } catch (const std::system_error& error) {
        LogWarning("{}", error.what());
        output.hasFailed = true;
    }
    BufferRecycler::Free(std::move(item.Buffer));
    // With pieces of 256 KiB, this pause alone keeps the rate under 25 MiB a second.
    std::this_thread::sleep_for(SleepTime);
}

SlowWriteWorker::Output& SlowWriteWorker::OutputFor(const std::string& filePath)
{
    const std::scoped_lock lock(fileStreamSync);
    // The reference may outlive the lock: inserting or erasing other entries of a map does not
    // move this one.
    return fileStreams[filePath];
}

void SlowWriteWorker::Forget(const std::string& filePath)
{
    const std::scoped_lock lock(fileStreamSync);
    fileStreams.erase(filePath);
}

GZipDecodeWorker& GZipDecodeWorker::Instance()
{
    static GZipDecodeWorker instance;
    return instance;
}

void GZipDecodeWorker::Work(std::string& path)
{
    const std::string_view suffix = ContentPaths::ExtensionOf(path);
    if (!IsTempExtension(suffix))
        throw std::invalid_argument("bad path: " + path);

    const std::string finalPath = ContentPaths::WithoutExtension(path);
    // "a.bin.tmp12" is inflated into "a.bin.ungz.tmp12", which is renamed to "a.bin" only when
    // whole and flushed, so a partial file never bears the final name.
    const std::string intermediatePath = fmt::format("{}.ungz{}", finalPath, suffix);
    // An older file must go first, or a failed inflation would leave it to be taken for the new
    // one.
    DiskCache::DeleteFile(finalPath);
    try {
        Inflate(path, intermediatePath);
        std::filesystem::rename(intermediatePath, finalPath);
    } catch (const std::exception& error) {
        LogError("{0}\npath: {1}", error.what(), path);
        DiskCache::DeleteFile(intermediatePath);
    }
    DiskCache::DeleteFile(path);
}

void DownloadWorkers::WaitUntilIdle()
{
    while (!SlowWriteWorker::Instance().IsIdle() || !GZipDecodeWorker::Instance().IsIdle())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace Orvel
