#include "tests/support/shared_process.h"

#include "base/containers/collections.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace Orvel {
namespace {

/// So that no process keeps a run waiting long after the others have ended.
constexpr int MostCasesInOneProcess = 8;

std::vector<std::string>& SeparateSuites()
{
    static std::vector<std::string> suites;
    return suites;
}

bool SharesProcess(const testing::TestInfo& test)
{
    return !Contains(SeparateSuites(), test.test_suite_name());
}

} // namespace

SeparateProcesses::SeparateProcesses(std::string_view suite, std::string_view)
{
    SeparateSuites().emplace_back(suite);
}

void ListProcesses()
{
    // In the order of the files, and of the cases in them.
    std::vector<std::pair<std::string, std::string>> processes;
    std::map<std::string, std::pair<size_t, int>, std::less<>> groups;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            const std::string name = fmt::format("{}.{}", suite.name(), test.name());
            if (!SharesProcess(test)) {
                processes.emplace_back(name, name);
                continue;
            }
            const std::string group =
                fmt::format("{}:{}", suite.name(), std::filesystem::path(test.file()).stem().string());
            auto& [process, cases] = groups[group];
            if (cases++ % MostCasesInOneProcess == 0) {
                process = processes.size();
                const int part = cases / MostCasesInOneProcess + 1;
                processes.emplace_back(part == 1 ? group : fmt::format("{}:{}", group, part), name);
            } else {
                processes[process].second += ":" + name;
            }
        }
    }
    for (const auto& [name, filter] : processes)
        std::cout << name << ' ' << filter << '\n';
}

} // namespace Orvel
