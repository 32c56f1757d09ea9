#pragma once

#include "base/log.h"
#include "devtools/replay/replay_record.h"
#include "engine/scene/engine.h"
#include "engine/scene/lifetime.h"
#include "tests/driver/game_driver.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>

namespace Orvel::Development::Aging {

class RandomClickPublisher;
class RandomTapPublisher;
namespace Replay {
class ReplayRecorder;
}

/// Random play from the home on the driver's virtual clock: two random fingers and random clicks, and the back key
/// after 30 seconds on one view. It ends at its time, or at the first thing that must not happen: an error in the log,
/// taps blocked, a view loading or a failed request unanswered for 60 seconds with nothing in flight, or a view that
/// cannot be left, which no tap and no back key has taken off the top in five minutes with nothing in flight. Whatever
/// the stand-in has no answer for is listed, not failed.
///
/// The run replays: the same seed makes the same taps, views and requests. The driver waits for every transfer and
/// download worker (`GameDriver::isReplayable`), the requests to one server go one at a time in the order they were
/// sent (`Http::SendInTurn`), so that the stand-in applies them in that order, the date is the driver's clock counted
/// from the stand-in's sample day, and each request tells the stand-in that date (`ApiServer::ClientClockHeader`), for
/// one that follows it.
///
/// The clicks are recorded as they go, into "seed-N.json" of its folder, with how the run stands in "seed-N.txt", so
/// that a run that a crash or a sanitiser ends leaves them too; the player of the replay panel takes the record. Both
/// are removed when the run ends well.
class SoakRun {
public:
    struct Options {
        uint64_t seed = 1;
        double seconds = 600;
        std::filesystem::path folder;
        /// Told each measure of the memory curve as it is taken: the virtual minute and the megabytes.
        std::function<void(size_t, double)> onMeasure;
        /// Where to write what the run did, a line for each change of the views, each input, each request sent and
        /// each message of a realtime link, with its frame and virtual time: two runs of one seed write the same,
        /// but for the new device's credentials. None is written unless it is given. A trace that cannot be written
        /// whole fails the run.
        std::filesystem::path trace;
    };

    SoakRun(GameDriver& game, Options options);
    ~SoakRun();
    SoakRun(const SoakRun&) = delete;
    SoakRun& operator=(const SoakRun&) = delete;

    /// Plays to the end; `enterTown` brings the client into the town, at the start and after it has quit. Answers what
    /// went wrong, nothing when nothing did.
    std::vector<std::string> Play(const std::function<void()>& enterTown);

    /// The paths that the stand-in could not answer.
    const std::set<std::string>& Unanswered() const { return unanswered; }
    /// The resident memory in megabytes at the start and at the end of each virtual minute.
    const std::vector<double>& MemoryCurve() const { return memory; }
    /// A line on the run: the seed, the inputs recorded, the relaunches and where it ended.
    std::string Summary() const;

    /// The process's resident memory now, in megabytes; 0 where the system does not tell.
    static double ResidentMegabytes();

private:
    void Begin(const std::function<void()>& enterTown);
    void Hear(LogSeverity severity, std::string_view message);
    void Measure();
    bool HasFault() const;
    void AddFault(std::string fault);
    std::filesystem::path RecordFile(std::string_view extension) const;
    void KeepRecord(std::string_view state);
    void Trace(std::string_view line);
    void TraceInputs();
    /// Fails the run when the trace has failed to open or to take what was written to it, and stops writing it.
    void CheckTrace();
    /// Writes out the rest of the trace and closes it, which fails the run when that fails.
    void EndTrace();

    GameDriver& game;
    Options options;
    std::mt19937_64 generator;
    mutable std::mutex heard;
    LogListener listener;
    std::vector<std::string> faults;
    std::set<std::string> unanswered;
    std::vector<double> memory;
    int relaunches = 0;
    /// The virtual seconds played, across relaunches, which the date follows.
    std::atomic<double> played = 0;
    FrameHook clock;
    Handle<RandomTapPublisher> taps;
    Handle<RandomClickPublisher> clicks;
    Handle<Replay::ReplayRecorder> recorder;
    /// The recorder's inputs move into it at each save, so that an hour's play does not pile them up in memory.
    Replay::GrowingRecordFile recordFile;
    std::unique_ptr<std::ofstream> trace;
    /// The recorder's inputs that the trace has told.
    size_t tracedInputs = 0;
    Lifetime tracing;
};

} // namespace Orvel::Development::Aging
