/*
 * Turns open time rows into daily playing windows and tells which of them is open now. ToOpenTimes
 * gathers the rows for a kind of event; IsWithin tests a moment against one row, and Range spreads
 * a row over its days. The event-wide lists join those windows between two markers. All times are
 * the server's.
 */
#include "masterdata/events/open_time.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"

namespace Orvel {
namespace {

/// The rows of one event, or of one term, in order of their starts.
template <class T>
Rows<IGameEventOpenTime> DatedOpenTimes(int T::* ownerColumn, int ownerId)
{
    // The rows are converted to the interface first, because the sort key is a method of
    // IGameEventOpenTime and serves every table alike.
    const auto rows = ToListOf<Row<IGameEventOpenTime>>(Table<T>().Where(ownerColumn, ownerId));
    return OrderBy(rows, &IGameEventOpenTime::GetStartAt);
}

Rows<IGameEventOpenTime> RankingEventOpenTimes(int raidId)
{
    // Open times hang on a term, not on the event, so the term must be found before its rows can
    // be selected.
    const Row<RaidRankingEventTermData> term = QualifyingOrFinalTerm(RaidType::ranking_event, raidId);
    if (!term) {
        LogError("The ranking_event {} has no term to take open times from.", raidId);
        return {};
    }
    return DatedOpenTimes(&RaidRankingEventOpenTimeData::RankingEventTermId, term->Id);
}

std::vector<DailyWindow> WindowsBetween(DateTime opening, const IGameEvent& event, DateTime close)
{
    // A window whose start and end are equal marks the opening. Its twin at the end marks the
    // close.
    std::vector<DailyWindow> windows{{opening, opening}};
    Append(windows, AllDatesInRange(ToOpenTimes(event.GetRaidType(), event.GetId())));
    windows.push_back({close, close});
    return windows;
}

TimeSpan Days(int count)
{
    return {count, 0, 0, 0};
}

} // namespace

std::vector<DateTimeOffset> GameEventConstants::ToResetDates(std::span<const int> hours)
{
    // Midnight of the server's current day is the base, so hour 5 gives 05:00 today even when that
    // has passed.
    const DateTimeOffset midnight = ServerDateTime::MoveToServerTimeZone(ServerDateTime::Now().Date());
    return Select(hours, [&](int hour) { return midnight.AddHours(hour); });
}

std::vector<DateTimeOffset> GameEventConstants::ResetDates()
{
    return ToResetDates(ResetHours);
}

bool IGameEventOpenTime::IsWithin(DateTimeOffset date) const
{
    const DateTime start = GetStartAt().value();
    const DateTime end = GetEndAt().value();
    // Date and time of day are tested apart. For 1 June 12:00 to 3 June 13:59:59, 2 June at 15:00
    // lies between the two moments but outside the hours, and so is not within.
    const bool isOnOpenDay = start.Date() <= date.Date() && date.Date() <= end.Date();
    return isOnOpenDay && start.TimeOfDay() <= date.TimeOfDay() && date.TimeOfDay() <= end.TimeOfDay();
}

bool IGameEventOpenTime::IsOpen() const
{
    return IsWithin(ServerDateTime::Now());
}

std::vector<DailyWindow> IGameEventOpenTime::Range() const
{
    const DateTime start = GetStartAt().value();
    const DateTime end = GetEndAt().value();
    // Counts whole days between the first start and the last end. From 1 June 22:00 to 4 June
    // 01:59:59 it is 2, which gives three windows, each ending on the following day.
    const int span = (end - start).Days();

    std::vector<DailyWindow> windows;
    // The start moves forward from the first day while the end moves back from the last, so the
    // final pass, with day equal to span, ends exactly at the row's end.
    for (int day = 0; day <= span; ++day)
        windows.push_back({start + Days(day), end - Days(span - day)});
    return windows;
}

std::optional<DailyWindow> IGameEventOpenTime::LastWindow() const
{
    const DateTime start = GetStartAt().value();
    const DateTime end = GetEndAt().value();
    const int span = (end - start).Days();
    // Range lists nothing for a negative span, so there is no last window either.
    if (span < 0)
        return std::nullopt;
    return DailyWindow{start + Days(span), end};
}

std::optional<DateTime> BaseGameEventOpenTimeData::GetStartAt() const
{
    return DateTime(OpenYear, OpenMonth, OpenDay, StartHour, StartMinute);
}

std::optional<DateTime> BaseGameEventOpenTimeData::GetEndAt() const
{
    // An end of 22:59 becomes 22:59:59, which keeps the whole last minute open.
    return DateTime(EndYear, EndMonth, EndDay, EndHour, EndMinute, GameEventConstants::EndSeconds);
}

Rows<IGameEventOpenTime> ToOpenTimes(RaidType type, int raidId)
{
    switch (type) {
    case RaidType::regular_raid:
        // The raid id is not used: regular raids share all rows of their table, sorted by starting
        // hour.
        return ToListOf<Row<IGameEventOpenTime>>(
            OrderBy(Table<RaidRegularOpenTimeData>().All(), &RaidRegularOpenTimeData::StartHour));
    case RaidType::event_raid: return DatedOpenTimes(&RaidEventOpenTimeData::EventRaidId, raidId);
    case RaidType::ranking_event: return RankingEventOpenTimes(raidId);
    case RaidType::guild_event: return DatedOpenTimes(&RaidGuildEventOpenTimeData::GuildEventId, raidId);
    default: LogError("FindOpenTimeFromNow does not support raidType {0}.", type); return {};
    }
}

Row<IGameEventOpenTime> GetCurrentOpenTime(const Rows<IGameEventOpenTime>& openTimes)
{
    // The first match wins, so where rows overlap, the order of the list decides.
    return FirstOrDefault(openTimes, &IGameEventOpenTime::IsOpen);
}

Row<IGameEventOpenTime> GetCurrentOpenTime(RaidType type, int raidId)
{
    return GetCurrentOpenTime(ToOpenTimes(type, raidId));
}

std::vector<DailyWindow> AllDatesInRange(const Rows<IGameEventOpenTime>& openTimes)
{
    return SelectMany(openTimes, &IGameEventOpenTime::Range);
}

std::vector<DailyWindow> EventAllDatesInRange(const RaidEventData& event)
{
    // A raid event is bounded by OpenStartAt and OpenEndAt, whereas a guild event uses StartAt and
    // EndAt.
    return WindowsBetween(event.OpenStartAt, event, event.OpenEndAt);
}

std::vector<DailyWindow> EventAllDatesInRange(const RaidGuildEventData& event)
{
    return WindowsBetween(event.StartAt, event, event.EndAt);
}

} // namespace Orvel
