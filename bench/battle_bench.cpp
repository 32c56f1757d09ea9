#include "base/collections.h"
#include "bench/used_device.h"
#include "engine/reactive/broker.h"
#include "tests/support/sample_battle.h"
#include "town/battle/battle_messages.h"
#include "town/battle/battle_properties.h"
#include "town/battle/widgets/speed_button.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace Orvel {
namespace {

/// Target: 99% of the frames under 2 ms. The driver does not draw; `canvas_bench.cpp` measures that.
void BattleAtSpeedFour(benchmark::State& state)
{
    UsedDevice device;
    device.game.Launch().StartInTown();
    Battle::BattlePreferences::SetBattleSpeed(Battle::BattleSpeed::Four);
    bool isOver = false;
    Broker::Receive<Battle::ShowBattleResult>().Subscribe(Forever, [&] { isOver = true; });

    std::vector<double> milliseconds;
    for (uint32_t seed = 1; auto _ : state) {
        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(New<SampleBattle>(SampleBattle::Plan(seed++)));
        device.game.Open(ViewNames::Battle, arguments);
        while (!std::exchange(isOver, false)) {
            const auto start = std::chrono::steady_clock::now();
            device.game.Step();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        device.game.Tap("closeButton");
    }
    milliseconds = OrderBy(milliseconds);
    state.counters["frames"] = Count(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["worst_ms"] = milliseconds.back();
}
BENCHMARK(BattleAtSpeedFour)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
