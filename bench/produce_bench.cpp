#include "bench/used_device.h"
#include "engine/reactive/broker.h"
#include "messages/player_messages.h"
#include "town/produce/produce_screen_messages.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <functional>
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
    // A stage lasts a few minutes of the server's time: ten without a new one means that the stages have stopped.
    constexpr int FramesWithoutStage = 1200;
    constexpr int StagesBeforeRankUp = 50;
    UsedDevice device;
    // The town holds the produce unless it is asked to play it.
    device.game.playsProduce = true;
    // Each frame is half a second of the server's time, from the sample day at noon, as the stand-in's clock: the
    // stages last over an hour of it, and from the hour of the run they crossed the game's day at five in the morning
    // now and then, whose notice sends the player back to the title and stops them.
    static std::atomic<int64_t> frames = 0;
    WallClock::SetSource(
        [start = StandIn::ApiServer::SampleGameTime()] { return start.AddMilliseconds(500.0 * frames); });
    const std::shared_ptr<void> restoreClock(nullptr, [](void*) { WallClock::SetSource({}); });
    device.game.Launch().StartInTown();
    int stages = 0;
    int rankUps = 0;
    Broker::Receive<StartProduce>().Subscribe(Forever, [&] { ++stages; });
    Broker::Receive<PlayerRankUpMessage>().Subscribe(Forever, [&] { ++rankUps; });

    /// False when the stages stop first.
    const auto stepUntil = [&](const std::function<bool()>& isDone) {
        for (int seen = stages, idle = 0; !isDone(); ++idle) {
            if (std::exchange(seen, stages) != stages)
                idle = 0;
            if (idle > FramesWithoutStage)
                return false;
            ++frames;
            device.game.Step();
        }
        return true;
    };
    const auto heapKilobytes = [&] {
        device.servers.api.ClearRequests();
        return static_cast<double>(mallinfo2().uordblks) / 1024;
    };
    for (auto _ : state) {
        if (!stepUntil([&] { return rankUps > 0 || stages > StagesBeforeRankUp; }) || rankUps == 0) {
            state.SkipWithError("No rank-up was shown");
            break;
        }
        const int first = stages + StagesAfterFirstRankUp;
        if (!stepUntil([&] { return stages >= first; })) {
            state.SkipWithError("The stages stopped");
            break;
        }
        state.counters["heap_kb_before"] = heapKilobytes();
        if (!stepUntil([&] { return stages >= first + 100; })) {
            state.SkipWithError("The stages stopped");
            break;
        }
        state.counters["heap_kb_after_100"] = heapKilobytes();
        state.counters["first_stage"] = first;
    }
}
BENCHMARK(HundredProduceStages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
