#include "base/io/files.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Orvel {
namespace {

/// In the ci preset the files of a folder are compiled in merged units, and a using-directive in a file's namespace
/// reaches every later file of its unit that reopens that namespace: a new split of the folder could then make a name
/// ambiguous there, or pick another overload. A test opens the namespace of what it tests, or names it in a function.
/// The standard library's literals clash with nothing.
TEST(MergedUnits, NoTestNamesANamespaceForTheFilesAfterIt)
{
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDirectory() / "tests")) {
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
    EXPECT_GT(files, 300) << "the tests were not read";
}

} // namespace
} // namespace Orvel
