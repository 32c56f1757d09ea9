/*
 * Reads spans, dates and offset dates from text through one `Scanner`, a cursor that the scan
 * functions move along in turn. A failed step only sets a flag, so the functions run on with
 * harmless zeros and the result is judged once, at the end, by `Succeeded`. `ParseDate` gives the
 * reading and the zone, if any, and the two date types differ only in what they make of these.
 */
#include "base/text/format.h"
#include "base/text/text.h"
#include "base/time/date_time.h"

namespace Orvel {
namespace {

/// Walks a text with no regard to case. Once a step has failed, the rest give zeros and `Succeeded` is false.
class Scanner {
public:
    // Upper case here lets the words passed to `Take` be written in capitals only.
    explicit Scanner(std::string_view source) : text(ToUpper(Trim(source))) {}

    // Text left over is a failure too, so "5:00 x" is refused.
    bool Succeeded() const { return !failed && position == text.size(); }
    void Require(bool condition) { failed |= !condition; }

    size_t DigitsAhead() const
    {
        return std::min(text.find_first_not_of("0123456789", position), text.size()) - position;
    }
    // At the end of the text this reads the string's terminating '\0', which matches no separator.
    char AfterDigits() const { return text[position + DigitsAhead()]; }

    bool Take(std::string_view word)
    {
        const bool found = text.compare(position, word.size(), word) == 0;
        position += found ? word.size() : 0;
        return found;
    }

    void SkipSpaces()
    {
        while (Take(" ")) {
        }
    }

    int Number(size_t maxDigits, int maxValue)
    {
        Require(DigitsAhead() > 0);
        int value = 0;
        // The count is fixed before the loop, since `DigitsAhead` shrinks as `position` moves.
        // Digits beyond `maxDigits` stay for the next step, which is how "+0930" splits into 9 and
        // 30.
        for (size_t count = std::min(DigitsAhead(), maxDigits); count > 0; --count)
            value = value * 10 + text[position++] - '0';
        Require(value <= maxValue);
        return failed ? 0 : value;
    }

    /// "H:mm", with optional seconds and their fraction.
    TimeSpan TimeOfDay()
    {
        const int hour = Number(2, 23);
        Require(Take(":"));
        const int minute = Number(2, 59);
        if (!Take(":"))
            return {hour, minute, 0};
        TimeSpan time(hour, minute, Number(2, 59));
        if (Take(".")) {
            Require(DigitsAhead() > 0);
            // The first digit is worth 1'000'000 ticks, so ".5" adds 5'000'000. After seven digits
            // `unit` is 0: the rest are consumed but add nothing.
            for (int64_t unit = TimeSpan::TicksPerSecond / 10; DigitsAhead() > 0; unit /= 10)
                time += TimeSpan(unit * Number(1, 9));
        }
        return time;
    }

private:
    std::string text;
    size_t position = 0;
    bool failed = false;
};

/// Year first when it has more than two digits, else month first. With the year first the day may be left out.
DateTime ScanDate(Scanner& scanner)
{
    const bool yearFirst = scanner.DigitsAhead() > 2;
    // Whatever follows the first number must also stand before the third, so "2024-4/1" fails on
    // its leftover "/1".
    const std::string separator(1, scanner.AfterDigits());
    scanner.Require(separator == "-" || separator == "/" || separator == ".");
    const int first = scanner.Number(4, 9999);
    scanner.Require(scanner.Take(separator));
    const int second = scanner.Number(2, 31);
    const bool hasThird = scanner.Take(separator);
    // Month first needs a four-digit year at the end, so "04/01/24" is refused.
    scanner.Require(yearFirst || (hasThird && scanner.DigitsAhead() == 4));
    const int third = hasThird ? scanner.Number(yearFirst ? 2 : 4, 9999) : 1;

    const auto [year, month, day] = yearFirst ? std::array{first, second, third} : std::array{third, first, second};
    // The month is checked before `DaysInMonth` is asked about it.
    const bool exists = year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DateTime::DaysInMonth(year, month);
    scanner.Require(exists);
    // The constructor throws for a date that does not exist, so a failed scan gets the default
    // instead.
    return exists ? DateTime(year, month, day) : DateTime();
}

TimeSpan ScanTime(Scanner& scanner)
{
    constexpr TimeSpan HalfDay(12, 0, 0);
    const TimeSpan time = scanner.TimeOfDay();
    scanner.SkipSpaces();
    // 5:00 PM becomes 17:00, while 12:30 PM stays. A 24-hour reading such as 13:00 PM is let
    // through unchanged.
    if (scanner.Take("PM"))
        return time < HalfDay ? time + HalfDay : time;
    if (scanner.Take("AM")) {
        scanner.Require(time.Hours() <= 12);
        // 12:30 AM is 0:30.
        return time < HalfDay ? time : time - HalfDay;
    }
    return time;
}

std::optional<TimeSpan> ScanZone(Scanner& scanner)
{
    constexpr int WidestOffsetHours = 14;
    scanner.SkipSpaces();
    // A zero offset is not the same as none: callers treat `std::nullopt` as a text without a
    // zone.
    if (scanner.Take("Z") || scanner.Take("GMT") || scanner.Take("UTC"))
        return TimeSpan();
    const bool west = scanner.Take("-");
    if (!west && !scanner.Take("+"))
        return std::nullopt;
    const int hours = scanner.Number(2, WidestOffsetHours);
    // Minutes may follow a colon, follow directly or be left out: "+09:00", "+0900", "+9". A colon
    // with nothing after it fails.
    const TimeSpan offset(hours, scanner.Take(":") || scanner.DigitsAhead() > 0 ? scanner.Number(2, 59) : 0, 0);
    return west ? -offset : offset;
}

struct ParsedDate {
    DateTime reading;
    std::optional<TimeSpan> zone;
};

std::optional<ParsedDate> ParseDate(std::string_view text)
{
    Scanner scanner(text);
    const bool isBareTime = scanner.AfterDigits() == ':';
    // Going through the ticks drops the kind of `Today`, so a bare time is unspecified like any
    // other reading. Nothing is consumed here, which leaves the digits for `ScanTime`.
    const DateTime date = isBareTime ? DateTime(DateTime::Today().Ticks()) : ScanDate(scanner);
    scanner.SkipSpaces();
    const TimeSpan time = scanner.Take("T") || scanner.DigitsAhead() > 0 ? ScanTime(scanner) : TimeSpan();
    const auto zone = ScanZone(scanner);
    // The sum is made only on success, when the date exists and the time is under a day.
    return scanner.Succeeded() ? std::optional(ParsedDate{date + time, zone}) : std::nullopt;
}

template <class Date>
Date ValueOrThrow(const std::optional<Date>& date, std::string_view text)
{
    if (!date)
        throw FormatError(fmt::format("\"{}\" is not a date or a time.", text));
    return *date;
}

} // namespace

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text)
{
    Scanner scanner(text);
    const bool negative = scanner.Take("-");
    const bool hasDays = scanner.AfterDigits() != ':';
    // One day below the largest whole number of days leaves room to add a time of day without
    // overflow.
    TimeSpan span(hasDays ? scanner.Number(8, MaxValue().Days() - 1) : 0, 0, 0, 0);
    // "1.12:00" is 36 hours and "7" is seven days. The sign is applied last, so it covers days and
    // time alike.
    if (!hasDays || scanner.Take("."))
        span += scanner.TimeOfDay();
    return scanner.Succeeded() ? std::optional(negative ? -span : span) : std::nullopt;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    const auto parsed = ParseDate(text);
    if (!parsed)
        return std::nullopt;
    return parsed->zone ? DateTimeOffset(parsed->reading, *parsed->zone).LocalDateTime() : parsed->reading;
}

DateTime DateTime::Parse(std::string_view text)
{
    return ValueOrThrow(TryParse(text), text);
}

std::optional<DateTimeOffset> DateTimeOffset::TryParse(std::string_view text)
{
    const auto parsed = ParseDate(text);
    if (!parsed)
        return std::nullopt;
    // Without a zone, the one-argument constructor supplies the device's offset.
    return parsed->zone ? DateTimeOffset(parsed->reading, *parsed->zone) : DateTimeOffset(parsed->reading);
}

DateTimeOffset DateTimeOffset::Parse(std::string_view text)
{
    return ValueOrThrow(TryParse(text), text);
}

} // namespace Orvel
