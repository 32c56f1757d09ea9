#include "base/io/files.h"
#include "base/text/text.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Orvel {
namespace {

/// The layers of `src/`, bottom up, as `ARCHITECTURE.md` draws them. A file may include from its own layer and those
/// below it. The longest folder or file prefix that matches a path decides its layer.
struct Layer {
    const char* name;
    std::vector<std::string_view> prefixes;
};

const std::vector<Layer>& Layers()
{
    static const std::vector<Layer> layers = {
        {"base", {"base/", "pch.h"}},
        {"engine", {"engine/"}},
        {"messages", {"messages/"}},
        {"core", {"core/"}},
        {"content", {"content/"}},
        {"realtime", {"realtime/"}},
        {"masterdata", {"masterdata/"}},
        {"sound", {"sound/"}},
        {"network", {"network/"}},
        {"view", {"view/"}},
        {"ui", {"ui/"}},
        {"stage", {"stage/"}},
        {"common", {"common/"}},
        {"media", {"media/"}},
        {"features", {"title/", "tutorial/", "town/"}},
        {"devtools", {"devtools/"}},
        {"application", {"app/"}},
    };
    return layers;
}

/// The index in `Layers()` of what a path relative to `src/` lies in, or -1.
int LayerOf(std::string_view path)
{
    int found = -1;
    size_t longest = 0;
    for (size_t index = 0; index < Layers().size(); ++index) {
        for (std::string_view prefix : Layers()[index].prefixes) {
            if (path.starts_with(prefix) && prefix.size() > longest) {
                found = static_cast<int>(index);
                longest = prefix.size();
            }
        }
    }
    return found;
}

/// What `#include "..."` names on this line, if it is one.
std::optional<std::string_view> QuotedInclude(std::string_view line)
{
    auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    auto take = [&line, &skipBlanks](std::string_view word) {
        skipBlanks();
        if (!line.starts_with(word))
            return false;
        line.remove_prefix(word.size());
        return true;
    };
    if (!take("#") || !take("include") || !take("\""))
        return std::nullopt;
    const size_t end = line.find('"');
    if (end == std::string_view::npos)
        return std::nullopt;
    return line.substr(0, end);
}

/// Every include of `src/` as "file -> include", both relative to `src/`, with the files that lie in no layer.
struct Scan {
    std::set<std::string> upward;
    std::vector<std::string> outside;
    int includes = 0;
};

const Scan& ScanSources()
{
    static const Scan scan = [] {
        Scan result;
        const std::filesystem::path root = SourceDirectory() / "src";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
            const int from = LayerOf(file);
            if (from < 0)
                result.outside.push_back(file);
            const std::string text = ReadFile(entry.path());
            for (size_t start = 0; start < text.size();) {
                const size_t end = std::min(text.find('\n', start), text.size());
                const std::optional<std::string_view> include =
                    QuotedInclude(std::string_view(text).substr(start, end - start));
                start = end + 1;
                if (!include)
                    continue;
                ++result.includes;
                const int to = LayerOf(*include);
                if (to < 0)
                    result.outside.push_back(file + " includes " + std::string(*include));
                else if (from >= 0 && to > from)
                    result.upward.insert(file + " -> " + std::string(*include));
            }
        }
        return result;
    }();
    return scan;
}

/// The upward includes that are still allowed, by line number. The list only shrinks.
std::map<std::string, int> AllowList()
{
    std::map<std::string, int> allowed;
    int number = 0;
    for (const std::string& line : Split(ReadFile(SourceDirectory() / "tests/build/upward_includes.txt"), '\n')) {
        ++number;
        const std::string entry = Trim(line);
        if (entry.empty() || entry.starts_with('#'))
            continue;
        auto [at, added] = allowed.emplace(entry, number);
        EXPECT_TRUE(added) << "tests/build/upward_includes.txt:" << number << " repeats line " << at->second
                           << "; delete line " << number;
    }
    return allowed;
}

TEST(Layers, EveryFileAndIncludeLiesInALayer)
{
    const Scan& scan = ScanSources();
    EXPECT_GT(scan.includes, 5000) << "the sources were not read";
    for (const std::string& outside : scan.outside)
        ADD_FAILURE() << "src/" << outside << ": lies in no layer of tests/build/layers_test.cpp";
}

TEST(Layers, NoUpwardIncludeBeyondTheAllowList)
{
    const std::map<std::string, int> allowed = AllowList();
    for (const std::string& upward : ScanSources().upward) {
        if (allowed.contains(upward))
            continue;
        const size_t arrow = upward.find(" -> ");
        const std::string from = upward.substr(0, arrow);
        const std::string to = upward.substr(arrow + 4);
        ADD_FAILURE() << "src/" << from << " (" << Layers()[LayerOf(from)].name << ") includes " << to << " ("
                      << Layers()[LayerOf(to)].name << "), a layer above it; see ARCHITECTURE.md";
    }
}

TEST(Layers, AllowListNamesOnlyIncludesThatOccur)
{
    const std::set<std::string>& upward = ScanSources().upward;
    for (const auto& [entry, number] : AllowList()) {
        EXPECT_TRUE(upward.contains(entry)) << "tests/build/upward_includes.txt:" << number << " \"" << entry
                                            << "\" no longer occurs; delete line " << number;
    }
}

} // namespace
} // namespace Orvel
