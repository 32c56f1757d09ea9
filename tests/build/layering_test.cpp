/*
 * Walks each regular file under `src/base` and `src/engine` and fails on a quoted include whose
 * first folder is not in that layer's list.
 */
#include "base/io/files.h"
#include "base/text/text.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <regex>

namespace Orvel {
namespace {

/// The folders of `src/` that a layer's sources may include from.
struct BottomLayer {
    const char* folder;
    std::vector<std::string> allowed;
};

TEST(Layering, BaseAndEngineIncludeNothingAboveThem)
{
    const BottomLayer layers[] = {{"base", {"base"}}, {"engine", {"base", "engine"}}};
    // Captures what stands before the first slash: `#include "base/io/files.h"` gives `base`.
    // Angle-bracket includes and quoted names without a slash do not match, so they are neither
    // checked nor counted.
    const std::regex include(R"re(^\s*#\s*include\s*"([^/"]+)/)re");
    int includes = 0;
    for (const BottomLayer& layer : layers) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(SourceDirectory() / "src" / layer.folder)) {
            if (!entry.is_regular_file())
                continue;
            for (const std::string& line : Split(ReadFile(entry.path()), '\n')) {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                ++includes;
                EXPECT_NE(std::ranges::find(layer.allowed, match[1].str()), layer.allowed.end())
                    << std::filesystem::relative(entry.path(), SourceDirectory()).string() << " includes "
                    << match[1].str() << "/, above " << layer.folder;
            }
        }
    }
    // Without this floor, a pattern that matched nothing would let the test pass.
    EXPECT_GT(includes, 500) << "the sources were not read";
}

} // namespace
} // namespace Orvel
