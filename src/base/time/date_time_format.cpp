/*
 * Turns spans, dates and offset dates into text by walking a pattern. Each `ToString` settles the
 * pattern and what K writes, `FormatDate` expands a standard letter into a full pattern, and
 * `ApplyPattern` cuts that into literals and runs of one letter. A callback answers each run;
 * letters without a meaning of their own for dates or spans fall through to `ClockField`, and a
 * run unknown there too is copied as it stands.
 */
#include "base/text/format.h"
#include "base/text/text.h"
#include "base/time/date_time.h"

namespace Orvel {
namespace {

constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
// Indexed by the value of `DayOfWeek`, so the order must stay that of the enum.
constexpr std::string_view DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

/// Writes a run of one letter, such as the "yyyy" of a pattern. It gives nothing for a letter that is a literal.
using FieldWriter = std::function<std::optional<std::string>(char letter, int count)>;

std::string ApplyPattern(std::string_view pattern, const FieldWriter& writeField)
{
    std::string text;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i++];
        if (c == '\\' || c == '\'' || c == '"') {
            // A backslash covers one character, a quote everything up to its twin. If the end is
            // missing, this is `size() + 1` or `npos`, so the one check below catches both.
            const size_t end = c == '\\' ? i + 1 : pattern.find(c, i);
            if (end > pattern.size())
                throw FormatError(fmt::format("Unfinished literal in \"{}\".", pattern));
            text += pattern.substr(i, end - i);
            i = c == '\\' ? end : end + 1;
        } else if (c != '%') {
            // `i` is already past the first letter, hence the + 1 below: for "yyyy" it is 1, `end`
            // is 4 and the count is 4.
            const size_t end = std::min(pattern.find_first_not_of(c, i), pattern.size());
            const int count = static_cast<int>(end - i) + 1;
            const std::string field = writeField(c, count).value_or(std::string(count, c));
            // With "ss.FFF" a whole second leaves F empty, and the point before it has to go too:
            // "05", not "05.".
            if (c == 'F' && field.empty() && text.ends_with('.'))
                text.pop_back();
            text += field;
            i = end;
        }
    }
    return text;
}

std::string Padded(int64_t value, int width)
{
    return PadLeft(std::to_string(value), width, '0');
}

/// The fields that dates and spans share.
std::optional<std::string> ClockField(TimeSpan time, char letter, int count)
{
    constexpr int FractionDigits = 7;
    const int width = std::min(count, 2);
    const auto fraction = [&] {
        // Padding comes before cutting: 0.05 s is 500'000 ticks, so "0500000", and "ff" gives
        // "05". Digits beyond the count are dropped, not rounded.
        return Padded(time.Ticks() % TimeSpan::TicksPerSecond, FractionDigits).substr(0, count);
    };
    switch (letter) {
    case 'H': return Padded(time.Hours(), width);
    case 'm': return Padded(time.Minutes(), width);
    case 's': return Padded(time.Seconds(), width);
    case 'f': return fraction();
    case 'F': return TrimEnd(fraction(), "0");
    default: return std::nullopt;
    }
}

std::string NumberOrName(int number, std::string_view name, int count)
{
    constexpr int ShortName = 3;
    // April is "4", "04", "Apr" and "April" for counts of 1 to 4.
    return count < ShortName ? Padded(number, count)
                             : std::string(count == ShortName ? name.substr(0, ShortName) : name);
}

std::string OffsetText(TimeSpan offset, int count)
{
    // The sign comes from the offset itself, as `Duration` drops it. Counts of 1 to 3 give "-3",
    // "-03" and "-03:30".
    const std::string hours = (offset < TimeSpan() ? "-" : "+") + Padded(offset.Duration().Hours(), std::min(count, 2));
    return count < 3 ? hours : hours + ":" + Padded(offset.Duration().Minutes(), 2);
}

std::string_view ExpandStandardPattern(std::string_view pattern)
{
    // Only a lone character is a standard letter. "%d" has two, so it passes as a pattern, and
    // `ApplyPattern` skips the '%' and writes the bare day.
    if (pattern.size() > 1)
        return pattern;
    switch (pattern.empty() ? 'G' : pattern.front()) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'o':
    case 'O': return "yyyy-MM-ddTHH:mm:ss.fffffffK";
    case 's': return "yyyy-MM-ddTHH:mm:ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    default: throw FormatError(fmt::format("\"{}\" is not a date pattern.", pattern));
    }
}

/// `zoneText` is what K writes.
std::string FormatDate(DateTimeOffset date, std::string_view pattern, const std::string& zoneText)
{
    return ApplyPattern(ExpandStandardPattern(pattern), [&](char letter, int count) -> std::optional<std::string> {
        switch (letter) {
        case 'y': return Padded(count <= 2 ? date.Year() % 100 : date.Year(), count);
        case 'M': return NumberOrName(date.Month(), MonthNames[date.Month() - 1], count);
        case 'd': return NumberOrName(date.Day(), DayNames[ToInt(date.DayOfWeek())], count);
        // Hours 0 and 12 both give 12, and 13 gives 1.
        case 'h': return Padded((date.Hour() + 11) % 12 + 1, std::min(count, 2));
        case 't': return std::string(date.Hour() < 12 ? "AM" : "PM").substr(0, count);
        case 'z': return OffsetText(date.Offset(), count);
        case 'K': return zoneText;
        default: return ClockField(date.TimeOfDay(), letter, count);
        }
    });
}

} // namespace

std::string TimeSpan::ToString(std::string_view pattern) const
{
    if (pattern.empty() || pattern == "c") {
        // The sign is added here because the patterns write the absolute length: -36 hours gives
        // "-1.12:00:00".
        return fmt::format("{}{}{}", ticks < 0 ? "-" : "", Days() != 0 ? ToString("d.") : "",
                           ToString(ticks % TicksPerSecond != 0 ? "hh:mm:ss.fffffff" : "hh:mm:ss"));
    }
    // A caller's own pattern shows no sign for a negative span. Hours are what is left after whole
    // days, so 36 hours is "12" under "hh".
    return ApplyPattern(pattern, [length = Duration()](char letter, int count) {
        return letter == 'd' ? Padded(length.Days(), count) : ClockField(length, letter == 'h' ? 'H' : letter, count);
    });
}

std::string DateTime::ToString(std::string_view pattern) const
{
    const DateTimeOffset date(*this);
    if (kind == DateTimeKind::Local)
        return FormatDate(date, pattern, OffsetText(date.Offset(), 3));
    // An unspecified reading leaves K empty, while z still writes the offset that `date` got.
    return FormatDate(date, pattern, kind == DateTimeKind::Utc ? "Z" : "");
}

std::string DateTimeOffset::ToString(std::string_view pattern) const
{
    // Filled in here because `ExpandStandardPattern` would turn an empty pattern into one without
    // the offset.
    return FormatDate(*this, pattern.empty() ? "MM/dd/yyyy HH:mm:ss zzz" : pattern, OffsetText(offset, 3));
}

} // namespace Orvel
