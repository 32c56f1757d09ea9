/*
 * Finds the cards that give a bonus in running events or in today's guild raid, and which of them
 * the player owns. For events it goes from the event to its game mode groups, then to the skills
 * acting in them and their cards. For the guild raid it goes from the schedule to today's boss,
 * its tags, the modes with those tags and again to skills and cards. The tables and the clock are
 * read again on each call, so an answer holds only for the moment it was asked.
 */
#include "network/models/memoria_limited_bonus_utility.h"

#include "base/containers/collections.h"
#include "core/system/game_calendar.h"
#include "core/system/server_date_time.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/tower.h"
#include "masterdata/guild/guild_raid.h"
#include "network/entities/cards/memoria_entities.h"

namespace Orvel::MemoriaLimitedBonusUtility {
namespace {

/// The latest start among the events in which each card gives a bonus.
using StartByMemoriaId = OrderedMap<int, DateTime>;

constexpr int GuildRaidSunday = 7;

// The fold appends one table after another, in the order of the template arguments, and keeps only
// events that are running now.
template <class... Event>
Rows<IGameEvent> RunningEventsOf()
{
    Rows<IGameEvent> events;
    (Append(events, Table<Event>().Where([](const Event& event) { return event.IsWithinPeriod(); })), ...);
    return events;
}

StartByMemoriaId BonusesOf(const Rows<IGameEvent>& events)
{
    StartByMemoriaId starts;
    for (const auto& event : events) {
        // A new id starts at the minimum date, so the first event's start replaces it and a later
        // start wins after that. An event without a start counts as the minimum date.
        for (const int id : GetGameEventMemorias(event->GetRaidType(), event->GetId()))
            starts[id] = std::max(starts[id], event->GetStartAt().value_or(DateTime()));
    }
    return starts;
}

StartByMemoriaId BonusesOfRunningEvents()
{
    return BonusesOf(RunningEventsOf<RaidEventData, RaidRankingEventData, TowerData, RaidGuildEventData,
                                     RaidEncoreEventData, AreaEventData>());
}

std::vector<MemoriaDate> Owned(const StartByMemoriaId& starts)
{
    std::vector<MemoriaDate> owned;
    for (const auto& memoria : EntityRepository::Get<MemoriaEntity>()->Memorias()) {
        // The result follows the order of the player's cards, not that of the ids.
        if (const DateTime* start = starts.Find(memoria->id))
            owned.push_back({memoria, *start});
    }
    return owned;
}

// A card with several matching skills appears several times; the caller removes the repeats.
Rows<MemoriaSkillMappingData> MappingsActingIn(const std::vector<int>& gameModeGroupIds)
{
    Rows<MemoriaSkillMappingData> mappings;
    for (const MemoriaSkillData& skill : Table<MemoriaSkillData>()) {
        if (Contains(gameModeGroupIds, skill.GameModeGroupId) && skill.SkillMapping())
            mappings.push_back(skill.SkillMapping());
    }
    return mappings;
}

/// Monday is 1. The small hours belong to the day before.
int GuildRaidDayNumber()
{
    const DateTimeOffset now = ServerDateTime::Now();
    const DayOfWeek day = (GameCalendar::IsZeroToFiveClock(now) ? now.AddDays(-1) : now).DayOfWeek();
    // Sunday closes the week as 7 to match the boss schedule's day column. At 02:00 on a Monday
    // the day is still Sunday, hence 7.
    return day == DayOfWeek::Sunday ? GuildRaidSunday : ToInt(day);
}

std::vector<int> CurrentGuildRaidTagIds()
{
    using enum GuildRaidRoundType;
    const auto schedule = Table<GuildRaidScheduleData>().FirstWhere([](const auto& row) { return !row.IsOutOfDate(); });
    const auto firstHalf =
        Table<GuildRaidRoundScheduleData>().FirstWhere(&GuildRaidRoundScheduleData::Round, FirstHalf);
    // With no schedule, round or boss for today there are no tags, and so no guild raid cards.
    if (!schedule || !firstHalf)
        return {};

    const int day = GuildRaidDayNumber();
    const auto today = Table<GuildRaidBossScheduleData>().FirstWhere(
        [&](const auto& row) { return row.ScheduleId == schedule->Id && row.DayOfWeek == day; });
    if (!today)
        return {};

    // Any time outside the first half's period counts as the second half.
    const GuildRaidRoundType round = firstHalf->IsWithinPeriod() ? FirstHalf : SecondHalf;
    const auto tags = Table<GuildRaidBossTagSettingData>().Where(
        [&](const auto& row) { return row.GuildRaidBossId == today->GuildRaidBossId && row.Round == round; });
    return Select(tags, &GuildRaidBossTagSettingData::TagId);
}

} // namespace

LimitedType GetLimitedType(int memoriaId)
{
    const bool isForEvent = Contains(GetGameEventMemoriaIds(), memoriaId);
    if (Contains(GetGuildRaidMemoriaIds(), memoriaId))
        return isForEvent ? LimitedType::Both : LimitedType::GuildRaid;
    return isForEvent ? LimitedType::GameEvent : LimitedType::None;
}

// An id is repeated when several skills of the card match. Only mappings with the limited badge
// count here, a test that the guild raid cards do not have to pass.
std::vector<int> GetGameEventMemorias(RaidType raidType, int raidId)
{
    // Asked of every running event each time a bonus is shown: read in one pass, into one list.
    const std::vector<int> groupIds = ToMemoriaGameModeGroupIds(raidType, raidId);
    std::vector<int> ids;
    if (groupIds.empty())
        return ids;
    for (const MemoriaSkillData& skill : Table<MemoriaSkillData>()) {
        if (!Contains(groupIds, skill.GameModeGroupId))
            continue;
        if (const auto mapping = skill.SkillMapping(); mapping && mapping->IsLimitedBadge())
            ids.push_back(mapping->MemoriaId);
    }
    return ids;
}

// The ids are the keys of a map, so each card appears once even when several events favour it.
std::vector<int> GetGameEventMemoriaIds()
{
    return BonusesOfRunningEvents().Keys();
}

std::vector<int> GetGuildRaidMemoriaIds()
{
    const std::vector<int> tagIds = CurrentGuildRaidTagIds();
    const auto modes = Table<MemoriaModeSettingData>().Where(
        [&](const auto& row) { return row.GameMode == GameMode::guild_raid && Contains(tagIds, row.Value); });
    // A mode leads to a game mode group, and a skill belongs to the card when its group is among
    // those.
    const auto mappings = MappingsActingIn(Select(modes, &MemoriaModeSettingData::GameModeGroupId));
    return Distinct(Select(mappings, &MemoriaSkillMappingData::MemoriaId));
}

std::vector<MemoriaDate> GetPossessionGameEventMemorias()
{
    return Owned(BonusesOfRunningEvents());
}

std::vector<MemoriaDate> GetPossessionGameEventMemorias(RaidType raidType, int raidId)
{
    const auto event = ToGameEvent(raidType, raidId);
    // An unknown event, or one that is not running, gives an empty list.
    if (!event || !event->IsWithinPeriod())
        return {};
    return Owned(BonusesOf({event}));
}

std::vector<MemoriaDate> GetPossessionGuildRaidMemorias()
{
    // Guild raid bonuses carry no start, so each card gets the minimum date. The ids are already
    // distinct, so each is added once.
    StartByMemoriaId undated;
    for (const int id : GetGuildRaidMemoriaIds())
        undated.Add(id, DateTime());
    return Owned(undated);
}

} // namespace Orvel::MemoriaLimitedBonusUtility
