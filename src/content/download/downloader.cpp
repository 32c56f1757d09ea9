/*
 * Brings files from the server into the data directory, with one coroutine for each path and a
 * shared scheduler that limits how many run and start at once. An attempt waits for a slot,
 * streams the body into a temporary file while watching for stalls, then renames or inflates it
 * into place and checks its size; a failed one may go round again. Groups only await their
 * members. The worker lambdas get copies of what they need and leave the scheduler alone.
 */
#include "content/download/downloader.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/log.h"
#include "content/download/download_workers.h"
#include "content/download/download_writers.h"
#include "content/index/content_paths.h"
#include "content/index/disk_cache.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/services/workers.h"

#include <random>

namespace Orvel {
namespace {

/// The magic number and the method. The flags that follow may be anything.
constexpr std::string_view GZipHeader = "\x1F\x8B\x08";
constexpr size_t SlowBufferSize = 256 << 10;
constexpr double RetrySeconds = 0.5;
constexpr int StatusOk = 200;
/// This many more downloads than there are slots look for one every frame. The others back off, by this many steps at
/// the most.
constexpr int EagerWaiters = 10;
constexpr int MaxBackOffSteps = 10;
/// Transfers that start together end together, and each body is written in the frame in which it ends: a few starts a
/// frame spread those writes out.
constexpr int StartsPerFrame = 4;

struct Scheduler {
    std::map<std::string, Ref<Downloader>> all;
    /// Those that hold a slot.
    std::vector<const Downloader*> downloading;
    /// How often no slot was found since a transfer last reported progress.
    int waitingCount = 0;
    int maxParallels = Downloader::DefaultMaxParallels;
    bool isFast = true;
    int32_t startFrame = 0;
    int startsInFrame = 0;
};

Scheduler scheduler;
const ShutdownHook resetDownloader([] { scheduler = {}; });

bool HasStartLeftInFrame()
{
    return scheduler.startFrame != Time::FrameCount() || scheduler.startsInFrame < StartsPerFrame;
}

void CountStart()
{
    // With 4 starts allowed, the first in frame 120 brings the count to 1, and a fifth must wait
    // for frame 121.
    if (std::exchange(scheduler.startFrame, Time::FrameCount()) != Time::FrameCount())
        scheduler.startsInFrame = 0;
    ++scheduler.startsInFrame;
}

bool IsClientError(int status)
{
    return status >= 400 && status <= 499;
}

int32_t Saturated(uint64_t byteCount)
{
    return static_cast<int32_t>(std::min<uint64_t>(byteCount, INT32_MAX));
}

Ref<IWriter> MakeWriter(const std::string& path)
{
    if (scheduler.isFast)
        return New<FastWriter>(path);
    return New<SlowWriter>(path, SlowBufferSize);
}

Ref<HttpExchange> SendRequest(const std::string& url, const Ref<IWriter>& writer)
{
    HttpRequest request{.url = url, .bodyHandler = writer};
    request.headers.Set("accept-encoding", "gzip");
    return Http::Send(Forever, std::move(request));
}

} // namespace

Ref<Downloader> Downloader::Create(const std::string& prefixURL, const std::string& localPath,
                                   const std::string& downloadPath, int32_t size, int priority, Owner owner,
                                   Callback callback)
{
    // A path is fetched once at a time: later callers join the running download, and their URL,
    // size and priority are ignored. A download has a single callback, so when either side has
    // one, a group is made around it.
    if (const Ref<Downloader> running = GetOrDefault(scheduler.all, localPath))
        return callback || running->callback ? Create({running}, owner, std::move(callback)) : running;
    if (!JoinInside({}, localPath))
        throw std::invalid_argument(fmt::format("\"{}\" is not inside the data directory", localPath));

    const auto download = scheduler.all[localPath] = New<Downloader>();
    download->Path = localPath;
    download->URL = prefixURL + downloadPath;
    download->DataPath = ContentPaths::DataRootPrefix() + localPath;
    download->FileLength = size;
    download->listedSize = size;
    download->Priority = priority;
    download->IsDownloading = true;
    if (callback)
        download->callback = owner.Guard(std::move(callback));
    CoroutineRunner::Run(download->RunTransfers());
    return download;
}

Ref<Downloader> Downloader::Create(std::vector<Ref<Downloader>> downloaders, Owner owner, Callback callback)
{
    const auto group = New<Downloader>();
    group->tasks = std::move(downloaders);
    if (!group->tasks.empty())
        group->DataPath = group->tasks.front()->DataPath;
    if (callback)
        group->callback = owner.Guard(std::move(callback));
    CoroutineRunner::Run(group->RunGroup());
    return group;
}

const std::map<std::string, Ref<Downloader>>& Downloader::All()
{
    return scheduler.all;
}

int Downloader::MaxParallels()
{
    return scheduler.maxParallels;
}

size_t Downloader::SlowWriterBufferSize()
{
    return SlowBufferSize;
}

void Downloader::InitializePerformance(bool isHighSpec, int maxParallels)
{
    scheduler.maxParallels = isHighSpec ? maxParallels : DefaultMaxParallels;
    scheduler.isFast = true;
}

void Downloader::SlowMode()
{
    scheduler.isFast = false;
}

bool Downloader::IsFast()
{
    return scheduler.isFast;
}

const std::string& Downloader::TempExtension()
{
    static const std::string extension = fmt::format(".tmp{}", std::random_device()() % UINT16_MAX);
    return extension;
}

Routine Downloader::RunGroup()
{
    // Awaiting them in turn is enough: the members run on their own, so the group ends with its
    // slowest, and a failure does not cut the wait short.
    for (const Ref<Downloader>& member : tasks)
        co_await member;
    IsWaiting = false;
    IsError = Any(tasks, [](const Ref<Downloader>& member) { return member->IsError; });
    IsDone = !IsError;
    if (callback)
        callback(*this);
}

// Each turn of the loop is one attempt. Only a wrong size or a 4xx status uses up `retryingLimit`;
// after other failures, such as a 503 or a failed write, it tries again without limit.
Routine Downloader::RunTransfers()
{
    while (true) {
        // A file that is already whole, of the size that the index lists, is kept: a download listed before another
        // brought it would otherwise delete it under a load that has just found it there, and fetch it again.
        if (listedSize >= 1 && DiskCache::Exists(DataPath, listedSize)) {
            IsWaiting = false;
            co_return Finish(true);
        }
        co_await WaitForSlot();
        IsWaiting = false;
        // Nothing suspends from here until the download is in `downloading`, so no other can take
        // the same slot meanwhile.
        CountStart();
        // Only a file in the way, cut short or of unknown size, is deleted here, at once, so that it is never taken for
        // the new one: deleting is what costs, and a file is seldom there.
        if (DiskCache::Exists(DataPath))
            DiskCache::DeleteFile(DataPath);
        scheduler.downloading.push_back(this);

        const Ref<IWriter> writer = MakeWriter(TempPath());
        writer->Open();
        const Ref<HttpExchange> request = SendRequest(URL, writer);
        co_await Watch(request, writer);

        const int status = request->StatusCode();
        bool isWrongSize = false;
        if (status == StatusOk && !writer->HasFailed()) {
            IsDownloading = false;
            // The network is done with, so another transfer may start while this file is finished
            // on the disk.
            std::erase(scheduler.downloading, this);
            // The header and the bytes must agree: a body that is labelled gzip but begins
            // otherwise is kept as it came.
            const bool isGzip = request->ResponseHeaders().Get("content-encoding") == "gzip" &&
                                writer->Header().starts_with(GZipHeader);
            const FinalFile made = co_await MakeFinalFile(isGzip);
            if (made != FinalFile::WrongSize)
                co_return Finish(made == FinalFile::Whole);
            // Cut short on the way, or not the file that was listed: it is fetched again.
            isWrongSize = true;
            LogWarning("{0}: {1}", Error, DataPath);
        } else {
            Error = status == StatusOk ? "The file could not be written" : request->Error();
            // The next attempt writes to the same temporary path, so the old file must be closed
            // and gone.
            co_await writer->Discard();
        }

        LogWarning("download failed: {0} {1}", status, URL);
        if ((isWrongSize || IsClientError(status)) && --retryingLimit <= 0) {
            LogError("download failed: {0} {1}", status, URL);
            std::erase(scheduler.downloading, this);
            co_return Finish(false);
        }
        // A failed transfer keeps its slot through this wait, which holds back other starts
        // meanwhile. After a wrong size the slot was already given up, and the erase below finds
        // nothing.
        co_await WaitRealSeconds(RetrySeconds);
        IsDownloading = false;
        std::erase(scheduler.downloading, this);
    }
}

Routine Downloader::WaitForSlot()
{
    while (!CanStartDownload()) {
        // Slots are free and only this frame's starts are used up, so this wait does not add to
        // the back-off.
        if (!HasStartLeftInFrame() && Count(scheduler.downloading) < scheduler.maxParallels) {
            co_await NextFrame();
            continue;
        }
        const int count = ++scheduler.waitingCount;
        if (scheduler.isFast && count < scheduler.maxParallels + EagerWaiters) {
            co_await NextFrame();
        } else {
            // With 8 parallels in fast mode, counts up to 17 look again in the next frame; 18
            // waits 8 steps, and from 20 on it stays at 10.
            const int steps = std::clamp(scheduler.isFast ? count - EagerWaiters : count, 1, MaxBackOffSteps);
            co_await WaitSeconds(steps * DefaultWaitMs / 1000.0);
        }
    }
}

// A waiting download of higher priority holds this one back even if a slot is free; equal
// priorities do not block each other.
bool Downloader::CanStartDownload() const
{
    return HasStartLeftInFrame() && Count(scheduler.downloading) < scheduler.maxParallels &&
           !Any(
               scheduler.all,
               [this](const auto& entry) { return entry.second->IsWaiting && entry.second->Priority > Priority; });
}

Routine Downloader::Watch(Ref<HttpExchange> request, Ref<IWriter> writer)
{
    uint64_t received = 0;
    Deadline stall(StallSeconds, TimeMode::Real);
    // The writer is waited for only at status 200, since a failed request may never complete it.
    while (!request->IsDone() || (request->StatusCode() == StatusOk && !writer->IsDone())) {
        NoteProgress(*writer);
        if (std::exchange(received, writer->ReceivedSize()) != writer->ReceivedSize())
            stall = Deadline(StallSeconds, TimeMode::Real);
        else if (stall.HasPassed())
            request->Abort();
        scheduler.waitingCount = 0;
        co_await NextFrame();
    }
}

void Downloader::NoteProgress(const IWriter& writer)
{
    Progress = Saturated(writer.Position());
    // Without a listed size the announced one is used, and it is raised when more comes, so
    // `Progress` does not exceed a known length.
    if (FileLength < 1 && writer.ContentLength() > 0)
        FileLength = Saturated(writer.ContentLength());
    if (FileLength >= 1)
        FileLength = std::max(FileLength, Progress);
}

RoutineOf<Downloader::FinalFile> Downloader::MakeFinalFile(bool isGzip)
{
    if (isGzip) {
        GZipDecodeWorker::IsFast = scheduler.isFast;
        GZipDecodeWorker::EnqueueFile(TempPath());
        co_await WaitWhile([path = TempPath()] { return GZipDecodeWorker::ContainsFile(path); });
    }
    // Empty means that no file was made. It is shared so that it lives as long as the worker's
    // task.
    const auto size = std::make_shared<std::optional<uintmax_t>>();
    co_await RunOnWorker([from = TempPath(), to = DataPath, isGzip, listed = listedSize, size] {
        // Written through first, so that a machine that stops finds the old file or the whole new one.
        if (!isGzip) {
            try {
                FlushToDisk(from);
                std::filesystem::rename(from, to);
            } catch (const std::filesystem::filesystem_error& error) {
                LogError("{0}\npath: {1}", error.code().message(), to);
                DiskCache::DeleteFile(from);
            }
        }
        // The inflater reports nothing, so success is read from the disk. A file found here is
        // new, as an older one was deleted before the transfer.
        if (std::error_code error; DiskCache::Exists(to)) {
            const uintmax_t bytes = std::filesystem::file_size(to, error);
            if (!error)
                *size = bytes;
        }
        // If 1000 bytes are listed and 900 came, the file is deleted, so that no later load takes
        // it for whole.
        if (*size && listed >= 1 && **size != static_cast<uintmax_t>(listed))
            DiskCache::DeleteFile(to);
    });
    if (!*size) {
        Error = "The body could not be turned into its file";
        co_return FinalFile::Missing;
    }
    if (listedSize < 1 || **size == static_cast<uintmax_t>(listedSize))
        co_return FinalFile::Whole;
    Error = fmt::format("The file is {} bytes, where {} were listed", **size, listedSize);
    co_return FinalFile::WrongSize;
}

void Downloader::Finish(bool hasSucceeded)
{
    (hasSucceeded ? IsDone : IsError) = true;
    IsDownloading = false;
    // A gzip body counts its compressed bytes: 300 of a listed 1000 would otherwise leave a
    // finished download at 30 percent.
    if (hasSucceeded && FileLength >= 1)
        Progress = FileLength = std::max(Progress, FileLength);
    // Removed before the callback, so that a callback asking for this path again gets a new
    // download rather than this finished one.
    scheduler.all.erase(Path);
    if (callback)
        callback(*this);
}

} // namespace Orvel
