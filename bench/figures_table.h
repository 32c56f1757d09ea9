#pragma once

#include "base/text/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::Bench {

inline std::optional<double> ToNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// Four significant digits, and none of them in an exponent.
inline std::string Figure(double value)
{
    return std::abs(value) >= 1000 ? fmt::format("{:.0f}", value) : fmt::format("{:.4g}", value);
}

/// Seconds in one of the units that benchmarks report their times in, or nothing for another word.
inline std::optional<double> SecondsIn(std::string_view unit)
{
    if (unit == "ns")
        return 1e-9;
    if (unit == "us")
        return 1e-6;
    if (unit == "ms")
        return 1e-3;
    if (unit == "s")
        return 1.0;
    return std::nullopt;
}

/// The middle value, or the mean of the two in the middle; NaN of none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Of two figures measured as many times, side by side, a measure of each at a time: the median of the ratios of each
/// measure of the first to the measure of the second beside it. Nothing where they were not measured as many times.
inline std::optional<double> PairedRatio(const std::vector<double>& subject, const std::vector<double>& baseline)
{
    if (subject.empty() || subject.size() != baseline.size())
        return std::nullopt;
    std::vector<double> ratios;
    for (size_t i = 0; i < subject.size(); ++i)
        ratios.push_back(subject[i] / baseline[i]);
    return Median(std::move(ratios));
}

/// What was measured: each figure under its name in the figures file, and the unit of each benchmark's time.
struct Measured {
    std::map<std::string, double> figures;
    /// By benchmark, for its time: a counter, after a colon, has none.
    std::map<std::string, std::string> units;
    /// Of a figure and another that its target is a multiple of, measured side by side, a measure of each at a time:
    /// the median of the ratios of each measure of the first to the measure of the other beside it, each in its own
    /// unit. A machine that other work keeps busy slows the two of a pair alike, but not the pairs alike.
    std::map<std::pair<std::string, std::string>, double> ratios;

    /// The unit of a figure, or "" for a counter or a figure whose unit is not known.
    std::string UnitOf(std::string_view figure) const
    {
        if (figure.find(':') != std::string_view::npos)
            return "";
        const auto unit = units.find(std::string(figure));
        return unit == units.end() ? "" : unit->second;
    }
};

/// How a figure stands against its target.
struct Verdict {
    /// For a multiple of another figure, what the multiple comes to and the figure's own multiple of it, as
    /// " (<= 426; 1.23 x)"; else "".
    std::string limit;
    /// "hit", "MISS", why the target could not be judged, or "" where there is none.
    std::string word;

    bool IsMiss() const { return !word.empty() && word != "hit"; }
};

/// A target is "<= N", "< N", "= N", "<= N x FIGURE" or "-". A multiple compares two times in one unit, whichever
/// each was reported in; where the two were measured side by side, it is judged by the median of their ratios.
inline Verdict Judge(std::string_view name, double figure, std::string_view target, const Measured& measured)
{
    const std::vector<std::string> words = Split(target, ' ', SplitOptions::RemoveEmptyEntries);
    if (words.empty() || words[0] == "-")
        return {};
    const std::optional<double> number = words.size() >= 2 ? ToNumber(words[1]) : std::nullopt;
    const bool isMultiple = words.size() == 4 && words[2] == "x";
    const std::string& comparison = words[0];
    const bool isKnownComparison = comparison == "<=" || comparison == "<" || comparison == "=";
    if (!number || !isKnownComparison || (words.size() != 2 && !isMultiple))
        return {"", "unreadable target"};
    double limit = *number;
    double ratio = NAN;
    if (isMultiple) {
        const auto other = measured.figures.find(words[3]);
        if (other == measured.figures.end())
            return {"", "no " + words[3]};
        double base = other->second;
        const std::string unit = measured.UnitOf(name);
        const std::string baseUnit = measured.UnitOf(words[3]);
        if (unit != baseUnit) {
            const std::optional<double> seconds = SecondsIn(unit);
            const std::optional<double> baseSeconds = SecondsIn(baseUnit);
            if (!seconds || !baseSeconds)
                return {"", fmt::format("no common unit with {}", words[3])};
            base *= *baseSeconds / *seconds;
        }
        limit *= base;
        ratio = figure / base;
        if (const auto paired = measured.ratios.find({std::string(name), words[3]}); paired != measured.ratios.end())
            ratio = paired->second * other->second / base;
    }
    const double judged = isMultiple ? ratio : figure;
    const double bound = isMultiple ? *number : limit;
    const bool isMet = comparison == "<=" ? judged <= bound : comparison == "<" ? judged < bound : judged == bound;
    const std::string limitText = isMultiple ? fmt::format(" ({} {}; {:.3g} x)", comparison, Figure(limit), ratio) : "";
    return {limitText, isMet ? "hit" : "MISS"};
}

/// A line of the figures file as measured.
struct FigureRow {
    std::string name;
    /// The figure, "failed" or "not run".
    std::string measured;
    std::string unit;
    std::string baseline;
    /// The target, and what a multiple comes to.
    std::string target;
    /// The verdict, or why the benchmark failed.
    std::string verdict;
};

/// Each figure of a figures file beside its baseline and target, and how many missed: a figure over its target, a
/// target that cannot be judged and a benchmark that failed each count as a miss; a figure not run does not.
struct FigureTable {
    std::vector<FigureRow> rows;
    int misses = 0;
};

inline FigureTable JudgeFigures(std::string_view file, const Measured& measured,
                                const std::map<std::string, std::string>& errors)
{
    FigureTable table;
    for (const std::string& line : Split(file, '\n')) {
        const std::vector<std::string> cells = Split(line, '|');
        if (line.starts_with('#') || cells.size() != 3 || Trim(cells[0]) == "figure")
            continue;
        FigureRow row{.name = Trim(cells[0]), .baseline = Trim(cells[1]), .target = Trim(cells[2])};
        const std::string benchmarkName = row.name.substr(0, row.name.find(':'));
        if (const auto error = errors.find(benchmarkName); error != errors.end()) {
            row.measured = "failed";
            row.verdict = error->second;
            ++table.misses;
        } else if (const auto figure = measured.figures.find(row.name); figure == measured.figures.end()) {
            row.measured = "not run";
        } else {
            const Verdict verdict = Judge(row.name, figure->second, row.target, measured);
            row.measured = Figure(figure->second);
            row.unit = measured.UnitOf(row.name);
            row.target += verdict.limit;
            row.verdict = verdict.word;
            table.misses += verdict.IsMiss() ? 1 : 0;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace Orvel::Bench
