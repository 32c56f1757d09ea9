#include "tests/support/shared_process.h"

#include "base/containers/collections.h"
#include "base/text/format.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <re2/re2.h>
#include <stdexcept>

namespace Orvel {
namespace {

/// So that no process keeps a run waiting long after the others have ended.
constexpr int MostCasesInOneProcess = 8;

std::vector<std::string>& SeparateSuites()
{
    static std::vector<std::string> suites;
    return suites;
}

std::vector<std::string>& AcrossFilesSuites()
{
    static std::vector<std::string> suites;
    return suites;
}

std::map<std::string, int, std::less<>>& FewerCases()
{
    static std::map<std::string, int, std::less<>> suites;
    return suites;
}

bool SharesProcess(const testing::TestInfo& test)
{
    return !Contains(SeparateSuites(), test.test_suite_name());
}

/// The name of the process of a file's cases, as long as they have one to themselves.
std::string FileProcessName(const testing::TestInfo& test)
{
    return fmt::format("{}:{}", test.test_suite_name(), std::filesystem::path(test.file()).stem().string());
}

int MostCasesOf(std::string_view suite)
{
    const auto fewer = FewerCases().find(suite);
    return fewer == FewerCases().end() ? MostCasesInOneProcess : fewer->second;
}

} // namespace

SeparateProcesses::SeparateProcesses(std::string_view suite, std::string_view)
{
    SeparateSuites().emplace_back(suite);
}

ProcessesAcrossFiles::ProcessesAcrossFiles(std::string_view suite, std::string_view)
{
    AcrossFilesSuites().emplace_back(suite);
}

CasesPerProcess::CasesPerProcess(std::string_view suite, int most, std::string_view)
{
    FewerCases()[std::string(suite)] = std::max(most, 1);
}

std::vector<TestProcess> Processes()
{
    // A process of its own for each case that keeps to one, and the cases of each group, in the order of the files and
    // of the cases in them.
    struct Group {
        std::string suite;
        std::vector<std::string> cases;
    };
    struct Entry {
        bool isGroup;
        std::string name;
    };
    std::vector<Entry> order;
    std::map<std::string, Group, std::less<>> groups;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            std::string name = fmt::format("{}.{}", suite.name(), test.name());
            if (!SharesProcess(test)) {
                order.push_back({false, std::move(name)});
                continue;
            }
            const std::string key = FileProcessName(test);
            auto [group, isNew] = groups.try_emplace(key, Group{suite.name(), {}});
            if (isNew)
                order.push_back({true, key});
            group->second.cases.push_back(std::move(name));
        }
    }

    std::vector<TestProcess> processes;
    // The whole files of a suite that fills its processes across files, which the next file may join.
    TestProcess filling;
    std::string fillingSuite;
    const auto closeFilling = [&] {
        if (!filling.cases.empty())
            processes.push_back(std::exchange(filling, {}));
    };
    for (const auto& [isGroup, name] : order) {
        if (!isGroup) {
            closeFilling();
            processes.push_back({name, {name}});
            continue;
        }
        const Group& group = groups.at(name);
        const std::vector<std::string>& cases = group.cases;
        const size_t most = MostCasesOf(group.suite);
        if (Contains(AcrossFilesSuites(), group.suite) && cases.size() <= most) {
            if (fillingSuite != group.suite || filling.cases.size() + cases.size() > most)
                closeFilling();
            fillingSuite = group.suite;
            filling.name =
                filling.name.empty() ? name : fmt::format("{}+{}", filling.name, name.substr(name.find(':') + 1));
            filling.cases.insert(filling.cases.end(), cases.begin(), cases.end());
            continue;
        }
        closeFilling();
        // As few processes as the limit allows, with as even a share of the cases as can be: nine cases are five and
        // four, not eight and one.
        const size_t count = (cases.size() + most - 1) / most;
        size_t next = 0;
        for (size_t part = 0; part < count; ++part) {
            const size_t share = cases.size() / count + (part < cases.size() % count ? 1 : 0);
            processes.push_back({part == 0 ? name : fmt::format("{}:{}", name, part + 1),
                                 {cases.begin() + next, cases.begin() + next + share}});
            next += share;
        }
    }
    closeFilling();
    return processes;
}

void ListProcesses()
{
    for (const TestProcess& process : Processes())
        std::cout << process.name << ' ' << Join(process.cases, ":") << '\n';
}

std::optional<std::string> CasesNamedOnlyBy(std::string_view pattern)
{
    RE2::Options options;
    options.set_posix_syntax(true);
    options.set_log_errors(false);
    const RE2 expression(pattern, options);
    if (!expression.ok())
        throw std::invalid_argument(expression.error());

    const std::vector<TestProcess> processes = Processes();
    const auto named = [&](const std::string& name) { return RE2::PartialMatch(name, expression); };
    if (Any(processes, [&](const TestProcess& process) { return named(process.name); }))
        return std::nullopt;
    // A file that shares its process with others is still named by the name that its own process would have.
    std::vector<std::string> cases;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            std::string name = fmt::format("{}.{}", suite.name(), test.name());
            if (named(name) || (SharesProcess(test) && named(FileProcessName(test))))
                cases.push_back(std::move(name));
        }
    }
    return cases.empty() ? std::nullopt : std::optional(Join(cases, ":"));
}

} // namespace Orvel
