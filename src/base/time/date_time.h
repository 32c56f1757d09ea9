#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel {

/// A signed length of time, in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                milliseconds * TicksPerMillisecond)
    {
    }

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    /// These round to the nearest millisecond, and throw `std::out_of_range` for what a span cannot hold.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    /// Takes "[-][d.]hh:mm[:ss[.fffffff]]", or a whole number of days.
    static std::optional<TimeSpan> TryParse(std::string_view text);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    /// The absolute value.
    constexpr TimeSpan Duration() const { return ticks < 0 ? -*this : *this; }

    /// A pattern of d, h, m, s, f and literals, such as "hh\\:mm". With none: "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString(std::string_view pattern = {}) const;

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A clock reading in the years 1 to 9999. The default, 0001-01-01, also stands for "unset".
///
/// Comparing and subtracting look at the readings alone, whatever their kinds. Making a date that does not exist, or
/// moving out of the range, throws `std::out_of_range`.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();

    /// By the device's clock. Game rules ask `ServerDateTime::Now` instead.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }

    /// Takes a date ("2024-04-01", "2024/4/1", "04/01/2024"), a time of day ("5:00", "05:00:00.5", "5:00 PM") or both,
    /// with an optional zone ("Z", "+09:00"). A bare time falls on the device's today. A text with a zone gives the
    /// same instant in the device's zone; one without gives the reading as written, of unspecified kind.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws `FormatError` where `TryParse` gives nothing.
    static DateTime Parse(std::string_view text);

    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    int DayOfYear() const;
    Orvel::DayOfWeek DayOfWeek() const;
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddTicks(int64_t count) const { return *this + TimeSpan(count); }

    DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }
    /// An unspecified reading is taken to be UTC. It stops at the ends of the range.
    DateTime ToLocalTime() const;

    /// A pattern such as "yyyy/MM/dd HH:mm", or a standard letter such as "s". With none: "MM/dd/yyyy HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return DateTime(ticks + span.Ticks(), kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

/// A clock reading and its offset from UTC. Comparing and subtracting look at the instants.
class DateTimeOffset {
public:
    constexpr DateTimeOffset() = default;
    /// The device-zone reading of a date, unless it is marked UTC.
    explicit DateTimeOffset(Orvel::DateTime dateTime);
    /// Labels the reading with the offset, whatever its kind.
    DateTimeOffset(Orvel::DateTime reading, TimeSpan offset);
    DateTimeOffset(int year, int month, int day, int hour, int minute, int second, TimeSpan offset);

    static constexpr DateTimeOffset MinValue() { return {}; }
    static DateTimeOffset MaxValue() { return {Orvel::DateTime::MaxValue(), TimeSpan()}; }

    /// By the device's clock. Game rules ask `ServerDateTime::Now` instead.
    static DateTimeOffset Now();
    static DateTimeOffset UtcNow();
    static DateTimeOffset FromUnixTimeSeconds(int64_t seconds);

    /// Takes what `DateTime::TryParse` does. A text with no zone is in the device's.
    static std::optional<DateTimeOffset> TryParse(std::string_view text);
    static DateTimeOffset Parse(std::string_view text);

    /// The clock reading, of unspecified kind.
    Orvel::DateTime DateTime() const { return reading; }
    Orvel::DateTime UtcDateTime() const;
    Orvel::DateTime LocalDateTime() const;
    TimeSpan Offset() const { return offset; }
    int64_t Ticks() const { return reading.Ticks(); }
    int64_t UtcTicks() const { return reading.Ticks() - offset.Ticks(); }
    int64_t ToUnixTimeSeconds() const;

    int Year() const { return reading.Year(); }
    int Month() const { return reading.Month(); }
    int Day() const { return reading.Day(); }
    int Hour() const { return reading.Hour(); }
    int Minute() const { return reading.Minute(); }
    int Second() const { return reading.Second(); }
    int Millisecond() const { return reading.Millisecond(); }
    Orvel::DayOfWeek DayOfWeek() const { return reading.DayOfWeek(); }
    Orvel::DateTime Date() const { return reading.Date(); }
    TimeSpan TimeOfDay() const { return reading.TimeOfDay(); }

    DateTimeOffset AddYears(int years) const { return {reading.AddYears(years), offset}; }
    DateTimeOffset AddMonths(int months) const { return {reading.AddMonths(months), offset}; }
    DateTimeOffset AddDays(double days) const { return {reading.AddDays(days), offset}; }
    DateTimeOffset AddHours(double hours) const { return {reading.AddHours(hours), offset}; }
    DateTimeOffset AddMinutes(double minutes) const { return {reading.AddMinutes(minutes), offset}; }
    DateTimeOffset AddSeconds(double seconds) const { return {reading.AddSeconds(seconds), offset}; }
    DateTimeOffset AddMilliseconds(double count) const { return {reading.AddMilliseconds(count), offset}; }
    DateTimeOffset AddTicks(int64_t count) const { return {reading.AddTicks(count), offset}; }

    /// The same instant on another clock. The reading stops at the ends of the range.
    DateTimeOffset ToOffset(TimeSpan newOffset) const;
    DateTimeOffset ToLocalTime() const;

    /// As for `DateTime`. With no pattern: "MM/dd/yyyy HH:mm:ss zzz".
    std::string ToString(std::string_view pattern = {}) const;

    DateTimeOffset operator+(TimeSpan span) const { return {reading + span, offset}; }
    DateTimeOffset operator-(TimeSpan span) const { return {reading - span, offset}; }
    TimeSpan operator-(DateTimeOffset other) const { return TimeSpan(UtcTicks() - other.UtcTicks()); }
    bool operator==(const DateTimeOffset& other) const { return UtcTicks() == other.UtcTicks(); }
    std::strong_ordering operator<=>(const DateTimeOffset& other) const { return UtcTicks() <=> other.UtcTicks(); }

private:
    Orvel::DateTime reading;
    TimeSpan offset;
};

/// Where every "now" and the device's zone come from. Any thread may read them.
namespace WallClock {

/// Replaces the system clock. An empty function brings it back.
void SetSource(std::function<DateTimeOffset()> now);
/// Whether the system clock is replaced.
bool IsReplaced();

/// Replaces the system's zone by a fixed offset. `std::nullopt` brings it back.
void SetDeviceZone(std::optional<TimeSpan> offset);

} // namespace WallClock

namespace DateTimeUtils {

DateTimeOffset EpochTime();
constexpr DateTime MinDate;

/// The device's offset from UTC when first asked for. It does not follow daylight saving afterwards.
TimeSpan CurrentLocalOffset();

/// Seconds since 1970, with fractions. A date that is not marked UTC is taken as local.
double ToUnixTime(DateTime date);
double ToUnixTime(DateTimeOffset date);

/// The same instant at `offset`; but a reading of unspecified kind is taken to be at that offset already.
DateTimeOffset MoveOffset(DateTime date, TimeSpan offset);
DateTimeOffset MoveOffset(DateTime date, int hour, int min, int sec);
DateTimeOffset MoveOffset(DateTimeOffset date, TimeSpan offset);
DateTimeOffset MoveOffset(DateTimeOffset date, int hour, int min, int sec);

/// Whether the date is unset: any time on 0001-01-01.
bool IsDefault(DateTime date);

/// "yyyy-MM-ddTHH:mm:ssK".
std::string ToISOString(DateTime date);
std::string ToISOString(DateTimeOffset date);

} // namespace DateTimeUtils

} // namespace Orvel
