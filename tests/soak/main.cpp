#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "engine/layout/layouts.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/time.h"
#include "engine/services/config_file.h"
#include "engine/services/profiler.h"
#include "engine/text/font.h"
#include "stage/units/loading/unit_loader.h"
#include "tests/soak/soak_run.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <malloc.h>

namespace Orvel {
namespace {

constexpr const char* Usage = R"(usage: orvel-soak --config FILE [--seed N] [--minutes M] [--folder DIR] [--trace FILE]

Plays the game at random from the home, with no window, for M minutes of its own clock (10 unless given) with the
random numbers of seed N (1 unless given), against whichever servers FILE names. It prints the resident memory at
each minute, and what went wrong; it exits with 1 if anything did. A failed run leaves its clicks in DIR (the working
directory unless given) as seed-N.json, a record that the replay panel plays, and how it ended in seed-N.txt. With
--trace it writes into FILE a line for each change of the views, each input, each request and each realtime message,
with its frame and virtual time, which two runs of one seed agree on; a trace that cannot be written whole fails the
run.
)";

struct Arguments {
    std::vector<std::string> configFiles;
    uint64_t seed = 1;
    double minutes = 10;
    std::filesystem::path folder = ".";
    std::filesystem::path trace;
};

template <class Number>
bool ParseNumber(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

/// Nothing when they make no sense.
std::optional<Arguments> Parse(std::span<char*> words)
{
    Arguments arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (i + 1 >= words.size())
            return std::nullopt;
        const std::string value = words[++i];
        if (word == "--config")
            arguments.configFiles.push_back(value);
        else if (word == "--seed" && ParseNumber(value, arguments.seed))
            continue;
        else if (word == "--minutes" && ParseNumber(value, arguments.minutes) && arguments.minutes > 0)
            continue;
        else if (word == "--folder")
            arguments.folder = value;
        else if (word == "--trace")
            arguments.trace = value;
        else
            return std::nullopt;
    }
    return arguments.configFiles.empty() ? std::nullopt : std::optional(arguments);
}

/// The resident pages that the process has of its own (the heaps, the driver's buffers, the stacks) and those of the
/// files that it maps (its code and the libraries', shared with every other process that maps them), in MB.
std::pair<double, double> ResidentAnonymousAndFiles()
{
    std::ifstream status("/proc/self/status");
    double anonymous = 0;
    double files = 0;
    std::string key;
    double kilobytes = 0;
    while (status >> key) {
        if (key == "RssAnon:" && status >> kilobytes)
            anonymous = kilobytes / 1024;
        else if (key == "RssFile:" && status >> kilobytes)
            files = kilobytes / 1024;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return {anonymous, files};
}

/// The resident pages of the heap that holds the blocks under 1 MiB, in MB. Beside the blocks in use, what it holds
/// resident is free space that no trim gives back: the free pieces of pages that still hold a block in use.
double ResidentHeapMegabytes()
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool isHeap = false;
    double kilobytes = 0;
    while (std::getline(maps, line)) {
        if (line.ends_with("[heap]"))
            isHeap = true;
        else if (isHeap && line.starts_with("Rss:")) {
            std::from_chars(line.data() + line.find_first_not_of(' ', 4), line.data() + line.size(), kilobytes);
            break;
        }
    }
    return kilobytes / 1024;
}

/// How many objects a tree holds for the minute report to name it, and how many levels of its branches it names: enough
/// to tell a resident layer's lists and dialogs apart.
constexpr size_t LargeSubtree = 500;
constexpr int BranchesNamed = 2;

/// " name N ( branch N ( … ) … )" for a tree and those of its branches that hold `LargeSubtree` objects or more,
/// `depth` levels down.
std::string DescribeSubtree(const Transform& tree, size_t count, int depth)
{
    std::string branches;
    if (depth > 0) {
        for (const Transform* child : tree.ChildrenView()) {
            const size_t held = SceneGraph::Subtree(SceneGraph::HostOf(*child)).size();
            if (held >= LargeSubtree)
                branches += DescribeSubtree(*child, held, depth - 1);
        }
    }
    return fmt::format(" {} {}{}", SceneGraph::HostOf(tree).Name(), count,
                       branches.empty() ? "" : fmt::format(" ({} )", branches));
}

/// From the caution screen and the title into the town, past whatever the home opens on arrival.
void EnterTown(GameDriver& game)
{
    game.Launch();
    for (int moves = 0; moves < 40 && !(game.Stands(ViewNames::TownHome) && !game.IsStartingUp()); ++moves) {
        if (game.Stands(ViewNames::TitleTop) || game.IsAtCaution())
            game.TapAt(Screen::Size() / 2.0f);
        else if (game.IsStartingUp())
            game.PassStartUp();
        else
            game.Advance(1);
    }
    if (!game.Stands(ViewNames::TownHome))
        throw DriverError(fmt::format("The town was not reached: the top view is \"{}\"", game.TopView()));
}

int Soak(const Arguments& arguments)
{
    for (const std::string& file : arguments.configFiles)
        ConfigFile::Load(file);
    ConfigFile::RequireComplete();

    GameDriver game;
    // A run that a crash ends still leaves the curve that it had measured, with the view that each measure found.
    const auto measured = [&game](size_t minute, double megabytes) {
        const std::string view = game.TopView();
        const Profiler::MemoryCounters heap = Profiler::Memory();
        // Blocks of 1 MiB or more have pages of their own: pictures, downloads, models' buffers, the renderer's
        // textures.
        const struct mallinfo2 blocks = mallinfo2();
        const auto inMegabytes = [](int64_t bytes) { return static_cast<double>(bytes) / 1048576.0; };
        const AssetBundleSpawner::Holdings held = AssetBundleSpawner::Held();
        const auto units = ComponentLocator::GetOrNull<UnitLoader>();
        const int graphicsObjects = GpuObject::LiveCount();
        const RenderTexturePool::Holdings targets = RenderTexturePool::Held();
        const Layouts::Holdings layouts = Layouts::Held();
        const GlyphAtlasHoldings glyphs = Font::AtlasHeld();
        const TextureHoldings pictures = Texture::Held();
        size_t objects = 0;
        std::string largest;
        for (const Scene* scene : SceneGraph::AllScenes()) {
            for (const Transform* root : scene->RootsView()) {
                const size_t count = SceneGraph::Subtree(SceneGraph::HostOf(*root)).size();
                objects += count;
                if (count >= LargeSubtree)
                    largest += DescribeSubtree(*root, count, BranchesNamed);
            }
        }
        const auto [anonymous, files] = ResidentAnonymousAndFiles();
        std::printf(
            "Minute %zu: %.0f MB (%.0f MB its own, %.0f MB of files), %.0f MB of it the heap in use and %.0f MB free "
            "in it, %.0f MB of the heap's own pages resident, %zu blocks of 1 MiB "
            "or more with %.0f MB, %d graphics objects, %d pictures keeping %.1f MB beside %d on the GPU with %.1f MB, "
            "%d pooled render targets with %.0f MB, %d bundles open with "
            "%d assets, %d templates, %d layouts kept expanded with %zu entries in %.1f MB, %d layout files parsed in "
            "%.1f MB, %d layout templates, %d glyphs on %d atlas pages of %.1f MB, %d shader "
            "programs built, %zu part models, %zu objects in the scenes, %zu views, on %s\n",
            minute, megabytes, anonymous, files, inMegabytes(heap.TotalAllocated),
            inMegabytes(heap.TotalUnusedReserved), ResidentHeapMegabytes(), blocks.hblks,
            inMegabytes(static_cast<int64_t>(blocks.hblkhd)), graphicsObjects, pictures.pictures,
            inMegabytes(static_cast<int64_t>(pictures.keptBytes)), pictures.onGpu,
            inMegabytes(static_cast<int64_t>(pictures.gpuBytes)), targets.count, inMegabytes(targets.bytes),
            held.bundles, held.assets, held.templates, layouts.expansions, layouts.expandedEntries,
            inMegabytes(static_cast<int64_t>(layouts.expandedBytes)), layouts.parsedFiles,
            inMegabytes(static_cast<int64_t>(layouts.parsedBytes)), layouts.templates, glyphs.glyphs, glyphs.pages,
            inMegabytes(static_cast<int64_t>(glyphs.bytes)), Shader::BuiltPrograms(), units ? units->Parts().size() : 0,
            objects, game.Stack().size(), view.empty() ? "no view yet" : view.c_str());
        std::printf("Minute %zu's largest trees:%s\n", minute, largest.c_str());
        std::fflush(stdout);
    };
    Development::Aging::SoakRun run(game, {.seed = arguments.seed,
                                           .seconds = arguments.minutes * 60,
                                           .folder = arguments.folder,
                                           .onMeasure = measured,
                                           .trace = arguments.trace});
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> faults = run.Play([&] { EnterTown(game); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("%s, %.0f virtual minutes in %.0f real seconds\nResident MB by virtual minute:", run.Summary().c_str(),
                Time::Now() / 60, seconds);
    for (const double megabytes : run.MemoryCurve())
        std::printf(" %.0f", megabytes);
    std::printf("\n");
    for (const std::string& path : run.Unanswered())
        std::printf("The stand-in could not answer %s\n", path.c_str());
    for (const std::string& fault : faults)
        std::printf("FAULT: %s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}

} // namespace
} // namespace Orvel

int main(int argc, char** argv)
{
    using namespace Orvel;

    // Without a window the software renderer draws only stills, on the caller's thread as it does for the tests. With
    // threads of its own it reuses a batch once the batch's fence reads as done, without taking the fence's lock, and
    // frees the fence while the thread that finished last is still waking its waiters and unlocking it: those writes
    // land in freed memory, in the words that link the allocator's free blocks, which its checks take for a corrupted
    // heap and abort on. Set before any thread starts; a value given from outside is kept.
    setenv("LP_NUM_THREADS", "0", 0);
    const std::optional<Arguments> arguments = Parse({argv + 1, argv + argc});
    if (!arguments) {
        std::fputs(Usage, stderr);
        return 2;
    }
    int status = 1;
    RunGuarded("Soaking", [&] { status = Soak(*arguments); });
    Engine::Shutdown();
    return status;
}
