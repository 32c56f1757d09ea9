#include "tests/fuzz/fuzz_target.h"

#include "base/io/files.h"

#include <cstdlib>
#include <map>

// The program of one layer's targets. Called by a target's name (a link to the program), it runs that target under
// libFuzzer. With ORVEL_FUZZ_SEEDS set to a folder, it writes every target's seeds there instead, a folder each.

namespace Orvel {
namespace {

std::map<std::string_view, FuzzTarget>& Targets()
{
    static std::map<std::string_view, FuzzTarget> targets;
    return targets;
}

const FuzzTarget* current = nullptr;

void WriteSeeds(const std::filesystem::path& into)
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::filesystem::path(value ? value : ".");
    };
    for (const auto& [name, target] : Targets()) {
        const std::filesystem::path folder = into / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Seeds seeds(variable("ORVEL_FUZZ_SOURCE"), variable("ORVEL_FUZZ_CONTENT"), folder);
        target.seeds(seeds);
    }
}

/// Found once, at the start: a build that links the program again while it runs leaves "/proc/self/exe" naming a
/// deleted file.
const std::filesystem::path& ProgramDirectory()
{
    static const std::filesystem::path directory = std::filesystem::canonical("/proc/self/exe").parent_path();
    return directory;
}

} // namespace

std::filesystem::path ContentDirectory()
{
    return ProgramDirectory() / "content";
}

std::filesystem::path SourceDirectory()
{
    // The preset builds in "build/test".
    return ProgramDirectory().parent_path().parent_path();
}

FuzzRegistration::FuzzRegistration(FuzzTarget target)
{
    Targets().emplace(target.name, std::move(target));
}

void Seeds::Add(std::string_view bytes)
{
    ReplaceFile(into / fmt::format("seed-{:04}", count++), bytes);
}

void Seeds::AddFiles(const std::filesystem::path& folder, std::string_view ending, size_t limit)
{
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error(fmt::format("There is no folder {}", folder.string()));
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(ending) && entry.file_size() <= (1 << 20))
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (size_t i = 0; i < paths.size() && i < limit; ++i)
        Add(ReadFile(paths[i]));
}

} // namespace Orvel

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    using namespace Orvel;
    ProgramDirectory();
    if (const char* into = std::getenv("ORVEL_FUZZ_SEEDS")) {
        WriteSeeds(into);
        std::exit(0);
    }
    const std::string name = std::filesystem::path((*argv)[0]).filename().string();
    const auto found = Targets().find(name);
    if (found == Targets().end()) {
        fmt::print(stderr, "Run this program by the name of one of its targets:");
        for (const auto& [known, target] : Targets())
            fmt::print(stderr, " {}", known);
        fmt::print(stderr, "\n");
        std::exit(2);
    }
    current = &found->second;
    current->setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Orvel::current->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
