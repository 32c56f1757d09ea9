#include "base/io/files.h"
#include "base/numbers/random.h"
#include "core/objects/component_locator.h"
#include "core/tasks/task_queue.h"
#include "devtools/random_play/random_click_publisher.h"
#include "devtools/random_play/random_tap_publisher.h"
#include "devtools/replay/replay_recorder.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/overlays/tap_blocker.h"

#include <cstdlib>
#include <random>
#include <set>

namespace Orvel::Development::Aging {
namespace {

/// The seed and the length of the run: the defaults keep it to a few minutes under the sanitisers, and the long runs
/// of scripts/soak set both.
uint64_t Seed()
{
    const char* seed = std::getenv("ORVEL_SOAK_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

double VirtualSeconds()
{
    const char* seconds = std::getenv("ORVEL_SOAK_SECONDS");
    return seconds ? std::strtod(seconds, nullptr) : 600;
}

/// How long taps may stay blocked, a view loading or a failed request unanswered, with nothing in flight.
constexpr double StuckSeconds = 60;
/// How long one view may stay on top before the back key is pressed.
constexpr double BackKeySeconds = 30;

/// One thing that must not last: how long it has held with nothing in flight.
struct Watch {
    std::string what;
    std::function<bool()> holds;
    std::optional<double> since;
};

/// Two random fingers and random clicks, from the home, on a virtual clock. Whatever the stand-in has no answer for is
/// listed, not failed. When it fails, the clicks that led there are kept under build/soak/ with the seed, as a record
/// that the replay player takes.
class RandomPlaySoak : public GameFlow {
public:
    RandomPlaySoak() : generator(Seed())
    {
        Random::SetSource([this] { return std::uniform_real_distribution<double>(0, 1)(generator); });
    }
    ~RandomPlaySoak() override { Random::SetSource({}); }

    void Begin()
    {
        game.Launch().StartInTown();
        const Handle<EngineObject> tools = EngineObject::Create("RandomPlay");
        tools->MoveToScene(Scenes::Persistent());
        taps = tools->AddComponent<RandomTapPublisher>();
        clicks = tools->AddComponent<RandomClickPublisher>();
        recorder = tools->AddComponent<Replay::ReplayRecorder>();
        recorder->SetIsRecordEnable(true);
        taps->Play();
        clicks->Play();
    }

    static std::filesystem::path RecordFile(std::string_view extension)
    {
        return SourceDirectory() / "build/soak" / fmt::format("seed-{}.{}", Seed(), extension);
    }

    /// The clicks so far, under the seed, for the player to replay. It is kept up to date as the run goes, so that a
    /// run that a sanitiser ends leaves it too.
    void KeepRecord(std::string_view state) const
    {
        ReplaceFile(RecordFile("json"), recorder->ReplayRecord()->ToJson());
        ReplaceFile(RecordFile("txt"), fmt::format("seed {}: {} at {:.1f} virtual seconds, on {}\n", Seed(), state,
                                                   Time::Now(), game.TopView()));
    }

    std::mt19937_64 generator;
    Handle<RandomTapPublisher> taps;
    Handle<RandomClickPublisher> clicks;
    Handle<Replay::ReplayRecorder> recorder;
};

TEST_F(RandomPlaySoak, TwoFingersAndRandomClicksFromTheHomeLeaveNothingStuck)
{
    const auto unanswered = ExpectedErrors::Perhaps("The stand-in has no answer for");
    Begin();
    const auto blocker = [] { return ComponentLocator::GetOrNull<TapBlocker>(); };
    std::vector<Watch> watches{
        {"taps blocked", [&] { return blocker() && blocker()->IsBlocking(); }},
        {"a view loading", [] { return ViewDirector::Current().AreViewsLoading(); }},
        {"a failed request unanswered", [] { return TaskQueue::Instance()->HasFailureTask(); }},
    };

    std::string topView = game.TopView();
    double topSince = Time::Now();
    const double end = Time::Now() + VirtualSeconds();
    int relaunches = 0;
    double nextSave = 0;
    while (Time::Now() < end && !HasFailure()) {
        game.Step();
        if (game.HasQuit()) {
            ++relaunches;
            Begin();
            continue;
        }
        const double now = Time::Now();
        const bool isQuiet = Http::InFlightCount() == 0;
        for (Watch& watch : watches) {
            if (!isQuiet || !watch.holds())
                watch.since.reset();
            else if (now - watch.since.value_or(now) > StuckSeconds)
                ADD_FAILURE() << watch.what << " for " << StuckSeconds << " virtual seconds on " << game.TopView();
            else
                watch.since = watch.since.value_or(now);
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
    }

    std::set<std::string> paths;
    for (const std::string& message : unanswered.Messages())
        paths.insert(message.substr(message.rfind(' ') + 1));
    for (const std::string& path : paths)
        std::cout << "The stand-in could not answer " << path << "\n";
    std::cout << "Seed " << Seed() << ": " << recorder->ReplayRecord()->Logs.size() << " inputs recorded, "
              << relaunches << " relaunches, on " << game.TopView() << " at the end\n";
    if (HasFailure()) {
        KeepRecord("failed");
    } else {
        std::filesystem::remove(RecordFile("json"));
        std::filesystem::remove(RecordFile("txt"));
    }
}

} // namespace
} // namespace Orvel::Development::Aging
