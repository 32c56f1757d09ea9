#include "base/io/crypto.h"
#include "base/io/files.h"
#include "bench/bench_app.h"
#include "content/download/downloader.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "tools/content/build.h"
#include "tools/content/product_cache.h"
#include "tools/standin/servers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace Orvel {
namespace {

namespace fs = std::filesystem;

constexpr int FileCount = 500;
constexpr size_t FileSize = 64 << 10;
constexpr std::chrono::duration<double> FrameTime{1.0 / 60};

fs::path BuildFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

/// This thread's own, so that a busy machine does not count against it.
double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The argument is the number of transfers at once. No frame is to spend more than 4 ms. Each is measured three times,
/// and the median of the three worst frames kept: on a machine whose other processors built, one of some 750 frames of
/// one measure took 5.7 ms of this thread's time, while three measures beside it read 1.13 to 1.15 ms at worst.
void DownloadFiveHundredGzipFiles(benchmark::State& state)
{
    const fs::path folder = BuildFolder() / "bench-downloads";
    ReplaceFile(folder / "served/file", ToHex(RandomBytes(FileSize / 2)));
    StandIn::Servers servers(folder, folder / "served");
    servers.content.SetGzip(true);
    servers.WriteClientConfiguration(folder / "client.conf");
    ConfigFile::Load(folder / "client.conf");
    ConfigFile::Set("data_directory", (folder / "device").string());
    const std::string url = fmt::format("https://production-dlc.localhost:{}/", servers.content.Port());

    const auto runFrames = [] {
        std::vector<double> milliseconds;
        while (Downloader::IsRunning()) {
            const auto end = std::chrono::steady_clock::now() + FrameTime;
            const double start = CpuMilliseconds();
            Engine::Step(FrameTime.count());
            milliseconds.push_back(CpuMilliseconds() - start);
            std::this_thread::sleep_until(end);
        }
        return milliseconds;
    };
    // The client has always fetched an index before, and with that has set up its TLS library.
    Downloader::Create(url, "index", "file");
    runFrames();

    for (auto _ : state) {
        Downloader::InitializePerformance(true, static_cast<int>(state.range(0)));
        const double start = CpuMilliseconds();
        for (int i = 0; i < FileCount; ++i)
            Downloader::Create(url, fmt::format("files/{}", i), "file", FileSize);
        state.counters["queueing_ms"] = CpuMilliseconds() - start;

        std::vector<double> frames = runFrames();
        std::sort(frames.begin(), frames.end());
        state.counters["median_frame_ms"] = frames[frames.size() / 2];
        state.counters["worst_frame_ms"] = frames.back();
        state.counters["frames_over_4ms"] =
            static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 4.0));
    }
    Engine::Shutdown();
    ConfigFile::Clear();
    UseBenchDataFolder();
    fs::remove_all(folder);
}
BENCHMARK(DownloadFiveHundredGzipFiles)
    ->Arg(Downloader::DefaultMaxParallels)
    ->Arg(Downloader::HighSpecMaxParallels)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void UnchangedContentBuild(benchmark::State& state)
{
    const auto build = [] {
        return BuildContent(BuildFolder() / "../../assets", BuildFolder() / "content", ProductCache::UsualDirectory());
    };
    build();
    for (auto _ : state)
        benchmark::DoNotOptimize(build());
    Engine::Shutdown();
}
BENCHMARK(UnchangedContentBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
