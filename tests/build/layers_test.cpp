#include "base/io/files.h"
#include "base/text/text.h"
#include "tests/build/source_lists.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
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

/// Every include of `src/` as "file -> include", both relative to `src/`, with the files that lie in no layer, and
/// the includes from one feature folder into another.
struct Scan {
    std::set<std::string> upward;
    std::vector<std::string> outside;
    int includes = 0;
    /// "file -> include" where the two lie in different feature folders.
    std::vector<std::pair<std::string, std::string>> acrossFeatures;
};

const Scan& ScanSources()
{
    static const Scan scan = [] {
        Scan result;
        for (const SourceFile& source : SourceFiles()) {
            const std::string& file = source.path;
            const std::string& text = source.text;
            const int from = LayerOf(file);
            if (from < 0)
                result.outside.push_back(file);
            const std::string feature = FeatureFolder(file);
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
                if (const std::string into = FeatureFolder(*include);
                    !feature.empty() && !into.empty() && into != feature)
                    result.acrossFeatures.emplace_back(file, std::string(*include));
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

// The feature folders: "title", "tutorial" and each "town/<feature>". One may include another's `*_properties.h` and
// `*_messages.h`, which open its screens and carry what they say, and what that feature's README lists under
// "## Shared with other features" (a file, or a folder with all it holds, relative to the feature's folder); the
// features form a tree, which ARCHITECTURE.md draws. What does otherwise stands in the shrink-only lists
// tests/build/feature_includes.txt ("file -> include") and tests/build/feature_cycles.txt ("folder -> folder", the
// includes between folders that lie on a cycle); tests/build/seed_lists.sh rewrites them after a merge.

/// What a feature's README lists as shared with the others, as paths relative to `src/`.
std::vector<std::string> SharedBy(const std::string& feature)
{
    std::vector<std::string> shared;
    const std::optional<std::string> readme = ReadFileIfExists(SourceDirectory() / "src" / feature / "README.md");
    bool inList = false;
    for (const std::string& line : Split(readme.value_or(""), '\n')) {
        if (line.starts_with("#")) {
            inList = line == "## Shared with other features";
            continue;
        }
        if (!inList || !line.starts_with("- `"))
            continue;
        const size_t end = line.find('`', 3);
        if (end != std::string::npos)
            shared.push_back(feature + "/" + line.substr(3, end - 3));
    }
    return shared;
}

bool MayIncludeAcross(const std::string& include, const std::vector<std::string>& shared)
{
    if (include.ends_with("_properties.h") || include.ends_with("_messages.h"))
        return true;
    return std::ranges::any_of(shared, [&include](const std::string& path) {
        return path.ends_with('/') ? include.starts_with(path) : include == path;
    });
}

TEST(Layers, AFeatureSharesItsBagsMessagesAndWhatItsReadmeLists)
{
    const std::vector<std::string> shared = {"town/event/shared/", "town/gvg/gvg_utility.h"};
    for (const auto& [include, allowed] : std::vector<std::pair<std::string, bool>>{
             {"town/member/member_properties.h", true},
             {"town/guild/raid/guild_raid_messages.h", true},
             {"town/event/shared/event_constants.h", true},
             {"town/gvg/gvg_utility.h", true},
             {"town/gvg/gvg_utility_more.h", false},
             {"town/event/top/game_event_top_layer.h", false},
             {"town/member/member_properties_helpers.h", false},
         })
        EXPECT_EQ(MayIncludeAcross(include, shared), allowed) << include;
}

TEST(Layers, FeaturesIncludeOnlyWhatOthersShare)
{
    std::map<std::string, std::vector<std::string>> shared;
    Findings found;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& [file, include] : ScanSources().acrossFeatures) {
        const std::string into = FeatureFolder(include);
        if (!shared.contains(into))
            shared[into] = SharedBy(into);
        if (!MayIncludeAcross(include, shared[into])) {
            found[file + " -> " + include] = 1;
            pairs.emplace(FeatureFolder(file), into);
        }
    }
    EXPECT_GT(ScanSources().acrossFeatures.size(), 100u) << "the features' includes were not read";
    std::cout << found.size() << " includes into another feature's own files, over " << pairs.size()
              << " pairs of folders\n";
    ExpectWithinList("feature_includes.txt", found,
                     "includes another feature's own file; include its properties, its messages or what its README "
                     "shares, or move what both use down to common/");
}

/// The edges of a graph of folders that lie on a cycle, as "from -> to": those within one strongly connected
/// component, found by Tarjan's algorithm; and the size of each such component, largest first.
std::pair<Findings, std::vector<size_t>> CycleEdges(std::map<std::string, std::set<std::string>> edges)
{
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::map<std::string, int> component;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    int components = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        index[folder] = low[folder] = next++;
        stack.push_back(folder);
        onStack.insert(folder);
        for (const std::string& to : edges[folder]) {
            if (!index.contains(to)) {
                visit(to);
                low[folder] = std::min(low[folder], low[to]);
            } else if (onStack.contains(to)) {
                low[folder] = std::min(low[folder], index[to]);
            }
        }
        if (low[folder] != index[folder])
            return;
        for (std::string member; member != folder;) {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component[member] = components;
        }
        ++components;
    };
    for (const auto& [folder, to] : std::map(edges))
        if (!index.contains(folder))
            visit(folder);

    Findings found;
    std::map<int, std::set<std::string>> cycles;
    for (const auto& [folder, targets] : std::map(edges)) {
        for (const std::string& to : targets) {
            if (component[folder] == component[to]) {
                found[folder + " -> " + to] = 1;
                cycles[component[folder]].insert(folder);
            }
        }
    }
    std::vector<size_t> sizes;
    for (const auto& [id, members] : cycles)
        sizes.push_back(members.size());
    std::ranges::sort(sizes, std::greater());
    return {found, sizes};
}

TEST(Layers, CyclesAreFoundWhereverTheyClose)
{
    const auto [edges, sizes] = CycleEdges(
        {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a", "d"}}, {"d", {"e"}}, {"e", {"d"}}, {"f", {"a"}}, {"g", {"g"}}});
    EXPECT_EQ(edges,
              (Findings{{"a -> b", 1}, {"b -> c", 1}, {"c -> a", 1}, {"d -> e", 1}, {"e -> d", 1}, {"g -> g", 1}}));
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 2, 1}));
}

TEST(Layers, FeaturesFormATree)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [file, include] : ScanSources().acrossFeatures)
        edges[FeatureFolder(file)].insert(FeatureFolder(include));
    const auto [found, sizes] = CycleEdges(edges);
    for (size_t size : sizes)
        std::cout << "a cycle through " << size << " feature folders\n";
    ExpectWithinList("feature_cycles.txt", found,
                     "closes a cycle among the feature folders; the features form a tree (ARCHITECTURE.md)");
}

} // namespace
} // namespace Orvel
