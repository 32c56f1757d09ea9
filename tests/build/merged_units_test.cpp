#include "base/io/files.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Orvel {
namespace {

/// In the ci preset the files of a feature's folders are compiled in merged units, and a using-directive in a file's
/// namespace reaches every later file of its unit that reopens that namespace: a new split of the folders could then
/// make a name ambiguous there, or pick another overload. A file opens the namespace of what it uses, or names it, or
/// names it in a function. The standard library's literals clash with nothing. A header's directives are for all who
/// include it.
TEST(MergedUnits, NoFileNamesANamespaceForTheFilesAfterIt)
{
    for (const std::string_view folder : {"src", "tools", "tests"}) {
        int files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDirectory() / folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            ++files;
            std::istringstream source(ReadFile(entry.path()));
            int number = 0;
            for (std::string line; std::getline(source, line);) {
                ++number;
                EXPECT_FALSE(line.starts_with("using namespace ") && !line.starts_with("using namespace std::"))
                    << entry.path().string() << ":" << number << ": " << line;
            }
        }
        EXPECT_GT(files, 50) << folder << " was not read";
    }
}

} // namespace
} // namespace Orvel
