#include "base/io/files.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "bench/bench_app.h"
#include "bench/figures_table.h"
#include "bench/kept.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvel {
namespace {

/// How a family of compared benchmarks is measured: in rounds, each of them once a round, for at least a tenth of a
/// second, the order turned about from one round to the next (A B, B A, A B...), so that the subject and its baseline
/// are measured side by side and each sees as much of each moment of a busy machine. What they build to be measured is
/// kept for the whole process, so that each round finds the heap as the last left it; the first round warms both up and
/// is not kept. The family runs so in three processes, one in each third of the whole run, and each figure is the
/// median of the rounds of all three: a baseline that streamed its rows through the shared cache ran 14 % slower for
/// as long as one process lasted while the machine's other work filled that cache, and a burst of that work can slow
/// one figure more than the other for as long as a process lasts, which the rounds of the other two then outvote. A
/// ratio is the median of the ratios of the rounds, each of two measures that the same moment of the machine slowed:
/// while the other processors built, a hundred callbacks took 200 ns in some rounds and 380 ns in others, and the ratio
/// of the medians moved from 0.87 to 1.37 from one run to the next. Nine measures of 0.3 s each, shuffled, in one
/// process, had a subject's measures bunch up apart from its baseline's, and a ratio move by a fifth to a half from one
/// whole run to the next.
constexpr int FamilyPasses = 3;
constexpr int FamilyRounds = 7;
constexpr std::string_view FamilyMinimumSeconds = "0.1";

/// Names a benchmark as the figures file does, without the parts that the library adds for how it is timed.
std::string FigureName(std::string_view name)
{
    std::string figure;
    for (const std::string& part : Split(name, '/')) {
        const bool isTiming = part.starts_with("iterations:") || part.starts_with("repeats:") ||
                              part.starts_with("min_time:") || part.ends_with("_time");
        if (!isTiming)
            figure += (figure.empty() ? "" : "/") + part;
    }
    return figure;
}

/// Shows every run as usual, and keeps its time and counters under the names of the figures file. Of a benchmark that
/// the library repeats, the median is kept, which one slow repetition on a shared machine does not move; of one that
/// is measured several times over, the median of those measures. What a benchmark kept is let go of as soon as it has
/// ended, before it is told, but for a family measured in rounds, whose members keep it until the last round.
class FigureReporter final : public benchmark::ConsoleReporter {
public:
    /// The library that the system ships is built for debugging, and says so as it starts. That is true of its own
    /// bookkeeping only: what is timed is this program's code, built for release, the timed loops included. The
    /// machine is described once, however many times the library is run.
    bool ReportContext(const Context& context) override
    {
        if (std::exchange(isContextTold, true))
            return true;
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
        if (!isKeptForRounds)
            LetGoOfKept();
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = FigureName(run.run_name.str());
            if (run.error_occurred)
                errors[name] = run.error_message;
            const bool isKept = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (run.error_occurred || !isKept)
                continue;
            // A time that the benchmark measured itself is of the wall clock too.
            const bool isRealTime = run.run_name.str().find("/real_time") != std::string::npos ||
                                    run.run_name.str().find("/manual_time") != std::string::npos;
            // The library tells a repeated benchmark's repetitions before their median, which replaces them.
            measure[name] = isRealTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            units[name] = benchmark::GetTimeUnitString(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                measure[name + ":" + counter] = value.value;
            for (auto& [counter, each] : std::exchange(ChildMeasures(), {}))
                childMeasures[name + ":" + counter] = std::move(each);
        }
    }

    /// Ends a measure: what the library told since the last is one more value of each figure, or, of a counter that
    /// child processes measured, one more value for each child.
    void EndMeasure()
    {
        for (const auto& [name, value] : measure) {
            const auto children = childMeasures.find(name);
            if (children != childMeasures.end())
                values[name].insert(values[name].end(), children->second.begin(), children->second.end());
            else
                values[name].push_back(value);
        }
        measure.clear();
        childMeasures.clear();
    }

    /// Forgets the values of the measures so far, which warmed up what is measured.
    void ForgetValues() { values.clear(); }

    /// While set, what the benchmarks kept is kept from one of them to the next, as the members of a family measured
    /// in rounds share it.
    bool isKeptForRounds = false;

    /// Each figure's values, one a measure.
    const std::map<std::string, std::vector<double>>& Values() const { return values; }

    std::map<std::string, std::string> units;
    /// The benchmarks that gave up, and why.
    std::map<std::string, std::string> errors;

private:
    bool isContextTold = false;
    std::map<std::string, double> measure;
    std::map<std::string, std::vector<double>> childMeasures;
    std::map<std::string, std::vector<double>> values;
};

/// What a family's process hands back: a line a figure, its value exact, and a line for each unit and each error.
struct Figures {
    /// Each figure's values, one a measure: a family measured in several processes hands back the values of each.
    std::map<std::string, std::vector<double>> values;
    std::map<std::string, std::string> units;
    std::map<std::string, std::string> errors;

    void Add(const Figures& other)
    {
        for (const auto& [name, more] : other.values)
            values[name].insert(values[name].end(), more.begin(), more.end());
        units.insert(other.units.begin(), other.units.end());
        errors.insert(other.errors.begin(), other.errors.end());
    }

    /// The median of each figure's values.
    std::map<std::string, double> Medians() const
    {
        std::map<std::string, double> medians;
        for (const auto& [name, kept] : values) {
            if (!kept.empty())
                medians[name] = Bench::Median(kept);
        }
        return medians;
    }

    /// Of each pair of figures, the first and the baseline that its target compares it with: the median of the ratios
    /// of one to the other, measure by measure. A family measured in rounds measures the two side by side in each, so
    /// that each ratio is of two measures that the same moment of the machine slowed.
    std::map<std::pair<std::string, std::string>, double>
    PairedRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const
    {
        std::map<std::pair<std::string, std::string>, double> ratios;
        for (const auto& pair : pairs) {
            const auto subject = values.find(pair.first);
            const auto baseline = values.find(pair.second);
            if (subject == values.end() || baseline == values.end())
                continue;
            if (const std::optional<double> ratio = Bench::PairedRatio(subject->second, baseline->second))
                ratios[pair] = *ratio;
        }
        return ratios;
    }

    std::string ToText() const
    {
        std::string text;
        for (const auto& [name, each] : values)
            for (const double value : each)
                text += fmt::format("figure\t{}\t{:.17g}\n", name, value);
        for (const auto& [name, unit] : units)
            text += fmt::format("unit\t{}\t{}\n", name, unit);
        for (const auto& [name, error] : errors)
            text += fmt::format("error\t{}\t{}\n", name, Replace(error, "\n", " "));
        return text;
    }

    static Figures FromText(std::string_view text)
    {
        Figures read;
        for (const std::string& line : Split(text, '\n')) {
            const std::vector<std::string> cells = Split(line, '\t');
            if (cells.size() != 3)
                continue;
            if (cells[0] == "figure")
                read.values[cells[1]].push_back(Bench::ToNumber(cells[2]).value_or(NAN));
            else if (cells[0] == "unit")
                read.units[cells[1]] = cells[2];
            else if (cells[0] == "error")
                read.errors[cells[1]] = cells[2];
        }
        return read;
    }
};

/// The figures that a target holds to a multiple of another, with that other.
std::vector<std::pair<std::string, std::string>> ComparedFigures(const std::filesystem::path& file)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& line : Split(ReadFile(file), '\n')) {
        const std::vector<std::string> cells = Split(line, '|');
        if (line.starts_with('#') || cells.size() != 3)
            continue;
        const std::vector<std::string> words = Split(Trim(cells[2]), ' ', SplitOptions::RemoveEmptyEntries);
        if (words.size() == 4 && words[2] == "x")
            pairs.emplace_back(Trim(cells[0]), words[3]);
    }
    return pairs;
}

/// Prints each figure of the file beside its baseline and target. Answers how many missed.
int PrintFigures(const std::filesystem::path& file, const Figures& measured)
{
    constexpr std::string_view Row = "{:<48} {:>10} {:<3} {:>9}  {:<72} {}\n";
    const Bench::FigureTable table = Bench::JudgeFigures(
        ReadFile(file), {measured.Medians(), measured.units, measured.PairedRatios(ComparedFigures(file))},
        measured.errors);
    fmt::print("\n");
    fmt::print(Row, "figure", "measured", "", "baseline", "target", "");
    for (const Bench::FigureRow& row : table.rows)
        fmt::print(Row, row.name, row.measured, row.unit, row.baseline, row.target, row.verdict);
    return table.misses;
}

/// The benchmark that a figure is of: its name without a counter.
std::string BenchmarkOf(std::string_view figure)
{
    return std::string(figure.substr(0, figure.find(':')));
}

/// The benchmarks that a target compares with one another, which must run in the same conditions.
std::vector<std::pair<std::string, std::string>> ComparedPairs(const std::filesystem::path& file)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [subject, baseline] : ComparedFigures(file))
        pairs.emplace_back(BenchmarkOf(subject), BenchmarkOf(baseline));
    return pairs;
}

/// Runs this program again with these arguments, and answers how it ended: its exit status, or 128 and the signal
/// that ended it. Its standard output goes to `output` when one is given.
int RunAgain(const std::vector<std::string>& arguments, std::string* output)
{
    int pipeEnds[2] = {-1, -1};
    if (output && pipe(pipeEnds) != 0)
        return 127;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (output) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        // Every process lays out its stack, heap and code where the last did: a loop over a hundred callbacks took
        // 162 ns in one process and 194 ns in the next as the stack's place moved against the heap's.
        personality(ADDR_NO_RANDOMIZE);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    if (output) {
        close(pipeEnds[1]);
        char buffer[4096];
        for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            output->append(buffer, static_cast<size_t>(count));
        close(pipeEnds[0]);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string EscapedForFilter(std::string_view name)
{
    std::string escaped;
    for (const char c : name) {
        if (std::string_view(".[]{}()*+?^$|\\").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

/// The benchmarks that the library's arguments pick, in groups that run each in a process of their own: those that a
/// target compares share one, in their order of listing, and every other benchmark has its own.
std::vector<std::vector<std::string>> Families(const std::vector<std::string>& listed,
                                               const std::vector<std::pair<std::string, std::string>>& compared)
{
    std::map<std::string, std::string> parents;
    const auto root = [&](std::string name) {
        while (parents.contains(name) && parents[name] != name)
            name = parents[name];
        return name;
    };
    for (const std::string& name : listed)
        parents.emplace(FigureName(name), FigureName(name));
    for (const auto& [subject, baseline] : compared)
        if (parents.contains(subject) && parents.contains(baseline))
            parents[root(subject)] = root(baseline);

    std::vector<std::vector<std::string>> families;
    std::map<std::string, size_t> familyOf;
    for (const std::string& name : listed) {
        const auto [place, isNew] = familyOf.emplace(root(FigureName(name)), families.size());
        if (isNew)
            families.emplace_back();
        families[place->second].push_back(name);
    }
    return families;
}

/// Runs each family in a process of its own, so that none starts on a heap that another left behind or on a cache
/// that it warmed; a family of more than one benchmark is measured in rounds, in `FamilyPasses` processes, so that a
/// ratio compares the two in the same conditions.
Figures RunFamilies(const std::string& program, const std::vector<std::string>& libraryArguments,
                    const std::filesystem::path& figuresFile)
{
    std::vector<std::string> passed;
    bool isRepeatedByCaller = false;
    bool isTimedByCaller = false;
    for (const std::string& argument : libraryArguments) {
        isRepeatedByCaller |= argument.starts_with("--benchmark_repetitions");
        isTimedByCaller |= argument.starts_with("--benchmark_min_time");
        if (!argument.starts_with("--benchmark_filter"))
            passed.push_back(argument);
    }
    std::vector<std::string> listing{program};
    listing.insert(listing.end(), libraryArguments.begin(), libraryArguments.end());
    listing.push_back("--benchmark_list_tests=true");
    std::string listed;
    RunAgain(listing, &listed);

    Figures all;
    const auto families = Families(Split(listed, '\n', SplitOptions::RemoveEmptyEntries), ComparedPairs(figuresFile));
    const auto isInRounds = [&](size_t family) { return families[family].size() > 1 && !isRepeatedByCaller; };
    // Every family once, in order; then each family of compared benchmarks again in a process of its own, in the
    // opposite order, so that its measures are spread over the whole run.
    std::vector<size_t> runs;
    for (size_t family = 0; family < families.size(); ++family)
        runs.push_back(family);
    for (int pass = 1; pass < FamilyPasses; ++pass) {
        for (size_t index = 0; index < families.size(); ++index) {
            const size_t family = pass % 2 ? families.size() - 1 - index : index;
            if (isInRounds(family))
                runs.push_back(family);
        }
    }
    for (const size_t family : runs) {
        const std::vector<std::string>& members = families[family];
        const std::filesystem::path told =
            std::filesystem::temp_directory_path() /
            fmt::format("{}-{:010}-{:03}.txt", std::filesystem::path(program).filename().string(), getpid(), family);
        std::vector<std::string> arguments{program};
        arguments.insert(arguments.end(), passed.begin(), passed.end());
        std::vector<std::string> patterns;
        for (const std::string& member : members)
            patterns.push_back(EscapedForFilter(member));
        arguments.push_back("--benchmark_filter=^(" + Join(patterns, "|") + ")$");
        if (isInRounds(family)) {
            arguments.push_back(fmt::format("--figures-rounds={}", FamilyRounds));
            for (const std::string& member : members)
                arguments.push_back("--figures-round-of=" + member);
            if (!isTimedByCaller)
                arguments.push_back(fmt::format("--benchmark_min_time={}", FamilyMinimumSeconds));
        }
        arguments.insert(arguments.end(), {"--figures-out", told.string()});
        const int status = RunAgain(arguments, nullptr);
        const Figures figures = Figures::FromText(ReadFileIfExists(told).value_or(""));
        std::filesystem::remove(told);
        all.Add(figures);
        if (status != 0)
            for (const std::string& member : members)
                all.errors.emplace(FigureName(member), fmt::format("its process ended with status {}", status));
    }
    return all;
}

/// Measures each of `members` once a round, on its own, the order turned about from one round to the next, and
/// forgets the first round, which warmed them up.
void MeasureInRounds(FigureReporter& reporter, const std::vector<std::string>& members, int rounds)
{
    reporter.isKeptForRounds = true;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> order = members;
        if (round % 2 == 1)
            std::ranges::reverse(order);
        for (const std::string& member : order) {
            benchmark::RunSpecifiedBenchmarks(&reporter, "^" + EscapedForFilter(member) + "$");
            reporter.EndMeasure();
        }
        if (round == 0 && rounds > 1)
            reporter.ForgetValues();
    }
    reporter.isKeptForRounds = false;
    LetGoOfKept();
}

} // namespace
} // namespace Orvel

int main(int argc, char** argv)
{
    using namespace Orvel;

    // "--figures FILE", "--figures-out FILE", "--figures-rounds=N" and "--figures-round-of=NAME" are ours; the rest
    // are the library's. With the first, each family of benchmarks runs in a process of its own, which tells what it
    // measured through the second; a family of compared benchmarks names each of them to be measured in rounds.
    std::optional<std::filesystem::path> figuresFile;
    std::optional<std::filesystem::path> figuresOut;
    int rounds = 0;
    std::vector<std::string> roundMembers;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--figures" && i + 1 < argc)
            figuresFile = argv[++i];
        else if (argument == "--figures-out" && i + 1 < argc)
            figuresOut = argv[++i];
        else if (argument.starts_with("--figures-rounds="))
            rounds = static_cast<int>(Bench::ToNumber(argument.substr(argument.find('=') + 1)).value_or(0));
        else if (argument.starts_with("--figures-round-of="))
            roundMembers.emplace_back(argument.substr(argument.find('=') + 1));
        else
            arguments.push_back(argv[i]);
    }
    if (figuresFile && !figuresOut) {
        const std::vector<std::string> libraryArguments(arguments.begin() + 1, arguments.end());
        const Figures figures = RunFamilies(argv[0], libraryArguments, *figuresFile);
        const int misses = PrintFigures(*figuresFile, figures);
        fmt::print("\n{} missed\n", misses);
        return misses > 0 ? 1 : 0;
    }

    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    UseBenchDataFolder();
    FigureReporter reporter;
    if (rounds > 0 && !roundMembers.empty()) {
        MeasureInRounds(reporter, roundMembers, rounds);
    } else {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.EndMeasure();
    }
    benchmark::Shutdown();
    DeleteBenchDataFolder();
    if (figuresOut)
        ReplaceFile(*figuresOut, Figures{reporter.Values(), reporter.units, reporter.errors}.ToText());
    return 0;
}
