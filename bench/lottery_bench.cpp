#include "base/containers/collections.h"
#include "bench/allocations.h"
#include "bench/thread_time.h"
#include "bench/used_device.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

/// Target: 99% of the frames of a reveal of ten rewards under 2 ms on the main thread. The driver does not draw, so
/// this is the time before any GL call. Each round draws ten from the result screen and plays the reveal to its end.
void LotteryRevealOfTenRewards(benchmark::State& state)
{
    UsedDevice device;
    device.servers.api.EditDocument("shared/lottery/payment_units",
                                    [](JsonValue& units) { units.At(1)["play_count"] = 10; });
    device.servers.api.EditDocument("shared/lottery/switching",
                                    [](JsonValue& page) { page["play_limit_info"]["remaining_play_count"] = 1000; });
    device.game.Launch().StartInTown();
    device.game.Tap("gacha").Settle().Advance(0.5);

    const auto isShown = [&](std::string_view target) { return device.game.FindOrNull(target) != nullptr; };
    const auto passNotices = [&] {
        for (int step = 0; step < 8; ++step) {
            if (device.game.TopView() == "CommonGetRewardDialog")
                device.game.Back().Settle().Advance(0.3);
            else if (isShown("coinBackClose"))
                device.game.Tap("coinBackClose").Settle().Advance(0.3);
            else if (isShown("luckyChanceScreenButton"))
                device.game.Tap("luckyChanceScreenButton").Settle();
            else
                return;
        }
    };
    std::vector<double> milliseconds;
    for (auto _ : state) {
        device.game.Tap("1,500").Settle().Tap("Draw");
        device.game.Until([&] { return isShown("skipButton"); }, "the reveal");
        while (isShown("skipButton")) {
            const double start = ThreadMilliseconds();
            device.game.Step();
            milliseconds.push_back(ThreadMilliseconds() - start);
        }
        device.game.Settle();
        passNotices();
    }
    milliseconds = OrderBy(milliseconds);
    state.counters["frames"] = Count(milliseconds);
    state.counters["p99_main_thread_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["worst_main_thread_ms"] = milliseconds.back();
}
BENCHMARK(LotteryRevealOfTenRewards)->Iterations(3)->Unit(benchmark::kMillisecond);

constexpr int64_t FramesInTenSeconds = 600;

/// The lottery top left alone for a minute, with both draw buttons counting down to their next free draw and the
/// lucky buff counting down to its end (1), or with no countdown and no buff (0). Targets: only the frames whose texts
/// change allocate, and at most 1.2 x LotteryTopIdle/0.
void LotteryTopIdle(benchmark::State& state)
{
    const bool isCounting = state.range(0) != 0;
    UsedDevice device;
    device.servers.api.EditDocument("shared/lottery/payment_units", [&](JsonValue& units) {
        for (JsonValue& unit : units.Items())
            unit["freeplay_info"] = isCounting
                                        ? JsonValue::Parse(R"({"remaining_count": 0, "next_playable_at": "$now+5h"})")
                                        : JsonValue::Parse(R"({"remaining_count": 0})");
    });
    device.servers.api.EditDocument("shared/lottery/switching", [&](JsonValue& page) {
        // A play limit would take the line that the countdown is shown on.
        page.Remove("play_limit_info");
        page["lineup_groups"].At(0)["lineups"].At(1)["lucky_buff_info"]["is_active"] = isCounting;
        // Her movie alone behind the page: with a second display the background would turn within the ten seconds,
        // and a turn loads a picture, which is no part of what is measured here.
        page["lineup_groups"].At(0)["lineups"].At(1)["background_display_info"].Items().resize(1);
    });
    device.game.Launch().StartInTown();
    device.game.Tap("gacha").Settle().Advance(1);
    if (device.game.Shows("Free in ") != isCounting || device.game.Shows("min left") != isCounting)
        state.SkipWithError("the countdowns are not as asked");

    // Ten seconds change the two countdowns' texts ten times each and the buff's at most once: the frames of the first
    // ten seconds that allocate are counted. A minute's frames are timed: the ten seconds' lasted some 4 ms, which a
    // burst of the machine's other work could fill, and the ratio of the two read 1.02 to 1.14 from one whole run to
    // the next.
    int64_t allocatingFrames = 0;
    int64_t frame = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCount();
        device.game.Step();
        if (frame++ < FramesInTenSeconds)
            allocatingFrames += AllocationCount() != before ? 1 : 0;
    }
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
}
BENCHMARK(LotteryTopIdle)->Arg(0)->Arg(1)->Iterations(6 * FramesInTenSeconds)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
