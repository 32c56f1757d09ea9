#pragma once

#include "engine/routine/routine.h"

#include <map>

namespace Orvel {

class HttpExchange;
class IWriter;

/// A file to fetch, for callers that keep a list of their own.
struct DownloaderParameter {
    std::string PrefixURL;
    std::string Path;
    int32_t Size = 0;
};

/// The download of one file into the data directory, or a group of downloads. Await it until it is done or has failed.
///
/// A body goes to a temporary file, which is written through to the disk before it takes the final path, so whatever
/// lies there is whole. A client error, and a file of another size than the one given, are tried three times, and any
/// other failure until it passes.
class Downloader final : public Wait, public Shared {
public:
    using Callback = std::function<void(Downloader&)>;

    static constexpr int DefaultMaxParallels = 2;
    static constexpr int HighSpecMaxParallels = 16;
    static constexpr int DefaultWaitMs = 50;
    /// A transfer that brings nothing for this long is given up, and tried again.
    static constexpr double StallSeconds = 30;

    /// Joins the download of that local path if there is one. A `size` above 0 is the one that the file must have.
    /// `callback` is called once, whatever the outcome. Throws
    /// `std::invalid_argument` for a local path that leads out of the data directory.
    static Ref<Downloader> Create(const std::string& prefixURL, const std::string& localPath,
                                  const std::string& downloadPath, int32_t size = 0, int priority = 0,
                                  Owner owner = Forever, Callback callback = {});
    static Ref<Downloader> Create(std::vector<Ref<Downloader>> downloaders, Owner owner = Forever,
                                  Callback callback = {});

    /// Every download of a file that has not ended, by local path.
    static const std::map<std::string, Ref<Downloader>>& All();
    static bool IsRunning() { return !All().empty(); }

    /// Also goes back to the fast mode.
    static void InitializePerformance(bool isHighSpec, int maxParallels);
    /// From now on a thread of the lowest priority writes the files, so that the frame rate does not suffer.
    static void SlowMode();
    static bool IsFast();
    static int MaxParallels();
    /// The bytes that the slow writer gathers before it writes.
    static size_t SlowWriterBufferSize();

    /// Ends the name of every temporary file of this process.
    static const std::string& TempExtension();

    bool KeepWaiting() override { return !IsDone && !IsError; }

    /// The local path.
    std::string Path;
    std::string URL;
    /// The final file; of a group, its first member's.
    std::string DataPath;
    /// In bytes. The length is 0 while unknown.
    int32_t Progress = 0;
    int32_t FileLength = 0;
    bool IsDone = false;
    bool IsDownloading = false;
    bool IsWaiting = true;
    bool IsError = false;
    /// Of the last attempt that failed.
    std::string Error;
    /// Among those that wait, the highest starts first.
    int Priority = 0;

private:
    Routine RunGroup();
    Routine RunTransfers();
    Routine WaitForSlot();
    bool CanStartDownload() const;
    Routine Watch(Ref<HttpExchange> request, Ref<IWriter> writer);
    void NoteProgress(const IWriter& writer);
    enum class FinalFile { Whole, Missing, WrongSize };
    /// Turns the body into the final file, and says whether it is there and of the size given. Its disk work, the size
    /// check too, is done on workers. A file of the wrong size is deleted.
    RoutineOf<FinalFile> MakeFinalFile(bool isGzip);
    void Finish(bool hasSucceeded);
    std::string TempPath() const { return DataPath + TempExtension(); }

    /// Attempts left for client errors and files of the wrong size.
    int retryingLimit = 3;
    /// What the file must come to, when above 0.
    int32_t listedSize = 0;
    Callback callback;
    std::vector<Ref<Downloader>> tasks;
};

} // namespace Orvel
