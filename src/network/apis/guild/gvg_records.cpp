/*
 * Turns the guild war schedule's date texts into times and answers whether a moment lies in a
 * phase or a suspension; it also looks up world names for the ranking lines.
 * GvgSchedule::OnAfterDeserialize has to run first, because the checks read the parsed members and
 * not the texts. Phases are compared with the server's clock, while suspension days and weeks
 * share one search and differ in length.
 */
#include "network/apis/guild/gvg_records.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/tables/social/worlds.h"
#include "network/api.h"

namespace Orvel {
namespace {

constexpr int DaysPerWeek = 7;

std::vector<DateTimeOffset> ReadableDates(const std::vector<std::string>& texts)
{
    std::vector<DateTimeOffset> dates;
    for (const std::string& text : texts) {
        // Unreadable texts are dropped, so the result can be shorter than the input and positions
        // need not match.
        if (const auto date = TryParseServerDate(text))
            dates.push_back(*date);
    }
    return dates;
}

bool IsNowWithin(DateTimeOffset start, DateTimeOffset end)
{
    // Read once, so that both ends are tested against the same instant.
    const DateTimeOffset now = ServerDateTime::Now();
    return start <= now && now <= end;
}

/// The start of the first suspension that holds the time.
std::optional<DateTimeOffset> FindSuspension(const std::vector<DateTimeOffset>& starts, int days, DateTimeOffset time)
{
    // The end is excluded: a 7-day suspension from Monday 04:00 holds until just before the next
    // Monday 04:00. Without the first test a future start would match too, since its difference is
    // negative. Starts are tried in list order.
    return TryFirst(starts,
                    [&](DateTimeOffset start) { return start <= time && time - start < TimeSpan::FromDays(days); });
}

std::string WorldName(int worldId)
{
    const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(worldId);
    // An unknown world gives an empty name, so a ranking line can still be shown.
    return world ? world->Name : "";
}

} // namespace

void GvgSchedule::OnAfterDeserialize()
{
    DeclareWarStartAt = ServerDateOrDefault(declare_war_start);
    DeclareWarEndAt = ServerDateOrDefault(declare_war_end);
    ConquerStartAt = ServerDateOrDefault(conquer_start);
    ConquerEndAt = ServerDateOrDefault(conquer_end);
    CheckPointAt = ServerDateOrDefault(checkpoint_time);
    NextDayEntryStartAt = ServerDateOrDefault(next_day_entry_start);
    // Parsed a second time because NextDayEntryStartAt gets a default for unreadable text, which
    // does not tell a reader that the date is missing.
    HasNextDayEntry = TryParseServerDate(next_day_entry_start).has_value();
    PreMatchingEndAt = ServerDateOrDefault(pre_matching_end);
    StandbyConquerStartAt = ServerDateOrDefault(standby_conquer_start);
    StandbyConquerEndAt = ServerDateOrDefault(standby_conquer_end);
    AggregateStartAt = ServerDateOrDefault(aggregate_start);
    AggregateEndAt = ServerDateOrDefault(aggregate_end);
    DeckFixedStartAt = ServerDateOrDefault(deck_fixed_term_start);
    DeckFixedEndAt = ServerDateOrDefault(deck_fixed_term_end);
    SuspensionDays = ReadableDates(suspension_datetime_list);
    SuspensionWeeks = ReadableDates(suspension_week_datetime_list);
}

bool GvgSchedule::IsWithinPeriodOfStandbyConquer() const
{
    return IsNowWithin(StandbyConquerStartAt, StandbyConquerEndAt);
}

bool GvgSchedule::IsWithinPeriodOfAggregate() const
{
    return IsNowWithin(AggregateStartAt, AggregateEndAt);
}

bool GvgSchedule::IsWithinPeriodOfDeckFixed() const
{
    return IsNowWithin(DeckFixedStartAt, DeckFixedEndAt);
}

bool GvgSchedule::IsWithinSuspensionDay(DateTimeOffset time) const
{
    return FindSuspension(SuspensionDays, 1, time).has_value();
}

bool GvgSchedule::IsWithinSuspensionWeek(DateTimeOffset time) const
{
    return FindSuspension(SuspensionWeeks, DaysPerWeek, time).has_value();
}

DateTimeOffset GvgSchedule::GetCurrentSuspensionWeek() const
{
    // A caller has to test for the minimum date before using the result as the start of a week.
    return FindSuspension(SuspensionWeeks, DaysPerWeek, ServerDateTime::Now()).value_or(DateTimeOffset::MinValue());
}

std::string GvgBattleGroupRankingGuild::ServerName() const
{
    return WorldName(guild_world_id);
}

std::string GvgBattleGroupRankingSite::ServerName() const
{
    return WorldName(guild_world_id);
}

std::string GvgLeagueRanking::ServerName() const
{
    return WorldName(guild_world_id);
}

} // namespace Orvel
