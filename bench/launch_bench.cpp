#include "base/io/files.h"
#include "base/text/text.h"
#include "bench/used_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "tests/driver/game_driver.h"
#include "tools/standin/servers.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

namespace Orvel {
namespace {

double ResidentMegabytes()
{
    const std::vector<std::string> pages = Split(ReadFile("/proc/self/statm"), ' ');
    return std::stod(pages.at(1)) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// Target: under 0.5 s. It runs the real frame loop, since each step of the boot waits for some frames.
void WarmLaunch(benchmark::State& state)
{
    UsedDevice device;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Shutdown();
        state.ResumeTiming();

        device.game.Launch();
        EveryFrame(Forever, FramePhase::EndOfFrame, [&] {
            if (device.game.IsAtCaution())
                Engine::Quit();
        });
        Engine::Run();
    }
}
BENCHMARK(WarmLaunch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

constexpr int TitleSeconds = 10;

/// Target: under 250 MB with the software renderer, and hardly more once a player has been sent back to the title four
/// times. It counts the whole process, stand-ins included, so run it alone.
void TitleMemory(benchmark::State& state)
{
    UsedDevice device;
    const auto watchForASecond = [&] {
        device.game.Advance(1);
        benchmark::DoNotOptimize(Renderer::CaptureScreen());
    };
    for (auto _ : state)
        watchForASecond();
    state.counters["resident_MB"] = ResidentMegabytes();
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_MB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;

    for (int again = 0; again < 4; ++again) {
        Engine::Shutdown();
        device.game.Launch().StartAtTitle();
        for (int second = 0; second < TitleSeconds; ++second)
            watchForASecond();
    }
    state.counters["resident_MB_fifth"] = ResidentMegabytes();
}
BENCHMARK(TitleMemory)->Unit(benchmark::kMillisecond)->Iterations(TitleSeconds);

} // namespace
} // namespace Orvel
