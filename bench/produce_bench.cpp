#include "bench/used_device.h"
#include "engine/reactive/broker.h"
#include "messages/player_messages.h"
#include "town/produce/produce_screen_messages.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace Orvel {
namespace {

/// Target: the heap after a hundred stages behind the home screen is level with the heap before them. It includes the
/// stand-in's own, less the requests that it remembers.
///
/// The count starts once the player's first rank-up has been shown: its pop-up is the first thing that draws the
/// screen, and the graphics driver then settles in for good (some 40 MB of the software renderer's).
void HundredProduceStages(benchmark::State& state)
{
    constexpr int StagesAfterFirstRankUp = 10;
    UsedDevice device;
    // Each frame is half a second of the server's time.
    static std::atomic<int64_t> frames = 0;
    WallClock::SetSource([start = DateTimeOffset::UtcNow()] { return start.AddMilliseconds(500.0 * frames); });
    const std::shared_ptr<void> restoreClock(nullptr, [](void*) { WallClock::SetSource({}); });
    device.game.Launch().StartInTown();
    int stages = 0;
    int rankUps = 0;
    Broker::Receive<StartProduce>().Subscribe(Forever, [&] { ++stages; });
    Broker::Receive<PlayerRankUpMessage>().Subscribe(Forever, [&] { ++rankUps; });

    const auto step = [&] {
        ++frames;
        device.game.Step();
    };
    const auto heapKilobytesAfter = [&](int count) {
        while (stages < count)
            step();
        device.servers.api.ClearRequests();
        return static_cast<double>(mallinfo2().uordblks) / 1024;
    };
    for (auto _ : state) {
        while (rankUps == 0)
            step();
        const int first = stages + StagesAfterFirstRankUp;
        state.counters["heap_kb_before"] = heapKilobytesAfter(first);
        state.counters["heap_kb_after_100"] = heapKilobytesAfter(first + 100);
        state.counters["first_stage"] = first;
    }
}
BENCHMARK(HundredProduceStages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
