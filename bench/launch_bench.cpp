#include "base/io/files.h"
#include "base/text/text.h"
#include "bench/used_device.h"
#include "common/arguments/member_detail_properties.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "tests/driver/game_driver.h"
#include "tools/standin/servers.h"
#include "view/view_names.h"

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

/// Back to the home, and long enough there for the closed screens' bundles to have closed.
void BackHome(GameDriver& game)
{
    while (game.TopView() != ViewNames::TownHome && ViewDirector::Current().Views().size() > 1) {
        ViewDirector::Current().Pop();
        game.Advance(1);
    }
    game.Advance(15);
}

/// Target: a player back at the home after the member top and a member's detail with her model, the first screens
/// that load idol models, holds hardly more the third time than the first, and under 260 MB resident. It counts the
/// whole process, stand-ins included, so run it alone.
void MemberScreensMemory(benchmark::State& state)
{
    UsedDevice device;
    GameDriver& game = device.game;
    game.Launch().StartInTown();
    std::optional<double> first;
    for (auto _ : state) {
        game.Open(ViewNames::TownMember).Advance(5);
        BackHome(game);
        const auto member = New<TownMemberSubUnitDetailProperties>();
        member->SetSubUnitAvatarId(2011);
        member->SetIsUnlock(true);
        game.Open(ViewNames::TownMemberSubUnitDetail, member).Advance(1);
        game.Tap("zoomUpButton").Advance(5);
        BackHome(game);
        first = first.value_or(ResidentMegabytes());
    }
    state.counters["resident_MB_first"] = *first;
    state.counters["resident_MB"] = ResidentMegabytes();
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_MB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
    state.counters["heap_free_MB"] = static_cast<double>(heap.fordblks) / 1e6;
}
BENCHMARK(MemberScreensMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace Orvel
