#include "base/containers/collections.h"
#include "bench/thread_time.h"
#include "bench/used_device.h"
#include "common/arguments/battle_properties.h"
#include "engine/reactive/broker.h"
#include "engine/services/workers.h"
#include "tests/support/sample_battle.h"
#include "town/battle/battle_messages.h"
#include "town/battle/widgets/speed_button.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace Orvel {
namespace {

/// Targets: 99% of the frames under 2 ms, and under 1 ms of the main thread's own time. The driver does not draw;
/// `canvas_bench.cpp` measures that. A frame's time is what it took on the main thread, its waits included, without the
/// time that other threads held the processor while it was ready to run: on a shared machine that time is theirs, and
/// `p99_with_preemption_ms` gives the frame's whole time beside it. The game's loop never waits for its workers, but
/// the driver does before each frame, so that a battle plays the same way every time; that wait is timed apart from the
/// frames. Counted in them, the workers' loading of the battle, which other processes delay, made the frames look slow
/// while the main thread was not.
void BattleAtSpeedFour(benchmark::State& state)
{
    UsedDevice device;
    device.game.Launch().StartInTown();
    Battle::BattlePreferences::SetBattleSpeed(Battle::BattleSpeed::Four);
    bool isOver = false;
    Broker::Receive<Battle::ShowBattleResult>().Subscribe(Forever, [&] { isOver = true; });

    std::vector<double> milliseconds;
    std::vector<double> onMainThread;
    std::vector<double> withPreemption;
    std::vector<double> waitedForWorkers;
    for (uint32_t seed = 1; auto _ : state) {
        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(New<SampleBattle>(SampleBattle::PlanFrom(device.Answers(), seed++)));
        device.game.Open(ViewNames::Battle, arguments);
        while (!std::exchange(isOver, false)) {
            const auto waitStart = std::chrono::steady_clock::now();
            Workers::WaitUntilIdle();
            const auto start = std::chrono::steady_clock::now();
            waitedForWorkers.push_back(std::chrono::duration<double, std::milli>(start - waitStart).count());
            // Read inside the frame's clock, so that a preemption between the readings only ever counts against it.
            const double startPreempted = ThreadPreemptedMilliseconds();
            const double startOnMainThread = ThreadMilliseconds();
            device.game.Step();
            onMainThread.push_back(ThreadMilliseconds() - startOnMainThread);
            const double preempted = ThreadPreemptedMilliseconds() - startPreempted;
            const double whole =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            withPreemption.push_back(whole);
            milliseconds.push_back(whole - preempted);
        }
        device.game.Tap("closeButton");
    }
    milliseconds = OrderBy(milliseconds);
    onMainThread = OrderBy(onMainThread);
    withPreemption = OrderBy(withPreemption);
    state.counters["frames"] = Count(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["worst_ms"] = milliseconds.back();
    state.counters["p99_with_preemption_ms"] = withPreemption[withPreemption.size() * 99 / 100];
    state.counters["p99_main_thread_ms"] = onMainThread[onMainThread.size() * 99 / 100];
    state.counters["worst_main_thread_ms"] = onMainThread.back();
    state.counters["worst_wait_for_workers_ms"] = MaxOf(waitedForWorkers);
}
BENCHMARK(BattleAtSpeedFour)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
