#include "base/containers/collections.h"
#include "bench/thread_time.h"
#include "bench/used_device.h"
#include "common/arguments/battle_properties.h"
#include "engine/reactive/broker.h"
#include "tests/support/sample_battle.h"
#include "town/battle/battle_messages.h"
#include "town/battle/widgets/speed_button.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace Orvel {
namespace {

/// Targets: 99% of the frames under 2 ms, and under 1 ms of the main thread's own time. The driver does not draw;
/// `canvas_bench.cpp` measures that. A frame's time includes the driver's wait for the background work of the frame
/// before, which the main thread's time leaves out.
void BattleAtSpeedFour(benchmark::State& state)
{
    UsedDevice device;
    device.game.Launch().StartInTown();
    Battle::BattlePreferences::SetBattleSpeed(Battle::BattleSpeed::Four);
    bool isOver = false;
    Broker::Receive<Battle::ShowBattleResult>().Subscribe(Forever, [&] { isOver = true; });

    std::vector<double> milliseconds;
    std::vector<double> onMainThread;
    for (uint32_t seed = 1; auto _ : state) {
        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(New<SampleBattle>(SampleBattle::Plan(seed++)));
        device.game.Open(ViewNames::Battle, arguments);
        while (!std::exchange(isOver, false)) {
            const auto start = std::chrono::steady_clock::now();
            const double startOnMainThread = ThreadMilliseconds();
            device.game.Step();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            onMainThread.push_back(ThreadMilliseconds() - startOnMainThread);
        }
        device.game.Tap("closeButton");
    }
    milliseconds = OrderBy(milliseconds);
    onMainThread = OrderBy(onMainThread);
    state.counters["frames"] = Count(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["worst_ms"] = milliseconds.back();
    state.counters["p99_main_thread_ms"] = onMainThread[onMainThread.size() * 99 / 100];
    state.counters["worst_main_thread_ms"] = onMainThread.back();
}
BENCHMARK(BattleAtSpeedFour)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
