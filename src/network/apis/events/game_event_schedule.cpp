/*
 * Works out from the opening windows in the master data what the player is told about a raid's
 * times: the countdown, the next reset of the challenge count, the closing time and the next
 * performances. Windows are put in order by `ByStart` first, because the search for gaps and the
 * use of the first and last window depend on it. Before a window is compared with the current
 * instant, `OnServer` moves its bounds to the server's time zone. An empty optional means that
 * there is nothing to show.
 */
#include "network/apis/events/game_event_schedule.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/localization_text.h"

namespace Orvel {
namespace {

constexpr std::string_view NoPerformanceKey = "TownGameEventQuestListLayer-OpenTimeNone";

DateTimeOffset OnServer(DateTime date)
{
    return ServerDateTime::MoveToServerTimeZone(date);
}

std::vector<DailyWindow> ByStart(std::vector<DailyWindow> windows)
{
    // An event's windows can run to thousands, and mostly come in order.
    const auto startsSooner = [](const DailyWindow& a, const DailyWindow& b) { return a.start < b.start; };
    // Windows that start together count as being in order, since the comparison is strict.
    if (!std::is_sorted(windows.begin(), windows.end(), startsSooner))
        windows = Sorted(windows, startsSooner);
    return windows;
}

// Takes the windows to repeat daily. With 12:00 to 13:00 and 19:00 to 20:00, it counts to 12:00
// when it is 10:00, to 19:00 when it is 15:00, and to 12:00 tomorrow when it is 21:00. At 12:30
// the raid is open and there is no countdown.
std::optional<GameEventCountdownZone> RegularRaidCountdown(int raidId)
{
    const std::vector<DailyWindow> today = ByStart(AllDatesInRange(ToOpenTimes(RaidType::regular_raid, raidId)));
    if (today.empty())
        return std::nullopt;

    const DateTimeOffset now = ServerDateTime::Now();
    const DateTimeOffset firstStart = OnServer(today.front().start);
    if (now < firstStart)
        return GameEventCountdownZone{now, firstStart};
    // The window that starts last is taken to be the one that ends last, which holds as long as no
    // window encloses a later one.
    if (now < OnServer(today.back().end))
        return ToCountDownZone(today);
    return GameEventCountdownZone{now, firstStart.AddDays(1)};
}

// Covers just the gaps between windows: before the first and after the last there is no countdown,
// unlike for a regular raid. The event's row is the only thing that differs between the types this
// is used for.
template <class Event>
std::optional<GameEventCountdownZone> DatedEventCountdown(int raidId)
{
    const Row<Event> event = Table<Event>().FirstOrDefaultWithErrorLog(raidId);
    return event ? ToCountDownZone(ByStart(EventAllDatesInRange(*event))) : std::nullopt;
}

std::optional<DateTime> ClosingTime(RaidType type, int raidId)
{
    if (type == RaidType::ranking_event) {
        const Row<RaidRankingEventTermData> term = QualifyingOrFinalTerm(type, raidId);
        return term ? std::optional(term->EndAt) : std::nullopt;
    }
    const Row<IGameEvent> event = ToGameEvent(type, raidId);
    // Tested ahead of the general case, because a raid event closes at its `OpenEndAt` and not at
    // the end that `IGameEvent` reports.
    if (const Row<RaidEventData> eventRaid = AsRaidEvent(event))
        return eventRaid->OpenEndAt;
    return event ? event->GetEndAt() : std::nullopt;
}

} // namespace

std::string GameEventCountdownZone::GetRestTimeLocalizedText() const
{
    // Measured from the present at each call, so `StartAt` plays no part. Only the largest unit is
    // shown: 1 day and 5 hours reads as 1 day, and 40 seconds as 0 minutes.
    const TimeSpan rest = EndAt - ServerDateTime::Now();
    if (rest.Days() >= 1)
        return LocalizationText::Format("TownGameEventTopLayer-CountDownRestDays", rest.Days());
    if (rest.Hours() >= 1)
        return LocalizationText::Format("TownGameEventTopLayer-CountDownRestHours", rest.Hours());
    return LocalizationText::Format("TownGameEventTopLayer-CountDownRestMinutes", rest.Minutes());
}

std::optional<GameEventCountdownZone> ToCountDownZone(std::span<const DailyWindow> ranges)
{
    const DateTimeOffset now = ServerDateTime::Now();
    // Starts at the second window, so an empty list or a single window has no gap.
    for (size_t next = 1; next < ranges.size(); ++next) {
        const GameEventCountdownZone gap{OnServer(ranges[next - 1].end), OnServer(ranges[next].start)};
        // The moment a window ends belongs to the gap, and the moment the next one starts does
        // not. Windows that touch leave a gap of no length, which never matches.
        if (gap.StartAt <= now && now < gap.EndAt)
            return gap;
    }
    return std::nullopt;
}

std::optional<GameEventCountdownZone> GameEventSchedule::FindCountdownZoneFromNow() const
{
    // Decided before the raid's type is looked at, since solo play follows the prohibited hours
    // and not the opening windows. The hours are added to midnight, so an `end_hour` of 9 gives
    // 09:00 today.
    if (raidMode == RaidMode::single) {
        const DateTimeOffset now = ServerDateTime::Now();
        return GameEventCountdownZone{now, OnServer(now.Date()).AddHours(prohibitedPeriod.end_hour)};
    }

    switch (raidType) {
    case RaidType::regular_raid: return RegularRaidCountdown(raidId);
    case RaidType::event_raid: return DatedEventCountdown<RaidEventData>(raidId);
    case RaidType::guild_event: return DatedEventCountdown<RaidGuildEventData>(raidId);
    case RaidType::ranking_event: return ToCountDownZone(ByStart(AllDatesInRange(ToOpenTimes(raidType, raidId))));
    default: LogError("RaidType {0} is not supported.", raidType); return std::nullopt;
    }
}

std::optional<DateTimeOffset> GameEventSchedule::NextChallengeCountResetDate() const
{
    const std::vector<DateTimeOffset> today = GameEventConstants::ToResetDates(resetHours);
    // Needed for the last line too: the argument of `value_or` is evaluated even when a reset is
    // found, and `front()` requires an element.
    if (today.empty())
        return std::nullopt;
    const DateTimeOffset now = ServerDateTime::Now();
    // With resets at 5 and 17, noon gives 17:00 today, while 17:00 sharp gives 05:00 tomorrow.
    // Both the search and `front()` rely on the hours being ascending.
    return TryFirst(today, [&](DateTimeOffset reset) { return now < reset; }).value_or(today.front().AddDays(1));
}

std::optional<std::string> GameEventSchedule::ResetBalloonText(const GameEventTimeZone& zone) const
{
    const std::optional<DateTimeOffset> reset = NextChallengeCountResetDate();
    if (!reset || !(zone.IsRankingQualifying() || zone.IsRankingFinalTerm()))
        return std::nullopt;
    const Row<RaidRankingEventTermData> term = QualifyingOrFinalTerm(raidType, raidId);
    // A reset that falls outside the term is of no use to the player, so it isn't announced.
    if (!term || !term->IsWithin(*reset))
        return std::nullopt;

    const TimeSpan rest = *reset - ServerDateTime::Now();
    // Total hours, because with one reset a day almost 24 remain just after it and the count must
    // not wrap at a day. The fraction is cut off: 1 hour 59 minutes reads as 1 hour, and 59
    // minutes falls through to the minutes.
    if (const int hours = static_cast<int>(rest.TotalHours()); hours >= 1)
        return LocalizationText::Format("TownGameEventTopLayer-ChallengeCountRestHour", hours);
    return LocalizationText::Format("TownGameEventTopLayer-ChallengeCountRestMinutes", rest.Minutes());
}

std::string GameEventSchedule::ClosingTimeText(std::string_view formatKey) const
{
    // A regular raid gets a fixed text, and `formatKey` is not used.
    if (raidType == RaidType::regular_raid)
        return LocalizationText::Get("TownGameEventQuestListLayer-OpenTimeRegular");
    const std::optional<DateTime> closing = ClosingTime(raidType, raidId);
    if (!closing)
        return {};
    const DateTimeOffset date = OnServer(*closing);
    return LocalizationText::Format(formatKey, date.Month(), date.Day(), date.Hour(), date.Minute());
}

std::vector<DailyWindow> GameEventSchedule::Performances() const
{
    // Midnight and not the present, so performances of today that are already over are still
    // listed.
    const DateTime today = ServerDateTime::Now().Date();
    std::vector<DailyWindow> shown;
    for (const DailyWindow& window : ByStart(AllDatesInRange(ToOpenTimes(raidType, raidId)))) {
        if (window.start < today)
            continue;
        // Ends the list at the fourth window of a day or at the first one of another day. If today
        // has none, tomorrow has two and the day after has one, the result is tomorrow's two. This
        // relies on the windows being in order.
        if (shown.size() == OpenTimeTakeMax || (!shown.empty() && window.start.Date() != shown.front().start.Date()))
            break;
        shown.push_back(window);
    }
    return shown;
}

std::string GameEventSchedule::PerformancePeriodText(const GameEventTimeZone& zone,
                                                     const PeriodFormatKeys& formatKeys) const
{
    if (raidMode == RaidMode::single) {
        // The ends of both terms count for any type of raid, but `IsEnded` only for a raid event.
        const bool isOver = zone.IsAfterQualifyingTerm() || zone.IsAfterFinalTerm() ||
                            (raidType == RaidType::event_raid && zone.IsEnded());
        if (isOver)
            return LocalizationText::Get(NoPerformanceKey);
        return LocalizationText::Format("GameEventPerformancePeriod-Single", prohibitedPeriod.start_hour,
                                        prohibitedPeriod.end_hour);
    }

    const std::vector<DailyWindow> performances = Performances();
    if (performances.empty())
        return LocalizationText::Get(NoPerformanceKey);

    // Flattened to start, end, start, end, as the texts expect: two performances make four
    // arguments.
    std::vector<DateTimeOffset> bounds;
    for (const DailyWindow& performance : performances)
        bounds.insert(bounds.end(), {OnServer(performance.start), OnServer(performance.end)});
    const std::vector<FormatArgument> arguments(bounds.begin(), bounds.end());
    // The index stays between 0 and 2, since an empty list has returned above and `Performances`
    // stops at `OpenTimeTakeMax`.
    return LocalizationText::TryFormatWith(LocalizationText::Get(formatKeys[performances.size() - 1]), arguments);
}

} // namespace Orvel
