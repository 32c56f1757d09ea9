#include "base/text/text.h"
#include "tests/support/shared_process.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace Orvel {
namespace {

std::set<std::string> CasesOf(std::string_view pattern)
{
    const std::optional<std::string> filter = CasesNamedOnlyBy(pattern);
    if (!filter)
        return {};
    std::set<std::string> cases;
    for (const std::string& name : Split(*filter, ':'))
        cases.insert(name);
    return cases;
}

/// `./test PATTERN` runs in one start of the program the cases that the pattern names, and leaves to ctest a pattern
/// that names a process, as a whole run would start it, or that names nothing, which ctest then says.
TEST(TestProcesses, APatternRunsHereOnlyTheCasesThatItNamesAndNoProcess)
{
    const std::string thisCase = "TestProcesses.APatternRunsHereOnlyTheCasesThatItNamesAndNoProcess";
    const std::string mergedUnits = "MergedUnits.NoFileNamesANamespaceForTheFilesAfterIt";
    EXPECT_EQ(CasesOf("TestProcesses\\.APattern"), std::set{thisCase});
    EXPECT_EQ(CasesOf("MergedUnits\\.NoFile|^TestProcesses\\..*Here"), (std::set{mergedUnits, thisCase}))
        << "cases of two processes";
    EXPECT_EQ(CasesOf("MergedUnits|TestProcesses\\.APattern"), std::set<std::string>())
        << "MergedUnits names the process of its file";
    EXPECT_EQ(CasesOf("^TutorialWalkFlow\\."), std::set<std::string>()) << "each of its cases is a process of its own";
    EXPECT_EQ(CasesOf("NoCaseIsNamedSo"), std::set<std::string>());
    EXPECT_THROW(CasesOf("Flow("), std::invalid_argument);
}

} // namespace
} // namespace Orvel
