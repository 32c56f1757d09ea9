#include "base/io/files.h"
#include "base/text/text.h"
#include "bench/bench_app.h"
#include "bench/kept.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

namespace Orvel {
namespace {

/// Names a benchmark as the figures file does, without the parts that the library adds for how it is timed.
std::string FigureName(std::string_view name)
{
    std::string figure;
    for (const std::string& part : Split(name, '/')) {
        const bool isTiming =
            part.starts_with("iterations:") || part.starts_with("repeats:") || part.ends_with("_time");
        if (!isTiming)
            figure += (figure.empty() ? "" : "/") + part;
    }
    return figure;
}

/// Shows every run as usual, and keeps its time and counters under the names of the figures file. Of a benchmark that
/// is repeated, the median is kept, which one slow repetition on a shared machine does not move. What a benchmark kept
/// is let go of as soon as it has ended, before it is told.
class FigureReporter final : public benchmark::ConsoleReporter {
public:
    /// The library that the system ships is built for debugging, and says so as it starts. That is true of its own
    /// bookkeeping only: what is timed is this program's code, built for release, the timed loops included.
    bool ReportContext(const Context& context) override
    {
        std::ostringstream said;
        SetErrorStream(&said);
        const bool goesOn = ConsoleReporter::ReportContext(context);
        SetErrorStream(&std::cerr);
        std::cerr << said.str();
        if (said.str().find("built as DEBUG") != std::string::npos) {
            std::cerr << "That warning is the benchmark library's, of its own build: the code that it times is built "
                         "for release, the timed loops included, and the figures stand.\n";
        }
        return goesOn;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        LetGoOfKept();
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = FigureName(run.run_name.str());
            if (run.error_occurred)
                errors[name] = run.error_message;
            const bool isKept = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (run.error_occurred || !isKept)
                continue;
            const bool isRealTime = run.run_name.str().find("/real_time") != std::string::npos;
            figures[name] = isRealTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            units[name] = benchmark::GetTimeUnitString(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                figures[name + ":" + counter] = value.value;
        }
    }

    std::map<std::string, double> figures;
    std::map<std::string, std::string> units;
    /// The benchmarks that gave up, and why.
    std::map<std::string, std::string> errors;
};

std::optional<double> ToNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// Four significant digits, and none of them in an exponent.
std::string Figure(double value)
{
    return std::abs(value) >= 1000 ? fmt::format("{:.0f}", value) : fmt::format("{:.4g}", value);
}

/// A target is "<= N", "< N", "= N", "<= N x FIGURE" or "-". Answers what a multiple comes to, and whether the figure
/// meets the target.
std::pair<std::string, std::string> Judge(double figure, std::string_view target,
                                          const std::map<std::string, double>& figures)
{
    const std::vector<std::string> words = Split(target, ' ', SplitOptions::RemoveEmptyEntries);
    if (words.empty() || words[0] == "-")
        return {"", ""};
    const std::optional<double> number = words.size() >= 2 ? ToNumber(words[1]) : std::nullopt;
    if (!number)
        return {"", "unreadable target"};
    double limit = *number;
    if (words.size() == 4 && words[2] == "x") {
        const auto other = figures.find(words[3]);
        if (other == figures.end())
            return {"", "no " + words[3]};
        limit *= other->second;
    }
    const std::string& comparison = words[0];
    const bool isMet = comparison == "<="  ? figure <= limit
                       : comparison == "<" ? figure < limit
                       : comparison == "=" ? figure == limit
                                           : false;
    const std::string limitText = words.size() == 4 ? fmt::format(" ({} {})", comparison, Figure(limit)) : "";
    return {limitText, isMet ? "hit" : "MISS"};
}

/// Prints each figure of the file beside its baseline and target. Answers how many missed.
int PrintFigures(const std::filesystem::path& file, const FigureReporter& reporter)
{
    int misses = 0;
    constexpr std::string_view Row = "{:<48} {:>10} {:<3} {:>9}  {:<60} {}\n";
    fmt::print("\n");
    fmt::print(Row, "figure", "measured", "", "baseline", "target", "");
    for (const std::string& line : Split(ReadFile(file), '\n')) {
        const std::vector<std::string> cells = Split(line, '|');
        if (line.starts_with('#') || cells.size() != 3 || Trim(cells[0]) == "figure")
            continue;
        const std::string name = Trim(cells[0]);
        const std::string baseline = Trim(cells[1]);
        const std::string target = Trim(cells[2]);
        const std::string benchmarkName = name.substr(0, name.find(':'));
        const auto unit = reporter.units.find(benchmarkName);
        const std::string unitName =
            name.find(':') != std::string::npos || unit == reporter.units.end() ? "" : unit->second;

        if (const auto error = reporter.errors.find(benchmarkName); error != reporter.errors.end()) {
            fmt::print(Row, name, "failed", "", baseline, target, error->second);
            ++misses;
            continue;
        }
        const auto measured = reporter.figures.find(name);
        if (measured == reporter.figures.end()) {
            fmt::print(Row, name, "not run", "", baseline, target, "");
            continue;
        }
        const auto [limit, verdict] = Judge(measured->second, target, reporter.figures);
        misses += verdict.empty() || verdict == "hit" ? 0 : 1;
        fmt::print(Row, name, Figure(measured->second), unitName, baseline, target + limit, verdict);
    }
    return misses;
}

} // namespace
} // namespace Orvel

int main(int argc, char** argv)
{
    using namespace Orvel;

    // "--figures FILE" is ours; the rest are the library's.
    std::optional<std::filesystem::path> figuresFile;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--figures" && i + 1 < argc)
            figuresFile = argv[++i];
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    UseBenchDataFolder();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DeleteBenchDataFolder();
    const int misses = figuresFile ? PrintFigures(*figuresFile, reporter) : 0;
    if (figuresFile)
        fmt::print("\n{} missed\n", misses);
    return 0;
}
