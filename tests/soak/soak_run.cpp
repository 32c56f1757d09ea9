#include "tests/soak/soak_run.h"

#include "base/io/files.h"
#include "base/numbers/random.h"
#include "base/text/format.h"
#include "base/time/date_time.h"
#include "core/objects/component_locator.h"
#include "core/tasks/task.h"
#include "core/tasks/task_queue.h"
#include "devtools/random_play/random_click_publisher.h"
#include "devtools/random_play/random_tap_publisher.h"
#include "devtools/replay/replay_recorder.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/reactive/broker.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "network/network_supervisor.h"
#include "realtime/zemps_client_controller.h"
#include "view/overlays/tap_blocker.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace Orvel::Development::Aging {
namespace {

/// How long taps may stay blocked, a view loading or a failed request unanswered, with nothing in flight.
constexpr double StuckSeconds = 60;
/// How long one view may stay on top before the back key is pressed.
constexpr double BackKeySeconds = 30;
/// How long the stack may stay as it is, with nothing in flight, before its top counts as a view that cannot be left:
/// ten presses of the back key and every tap between them have not taken it off.
constexpr double CannotLeaveSeconds = 300;
constexpr std::string_view NoAnswer = "The stand-in has no answer for ";
/// The header of `ApiServer::ClientClockHeader`, which the client's side cannot include.
constexpr std::string_view ClockHeader = "X-Standin-Clock";

/// Where the date starts: the stand-in's sample day, which its players' terms lie around.
DateTimeOffset StartOfPlay()
{
    return {2030, 6, 5, 12, 0, 0, TimeSpan(9, 0, 0)};
}

/// A URL without its scheme, host and port, which differ from run to run.
std::string_view PathOf(std::string_view url)
{
    const size_t host = url.find("://");
    const size_t path = host == std::string_view::npos ? 0 : url.find('/', host + 3);
    return path == std::string_view::npos ? url : url.substr(path);
}

/// One thing that must not last: how long it has held with nothing in flight. A request that comes and goes meanwhile,
/// as the resident produce's do every half minute, stops the count but does not start it again.
struct Watch {
    std::string what;
    std::function<bool()> holds;
    double quietSeconds = 0;
};

} // namespace

SoakRun::SoakRun(GameDriver& game, Options options)
    : game(game),
      options(std::move(options)),
      generator(this->options.seed),
      listener([this](LogSeverity severity, std::string_view message) { Hear(severity, message); }),
      clock(FramePhase::Input,
            [this] {
                played = played + Time::Delta();
                NetworkSupervisor::SetCustomHeader(std::string(ClockHeader),
                                                   DateTimeOffset::UtcNow().ToString("yyyy-MM-ddTHH:mm:ss.fffzzz"));
            }),
      recordFile(RecordFile("json"))
{
    Random::SetSource([this] { return std::uniform_real_distribution<double>(0, 1)(generator); });
    // Any thread may ask for the date.
    WallClock::SetSource([this] { return StartOfPlay().AddSeconds(played); });
    game.isReplayable = true;
    // The stand-in would apply two requests of one frame in whichever order they reached it.
    Http::SendInTurn(true);
    if (this->options.trace.empty())
        return;
    errno = 0;
    trace = std::make_unique<std::ofstream>(this->options.trace);
    CheckTrace();
    Http::SetSendListener([this](const HttpRequest& request) {
        Trace(fmt::format("request {} {}", request.method, PathOf(request.url)));
    });
    Broker::Receive<ZempsConnected>().Subscribe(&tracing, [this](const ZempsConnected& connected) {
        Trace(fmt::format("realtime {} connected", connected.Client->Name));
    });
    Broker::Receive<ZempsDisconnected>().Subscribe(&tracing, [this](const ZempsDisconnected& disconnected) {
        Trace(fmt::format("realtime {} disconnected: {}", disconnected.Client->Name,
                          ToString(disconnected.DisconnectedType)));
    });
    Broker::Receive<ZempsReceivedPayload>().Subscribe(&tracing, [this](const ZempsReceivedPayload& received) {
        Trace(fmt::format("realtime {} received {} of {} bytes", received.Client->Name, received.SectionType,
                          received.Payload.size()));
    });
}

SoakRun::~SoakRun()
{
    if (!options.trace.empty())
        Http::SetSendListener({});
    Http::SendInTurn(false);
    game.isReplayable = false;
    WallClock::SetSource({});
    Random::SetSource({});
}

double SoakRun::ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void SoakRun::Hear(LogSeverity severity, std::string_view message)
{
    if (severity < LogSeverity::Error)
        return;
    // A transfer's thread may log too.
    const std::lock_guard lock(heard);
    if (message.starts_with(NoAnswer))
        unanswered.emplace(message.substr(NoAnswer.size()));
    else
        faults.push_back(fmt::format("an error: {}", message));
}

std::filesystem::path SoakRun::RecordFile(std::string_view extension) const
{
    return options.folder / fmt::format("seed-{}.{}", options.seed, extension);
}

void SoakRun::KeepRecord(std::string_view state)
{
    // The inputs leave the recorder's memory for the file: the trace tells them first.
    TraceInputs();
    recordFile.Write(*recorder->ReplayRecord());
    tracedInputs = 0;
    ReplaceFile(RecordFile("txt"), fmt::format("seed {}: {} at {:.1f} virtual seconds, on {}\n", options.seed, state,
                                               Time::Now(), game.TopView()));
}

void SoakRun::Trace(std::string_view line)
{
    if (!trace)
        return;
    errno = 0;
    *trace << fmt::format("{} {:.4f} {}\n", Time::FrameCount(), Time::Now(), line);
    CheckTrace();
}

void SoakRun::CheckTrace()
{
    // A trace cut short would read as a whole one: the run fails instead, once, and writes no more of it.
    if (!trace || *trace)
        return;
    const int error = errno;
    AddFault(fmt::format("the trace could not be written to {}{}", options.trace.string(),
                         error ? fmt::format(": {}", std::strerror(error)) : ""));
    trace.reset();
}

void SoakRun::EndTrace()
{
    if (!trace)
        return;
    errno = 0;
    trace->close();
    CheckTrace();
    // What the client does after the run is not the run's.
    trace.reset();
}

void SoakRun::TraceInputs()
{
    if (!trace || !recorder)
        return;
    const std::vector<Replay::ReplayEventLog>& logs = recorder->ReplayRecord()->Logs;
    for (; tracedInputs < logs.size(); ++tracedInputs) {
        const Replay::ReplayEventLog& input = logs[tracedInputs];
        Trace(
            fmt::format("input {} {} {} {}", input.ViewName, input.LayerName, input.ObjectName, ToString(input.Type)));
    }
}

void SoakRun::Begin(const std::function<void()>& enterTown)
{
    enterTown();
    const Handle<EngineObject> tools = EngineObject::Create("RandomPlay");
    tools->MoveToScene(Scenes::Persistent());
    taps = tools->AddComponent<RandomTapPublisher>();
    clicks = tools->AddComponent<RandomClickPublisher>();
    recorder = tools->AddComponent<Replay::ReplayRecorder>();
    tracedInputs = 0;
    recordFile.Restart();
    recorder->SetIsRecordEnable(true);
    taps->Play();
    clicks->Play();
}

std::vector<std::string> SoakRun::Play(const std::function<void()>& enterTown)
{
    std::filesystem::create_directories(options.folder);
    memory.clear();
    Measure();
    Begin(enterTown);
    const auto blocker = [] { return ComponentLocator::GetOrNull<TapBlocker>(); };
    std::vector<Watch> watches{
        {"taps blocked", [&] { return blocker() && blocker()->IsBlocking(); }},
        {"a view loading", [] { return ViewDirector::Current().AreViewsLoading(); }},
        {"a failed request unanswered", [] { return TaskQueue::Instance()->HasFailureTask(); }},
    };

    std::string topView = game.TopView();
    double topSince = Time::Now();
    std::string stack = Join(game.Stack(), " ");
    /// How long the stack has stood as it is with nothing in flight.
    double stackQuietSeconds = 0;
    const double start = Time::Now();
    double before = start;
    const double end = start + options.seconds;
    double nextSave = 0;
    Trace(fmt::format("views {}", stack));
    while (Time::Now() < end && !HasFault()) {
        game.Step();
        TraceInputs();
        if (game.HasQuit()) {
            ++relaunches;
            Begin(enterTown);
            continue;
        }
        const double now = Time::Now();
        const double quiet = Http::InFlightCount() == 0 ? now - before : 0;
        before = now;
        for (Watch& watch : watches) {
            if (!watch.holds())
                watch.quietSeconds = 0;
            else if ((watch.quietSeconds += quiet) > StuckSeconds)
                AddFault(fmt::format("{} for {} virtual seconds, the views {}, the task {}", watch.what, StuckSeconds,
                                     Join(game.Stack(), " "), TaskName(TaskQueue::Instance()->ExecutedTask())));
        }
        // The home is where play starts from and comes back to: it is not a view to leave.
        if (const std::string current = Join(game.Stack(), " "); current != stack || game.Stack().size() <= 1) {
            if (current != stack)
                Trace(fmt::format("views {}", current));
            stack = current;
            stackQuietSeconds = 0;
        } else if ((stackQuietSeconds += quiet) > CannotLeaveSeconds) {
            AddFault(fmt::format("a view that cannot be left: {} has stood on top for {} virtual seconds, the views {}",
                                 game.TopView(), CannotLeaveSeconds, stack));
        }
        if (game.TopView() != topView) {
            topView = game.TopView();
            topSince = now;
        } else if (now - topSince > BackKeySeconds) {
            game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape});
            topSince = now;
        }
        if (now >= nextSave) {
            KeepRecord("running");
            nextSave = now + BackKeySeconds;
        }
        if (now - start >= 60.0 * static_cast<double>(memory.size()))
            Measure();
    }

    EndTrace();
    if (!HasFault()) {
        std::filesystem::remove(RecordFile("json"));
        std::filesystem::remove(RecordFile("txt"));
    } else {
        KeepRecord("failed");
    }
    const std::lock_guard lock(heard);
    return faults;
}

void SoakRun::Measure()
{
    memory.push_back(ResidentMegabytes());
    if (options.onMeasure)
        options.onMeasure(memory.size() - 1, memory.back());
}

bool SoakRun::HasFault() const
{
    const std::lock_guard lock(heard);
    return !faults.empty();
}

void SoakRun::AddFault(std::string fault)
{
    const std::lock_guard lock(heard);
    faults.push_back(std::move(fault));
}

std::string SoakRun::Summary() const
{
    return fmt::format("Seed {}: {} inputs recorded, {} relaunches, on {} at the end", options.seed,
                       recorder ? recordFile.Written() + recorder->ReplayRecord()->Logs.size() : 0, relaunches,
                       game.TopView());
}

} // namespace Orvel::Development::Aging
