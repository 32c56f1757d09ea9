/*
 * Does calendar arithmetic on ticks counted from the start of year 1, leaving the conversion
 * between days and dates to `chrono`. A date with an offset stores the clock reading and the
 * offset apart; its UTC instant is what gets moved to another offset. The current time and the
 * device's zone come through one shared, mutex-guarded record, which can replace the system clock
 * or fix the zone. Reading local time therefore means taking UTC first, then looking up the offset
 * for that instant.
 */
#include "base/time/date_time.h"

#include "base/numbers/numeric.h"

#include <chrono>
#include <ctime>

namespace Orvel {
namespace {

namespace chrono = std::chrono;

constexpr int MaxYear = 9999;
// Days from 1 January of year 1 to 1 January 1970, which is where `chrono` counts from.
constexpr int64_t EpochDay = 719'162;
constexpr int64_t EpochTicks = EpochDay * TimeSpan::TicksPerDay;
// The last tick of year 9999: one less than the ticks of all its days and those before.
constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;

struct DeviceClock {
    // Guards every field below.
    std::mutex mutex;
    std::function<DateTimeOffset()> source;
    std::optional<TimeSpan> fixedZone;
    // What `CurrentLocalOffset` answered first; it stays the same when the device later changes
    // its offset.
    std::optional<TimeSpan> firstOffset;
};

DeviceClock& Device()
{
    static DeviceClock device;
    return device;
}

// Gives a copy and releases the lock before returning. A time source is therefore called without
// the lock, and may itself use `WallClock`.
template <class T>
T ReadDevice(T DeviceClock::* member)
{
    const std::lock_guard lock(Device().mutex);
    return Device().*member;
}

TimeSpan DeviceOffsetAt(int64_t utcTicks)
{
    if (const auto zone = ReadDevice(&DeviceClock::fixedZone))
        return *zone;
    const std::time_t seconds = (utcTicks - EpochTicks) / TimeSpan::TicksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Whole minutes: an offset of 19800 seconds becomes 330 minutes, or 5:30.
    return TimeSpan(0, static_cast<int>(local.tm_gmtoff / 60), 0);
}

// For a reading of 12:00 in a zone two hours ahead, the first lookup treats 12:00 as UTC and finds
// +2; the second asks about 10:00 UTC.
TimeSpan DeviceOffsetOfReading(DateTime reading)
{
    // The offset depends on the instant, and the instant on the offset: a first guess settles it.
    return DeviceOffsetAt(reading.Ticks() - DeviceOffsetAt(reading.Ticks()).Ticks());
}

// Near the ends of the range an offset can push a reading out of the years allowed. It stops at
// the limit instead of throwing.
DateTime ClampedDate(int64_t ticks, DateTimeKind kind)
{
    return DateTime(Clamp(ticks, 0, MaxTicks), kind);
}

[[noreturn]] void ThrowNoSuchDate()
{
    throw std::out_of_range("There is no such date or time in the years 1 to 9999.");
}

chrono::year_month_day CalendarDateOf(int64_t ticks)
{
    // The division drops the time of day. Ticks are never negative in a `DateTime`, so it also
    // rounds down.
    return chrono::sys_days(chrono::days(ticks / TimeSpan::TicksPerDay - EpochDay));
}

bool Within(int value, int min, int max)
{
    return value >= min && value <= max;
}

TimeSpan SpanOf(double count, int64_t ticksPerUnit)
{
    // Rounds to whole milliseconds, halves away from zero: 1.0006 seconds become 1001
    // milliseconds.
    const double milliseconds = std::round(count * static_cast<double>(ticksPerUnit / TimeSpan::TicksPerMillisecond));
    // Written as a negation so that NaN, for which each comparison fails, throws as well. The test
    // must come before the cast, which is undefined for a value out of range.
    if (!(std::abs(milliseconds) <= static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond)))
        throw std::out_of_range("The time span is too long.");
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

} // namespace

TimeSpan TimeSpan::FromDays(double days)
{
    return SpanOf(days, TicksPerDay);
}

TimeSpan TimeSpan::FromHours(double hours)
{
    return SpanOf(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return SpanOf(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return SpanOf(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    return SpanOf(milliseconds, TicksPerMillisecond);
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind)
{
    if (ticks < 0 || ticks > MaxTicks)
        ThrowNoSuchDate();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind)
{
    // `DaysInMonth` checks the year and month and throws on its own, so the day is measured
    // against a real month: 29 February passes in 2024 but not in 2023.
    if (!Within(day, 1, DaysInMonth(year, month)) || !Within(hour, 0, 23) || !Within(minute, 0, 59) ||
        !Within(second, 0, 59))
        ThrowNoSuchDate();
    const chrono::sys_days date = chrono::year(year) / month / day;
    ticks =
        (date.time_since_epoch().count() + EpochDay) * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).Ticks();
}

DateTime DateTime::MaxValue()
{
    return DateTime(MaxTicks);
}

DateTime DateTime::Now()
{
    // Goes through UTC, so a replaced source and a fixed zone both take effect.
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow()
{
    if (const auto source = ReadDevice(&DeviceClock::source))
        return source().UtcDateTime();
    using Ticks = chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    // The system clock may tick more finely than this type, and the cast drops the excess.
    const auto sinceEpoch = chrono::duration_cast<Ticks>(chrono::system_clock::now().time_since_epoch());
    return DateTime(EpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (!Within(year, 1, MaxYear) || !Within(month, 1, 12))
        ThrowNoSuchDate();
    return static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
}

int DateTime::Year() const
{
    return static_cast<int>(CalendarDateOf(ticks).year());
}

int DateTime::Month() const
{
    return static_cast<unsigned>(CalendarDateOf(ticks).month());
}

int DateTime::Day() const
{
    return static_cast<unsigned>(CalendarDateOf(ticks).day());
}

int DateTime::DayOfYear() const
{
    // 1 February is 31 whole days after 1 January, which makes it day 32.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::DayOfWeek() const
{
    // The first day of year 1 is a Monday.
    return static_cast<Orvel::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddMonths(int months) const
{
    // Months counted from year 0, with January as 0. December 2023 plus 2 is 24289, which divides
    // into year 2024 and remainder 1, February. A result before year 1 or after 9999 throws in
    // `DaysInMonth`.
    const int monthIndex = Year() * 12 + Month() - 1 + months;
    const int year = monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    // The day is cut to the length of the new month: 31 January 2024 plus one month is 29
    // February, and going back gives 29 January.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, kind) + TimeOfDay();
}

DateTime DateTime::ToLocalTime() const
{
    // An unspecified kind is taken as UTC here, whereas the constructor of `DateTimeOffset` takes
    // it as device time.
    return kind == DateTimeKind::Local ? *this : DateTimeOffset(*this, TimeSpan()).LocalDateTime();
}

DateTimeOffset::DateTimeOffset(Orvel::DateTime dateTime)
    : DateTimeOffset(dateTime, dateTime.Kind() == DateTimeKind::Utc ? TimeSpan() : DeviceOffsetOfReading(dateTime))
{
}

// Takes over only the ticks, so the kind of the reading given is not kept.
DateTimeOffset::DateTimeOffset(Orvel::DateTime reading, TimeSpan offset) : reading(reading.Ticks()), offset(offset) {}

DateTimeOffset::DateTimeOffset(int year, int month, int day, int hour, int minute, int second, TimeSpan offset)
    : reading(year, month, day, hour, minute, second), offset(offset)
{
}

DateTimeOffset DateTimeOffset::Now()
{
    return UtcNow().ToLocalTime();
}

DateTimeOffset DateTimeOffset::UtcNow()
{
    return DateTimeOffset(Orvel::DateTime::UtcNow());
}

DateTimeOffset DateTimeOffset::FromUnixTimeSeconds(int64_t seconds)
{
    return DateTimeUtils::EpochTime().AddSeconds(static_cast<double>(seconds));
}

DateTime DateTimeOffset::UtcDateTime() const
{
    return ClampedDate(UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTimeOffset::LocalDateTime() const
{
    return ToLocalTime().reading.WithKind(DateTimeKind::Local);
}

int64_t DateTimeOffset::ToUnixTimeSeconds() const
{
    // Dividing before subtracting rounds times before 1970 down: half a second before the epoch is
    // -1, where dividing the difference would give 0.
    return UtcTicks() / TimeSpan::TicksPerSecond - EpochTicks / TimeSpan::TicksPerSecond;
}

DateTimeOffset DateTimeOffset::ToOffset(TimeSpan newOffset) const
{
    // The instant stays the same and only the reading moves, unless the limit of the range cuts
    // it.
    return {ClampedDate(UtcTicks() + newOffset.Ticks(), DateTimeKind::Unspecified), newOffset};
}

DateTimeOffset DateTimeOffset::ToLocalTime() const
{
    return ToOffset(DeviceOffsetAt(UtcTicks()));
}

void WallClock::SetSource(std::function<DateTimeOffset()> now)
{
    const std::lock_guard lock(Device().mutex);
    // An empty function brings the system clock back, since `UtcNow` uses the source only when
    // there is one.
    Device().source = std::move(now);
}

bool WallClock::IsReplaced()
{
    const std::lock_guard lock(Device().mutex);
    return static_cast<bool>(Device().source);
}

void WallClock::SetDeviceZone(std::optional<TimeSpan> offset)
{
    const std::lock_guard lock(Device().mutex);
    Device().fixedZone = offset;
    // Set together with the zone, or `CurrentLocalOffset` would go on giving the old one. With no
    // value, it is worked out anew when next asked for.
    Device().firstOffset = offset;
}

namespace DateTimeUtils {

DateTimeOffset EpochTime()
{
    return {DateTime(EpochTicks), TimeSpan()};
}

TimeSpan CurrentLocalOffset()
{
    if (const auto offset = ReadDevice(&DeviceClock::firstOffset))
        return *offset;
    // Worked out without holding the lock, because `Now` takes the same mutex and would block
    // forever.
    const TimeSpan offset = DateTimeOffset::Now().Offset();
    const std::lock_guard lock(Device().mutex);
    Device().firstOffset = offset;
    return offset;
}

double ToUnixTime(DateTime date)
{
    // A date of unspecified kind is read as device time here.
    return ToUnixTime(DateTimeOffset(date));
}

double ToUnixTime(DateTimeOffset date)
{
    return (date - EpochTime()).TotalSeconds();
}

DateTimeOffset MoveOffset(DateTime date, TimeSpan offset)
{
    // A reading with no zone only gets the offset attached: 10:00 to +9 is 10:00 at +9, while
    // 10:00 UTC becomes 19:00.
    if (date.Kind() == DateTimeKind::Unspecified)
        return {date, offset};
    // Local dates use the remembered offset, not the one the device had on that date.
    return DateTimeOffset(date, date.Kind() == DateTimeKind::Local ? CurrentLocalOffset() : TimeSpan())
        .ToOffset(offset);
}

DateTimeOffset MoveOffset(DateTime date, int hour, int min, int sec)
{
    return MoveOffset(date, TimeSpan(hour, min, sec));
}

DateTimeOffset MoveOffset(DateTimeOffset date, TimeSpan offset)
{
    return date.ToOffset(offset);
}

DateTimeOffset MoveOffset(DateTimeOffset date, int hour, int min, int sec)
{
    return MoveOffset(date, TimeSpan(hour, min, sec));
}

bool IsDefault(DateTime date)
{
    // The time of day is ignored, so any moment of that first date counts.
    return date.Date() == MinDate;
}

constexpr std::string_view IsoPattern = "yyyy-MM-ddTHH:mm:ssK";

std::string ToISOString(DateTime date)
{
    return date.ToString(IsoPattern);
}

std::string ToISOString(DateTimeOffset date)
{
    return date.ToString(IsoPattern);
}

} // namespace DateTimeUtils

} // namespace Orvel
