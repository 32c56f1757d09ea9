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

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Orvel {
namespace {

double ResidentMegabytes()
{
    const std::vector<std::string> pages = Split(ReadFile("/proc/self/statm"), ' ');
    return std::stod(pages.at(1)) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// Names the file that a child of the bench, measuring one benchmark alone, writes its counters into.
constexpr const char* CountersFileVariable = "ORVEL_BENCH_COUNTERS";

/// How many children measure a benchmark of memory, of whose counters the median is kept. A reading of the resident
/// memory moves by some 4 % from one process to the next.
constexpr int ChildRuns = 3;

/// Runs this program again, measuring one benchmark alone, and answers the counters that it handed back, or nothing
/// when it failed.
std::optional<std::map<std::string, double>> CountersOfAChild(std::string_view name)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path counters = self.parent_path() / fmt::format("{}-{}.counters", name, getpid());
    std::filesystem::remove(counters);

    const std::string filter = fmt::format("--benchmark_filter=^{}(/|$)", name);
    std::vector<char*> arguments{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    const std::string variable = fmt::format("{}={}", CountersFileVariable, counters.string());
    std::vector<char*> environment{const_cast<char*>(variable.c_str())};
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    environment.push_back(nullptr);
    // The child's own report would only repeat what this one reports; its errors are left to be seen.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ended = error == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0 && std::filesystem::exists(counters);
    if (!ended)
        return std::nullopt;
    std::map<std::string, double> read;
    for (const std::string& line : Split(ReadFile(counters), '\n', SplitOptions::RemoveEmptyEntries)) {
        const std::vector<std::string> words = Split(line, ' ');
        read[words.at(0)] = std::stod(words.at(1));
    }
    std::filesystem::remove(counters);
    return read;
}

/// Measures a benchmark of memory in child processes of the bench that each run it alone, and reports the median of
/// their counters as its own, and each child's in `ChildMeasures`: the memory after a screen's third visit read 0.96
/// to 1.03 times that after its first from one run to the next, the two medians taken of different children. What the
/// title or a screen costs is what a fresh process holds after it, as on a player's device. In the bench's whole run
/// this process also holds what the earlier benchmarks left: the sample town with its stand-in servers, the tables and
/// caches that they filled, and the pages that the allocator keeps free between what they still hold, some 30 MB of
/// heap and 50 MB resident in all. Answers false in a child itself, which then measures and ends with
/// `HandToTheParent`.
bool MeasuredInAChild(benchmark::State& state, std::string_view name)
{
    if (std::getenv(CountersFileVariable))
        return false;
    std::map<std::string, std::vector<double>> readings;
    bool ended = true;
    for (int run = 0; run < ChildRuns && ended; ++run) {
        const auto counters = CountersOfAChild(name);
        ended = counters.has_value();
        for (const auto& [counter, value] : counters.value_or(std::map<std::string, double>{}))
            readings[counter].push_back(value);
    }

    for (auto _ : state) {
    }
    if (!ended) {
        const std::string message = fmt::format("the child that measures {} alone failed", name);
        state.SkipWithError(message.c_str());
        return true;
    }
    for (auto& [counter, values] : readings) {
        ChildMeasures()[counter] = values;
        std::ranges::nth_element(values, values.begin() + static_cast<ptrdiff_t>(values.size() / 2));
        state.counters[counter] = values[values.size() / 2];
    }
    return true;
}

/// In the child of `MeasuredInAChild`, hands the counters measured to the parent.
void HandToTheParent(const benchmark::State& state)
{
    std::string lines;
    for (const auto& [name, counter] : state.counters)
        lines += fmt::format("{} {}\n", name, counter.value);
    ReplaceFile(std::getenv(CountersFileVariable), lines);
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
/// times. It counts the whole process, stand-ins included, in a process of its own.
void TitleMemory(benchmark::State& state)
{
    if (MeasuredInAChild(state, "TitleMemory"))
        return;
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
    HandToTheParent(state);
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
/// whole process, stand-ins included, in a process of its own.
void MemberScreensMemory(benchmark::State& state)
{
    if (MeasuredInAChild(state, "MemberScreensMemory"))
        return;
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
    HandToTheParent(state);
}
BENCHMARK(MemberScreensMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace Orvel
