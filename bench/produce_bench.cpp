#include "bench/used_device.h"
#include "engine/reactive/broker.h"
#include "town/produce/produce_messages.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace Orvel {
namespace {

/// Target: the heap after a hundred stages behind the home screen is level with the heap after the first twenty. It
/// includes the stand-in's own, less the requests that it remembers.
void HundredProduceStages(benchmark::State& state)
{
    // Each frame is half a second of the server's time.
    static std::atomic<int64_t> frames = 0;
    WallClock::SetSource([start = DateTimeOffset::UtcNow()] { return start.AddMilliseconds(500.0 * frames); });
    const std::shared_ptr<void> restoreClock(nullptr, [](void*) { WallClock::SetSource({}); });
    UsedDevice device;
    device.game.StartInTown();
    int stages = 0;
    Broker::Receive<StartProduce>().Subscribe(Forever, [&] { ++stages; });

    const auto heapKilobytesAfter = [&](int count) {
        while (stages < count) {
            ++frames;
            device.game.Step();
        }
        device.servers.api.ClearRequests();
        return static_cast<double>(mallinfo2().uordblks) / 1024;
    };
    for (auto _ : state) {
        state.counters["heap_kb_at_20"] = heapKilobytesAfter(20);
        state.counters["heap_kb_at_120"] = heapKilobytesAfter(120);
    }
}
BENCHMARK(HundredProduceStages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
