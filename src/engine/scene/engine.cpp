/*
 * Drives the engine frame by frame. `Step` advances the clocks, runs the phases in order and lets
 * the scene finish the frame; `Run` repeats that by the real clock until a quit is requested.
 * Clocks, settings and application state share the `loop` record, which `Shutdown` resets, while
 * subscriptions live apart in `AllHooks`. Stepping or shutting down from inside a frame throws.
 */
#include "engine/scene/engine.h"

#include "engine/scene/scene_graph.h"

#include <chrono>

namespace Orvel {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr size_t PhaseCount = static_cast<size_t>(FramePhase::EndOfFrame) + 1;
constexpr int32_t DefaultFrameRate = 60;

/// Thirty steps of 1/30 s must reach a deadline of one second, however they were rounded.
constexpr double TimeTolerance = 1e-6;

struct LoopState {
    double now = 0;
    double unscaledNow = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    float maximumDelta = 1 / 3.0f;
    int32_t frameCount = 0;
    int32_t targetFrameRate = DefaultFrameRate;
    /// Set only while the real clock drives the frames.
    std::optional<SteadyClock::time_point> frameStart;
    bool inFrame = false;
    bool quitRequested = false;
    bool paused = false;
    bool focused = true;
};

constinit LoopState loop;

struct Hooks {
    std::array<Event<>, PhaseCount> phases;
    Event<> shutdown;
    Event<AppEvent> app;
};

// Made on first use, so a static hook in another file can subscribe during initialisation, and not
// destroyed, so that hook can still unsubscribe at exit.
Hooks& AllHooks()
{
    [[clang::no_destroy]] static Hooks hooks;
    return hooks;
}

void AdvanceClocks(double realSeconds)
{
    // The cap holds for scaled time only. With the default cap, a frame of 0.5 s at scale 2 adds
    // 1/3 * 2, about 0.67 s, to `now` and the full 0.5 s to `unscaledNow`.
    const double scaled = std::min<double>(realSeconds, loop.maximumDelta) * loop.scale;
    loop.delta = static_cast<float>(scaled);
    loop.now += scaled;
    loop.unscaledDelta = static_cast<float>(realSeconds);
    loop.unscaledNow += realSeconds;
    ++loop.frameCount;
}

void RunPhase(FramePhase phase)
{
    // Checked again before the later phases, so a component that appears during the frame can
    // start before its first late update.
    if (phase == FramePhase::Update || phase == FramePhase::LateUpdate || phase == FramePhase::Layout)
        SceneGraph::RunStarts();
    if (phase == FramePhase::Update)
        SceneGraph::RunUpdates(SceneGraph::Update);
    else if (phase == FramePhase::LateUpdate)
        SceneGraph::RunUpdates(SceneGraph::LateUpdate);
    AllHooks().phases[static_cast<size_t>(phase)].Invoke();
}

void RequireBetweenFrames()
{
    if (loop.inFrame)
        throw std::logic_error("The engine cannot be stepped or shut down from inside a frame");
}

} // namespace

Subscription EveryFrame(Owner owner, FramePhase phase, std::function<void()> callback)
{
    return AllHooks().phases[static_cast<size_t>(phase)].Subscribe(owner, std::move(callback));
}

FrameHook::FrameHook(FramePhase phase, std::function<void()> callback)
{
    EveryFrame(lifetime, phase, std::move(callback));
}

ShutdownHook::ShutdownHook(std::function<void()> callback)
{
    AllHooks().shutdown.Subscribe(lifetime, std::move(callback));
}

AppEventHook::AppEventHook(std::function<void(AppEvent)> callback)
{
    AllHooks().app.Subscribe(lifetime, std::move(callback));
}

void Engine::Step(double realSeconds)
{
    RequireBetweenFrames();
    loop.inFrame = true;
    AdvanceClocks(realSeconds);
    for (size_t phase = 0; phase < PhaseCount; ++phase)
        RunPhase(static_cast<FramePhase>(phase));
    SceneGraph::FinishFrame();
    loop.inFrame = false;
}

void Engine::Run()
{
    auto previous = SteadyClock::now();
    auto due = previous;
    while (!loop.quitRequested) {
        std::this_thread::sleep_until(due);
        const auto start = SteadyClock::now();
        loop.frameStart = start;
        // A frame lasts from the previous start to this one, sleep included, so the first is
        // almost zero.
        Step(Seconds(start - std::exchange(previous, start)).count());

        // Counting from when the frame was due keeps the rate exact; a late frame is not made up for.
        const auto period = std::chrono::duration_cast<SteadyClock::duration>(Seconds(1.0 / loop.targetFrameRate));
        // At 50 frames a second, a frame due at 100 ms that ends at 108 makes the next due at 120;
        // one that ends at 135 makes it due at 135.
        due = std::max(due + period, SteadyClock::now());
    }
    loop.frameStart.reset();
    SceneGraph::NotifyAll(&Component::OnAppQuit);
    AllHooks().app.Invoke(AppEvent::Quitting);
}

void Engine::Quit()
{
    loop.quitRequested = true;
}

bool Engine::IsQuitRequested()
{
    return loop.quitRequested;
}

void Engine::SetPaused(bool paused)
{
    // The state changes before anyone is told, so hooks already see the new value. A repeated
    // report tells no one.
    if (std::exchange(loop.paused, paused) == paused)
        return;
    SceneGraph::NotifyAll([paused](Component& component) { component.OnAppPause(paused); });
    AllHooks().app.Invoke(paused ? AppEvent::Paused : AppEvent::Resumed);
}

bool Engine::IsPaused()
{
    return loop.paused;
}

void Engine::SetFocused(bool focused)
{
    if (std::exchange(loop.focused, focused) == focused)
        return;
    SceneGraph::NotifyAll([focused](Component& component) { component.OnAppFocus(focused); });
    AllHooks().app.Invoke(focused ? AppEvent::FocusGained : AppEvent::FocusLost);
}

bool Engine::IsFocused()
{
    return loop.focused;
}

void Engine::Shutdown()
{
    RequireBetweenFrames();
    const auto releaseEverything = [] {
        SceneGraph::DestroyEverything();
        Forever.DropAll();
    };
    releaseEverything();
    AllHooks().shutdown.Invoke();
    // What the hooks let go of may have made an object or started something on its way out.
    releaseEverything();
    // Comes last, so what runs above still reads the old clocks. Time scale and frame rate return
    // to their defaults too.
    loop = {};
}

float Time::Delta()
{
    return loop.delta;
}

double Time::Now()
{
    return loop.now;
}

float Time::UnscaledDelta()
{
    return loop.unscaledDelta;
}

double Time::UnscaledNow()
{
    return loop.unscaledNow;
}

double Time::RealSinceStartup()
{
    // Under `Run`, `unscaledNow` stands at the start of the frame, so the time spent since is
    // added. Frames stepped by hand have no `frameStart` and get the frame clock alone.
    return loop.unscaledNow + (loop.frameStart ? Seconds(SteadyClock::now() - *loop.frameStart).count() : 0);
}

int32_t Time::FrameCount()
{
    return loop.frameCount;
}

float Time::Scale()
{
    return loop.scale;
}

void Time::SetScale(float scale)
{
    loop.scale = std::max(0.0f, scale);
}

float Time::MaximumDelta()
{
    return loop.maximumDelta;
}

void Time::SetMaximumDelta(float seconds)
{
    loop.maximumDelta = seconds;
}

int32_t Time::TargetFrameRate()
{
    return loop.targetFrameRate;
}

void Time::SetTargetFrameRate(int32_t framesPerSecond)
{
    // `Run` divides by this rate, so it has to stay above zero.
    loop.targetFrameRate = framesPerSecond > 0 ? framesPerSecond : DefaultFrameRate;
}

// `Now()` reads `mode`, so the class must declare `mode` before `time`.
Deadline::Deadline(double seconds, TimeMode mode) : mode(mode), time(Now() + seconds), frameSet(loop.frameCount) {}

bool Deadline::HasPassed() const
{
    // A deadline does not pass in the frame that set it, even one of zero seconds.
    return loop.frameCount != frameSet && Now() + TimeTolerance >= time;
}

void Deadline::Repeat(double period)
{
    // Counts from the due time to keep the rhythm: due at 5 with period 1, it is next due at 6 if
    // the clock shows 5.25. If it shows 7.5, the missed turns are dropped and the next is at 8.5.
    time = (time + period > Now() ? time : Now()) + period;
    frameSet = loop.frameCount;
}

double Deadline::Now() const
{
    return mode == TimeMode::Scaled ? loop.now : loop.unscaledNow;
}

} // namespace Orvel
