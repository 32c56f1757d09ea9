#include "base/text/format.h"
#include "base/text/text.h"
#include "tests/support/shared_process.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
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

/// The view cases fill their processes from several files, whole files each, and a file is still named by the name of
/// the process that it would have alone.
TEST(TestProcesses, AFileOfViewsSharesAProcessWholeAndIsStillNamedAlone)
{
    std::map<std::string, std::set<std::string>> casesByFile;
    const testing::TestSuite* views = nullptr;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        if (tests.GetTestSuite(i)->name() == std::string_view("EveryView"))
            views = tests.GetTestSuite(i);
    }
    ASSERT_NE(views, nullptr);
    for (int j = 0; j < views->total_test_count(); ++j) {
        const testing::TestInfo& test = *views->GetTestInfo(j);
        casesByFile[std::filesystem::path(test.file()).stem().string()].insert(
            fmt::format("EveryView.{}", test.name()));
    }

    const std::vector<TestProcess> processes = Processes();
    int shared = 0;
    for (const TestProcess& process : processes) {
        if (!process.name.starts_with("EveryView:"))
            continue;
        EXPECT_LE(process.cases.size(), 12U) << process.name;
        const std::vector<std::string> files = Split(process.name.substr(process.name.find(':') + 1), '+');
        if (files.size() < 2)
            continue;
        ++shared;
        std::set<std::string> held;
        for (const std::string& file : files) {
            ASSERT_TRUE(casesByFile.contains(file)) << process.name;
            held.insert(casesByFile[file].begin(), casesByFile[file].end());
            EXPECT_EQ(CasesOf(fmt::format("EveryView:{}$", file)), casesByFile[file]) << file;
        }
        EXPECT_EQ(std::set(process.cases.begin(), process.cases.end()), held) << process.name;
    }
    EXPECT_GT(shared, 0);
}

} // namespace
} // namespace Orvel
