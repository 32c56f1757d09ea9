/*
 * Works out which cards give a bonus now by following the tables from running events, or from the
 * day's guild raid boss, through game-mode groups and skills to memoria ids. Event ids carry the
 * latest start among the events that name them, while guild raid ids carry a default date. The
 * possession functions then match those ids against the player's cards. No state is kept between
 * calls, so two calls can differ once an event ends or the day changes.
 */
#include "town/memoria/memoria_limited_bonus_utility.h"

#include "base/collections.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/tower.h"
#include "masterdata/guild/guild_raid.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/server_date_time.h"

namespace Orvel::MemoriaLimitedBonusUtility {

namespace {

/// By memoria id.
using StartDates = OrderedMap<int, DateTime>;

Rows<IGameEvent> RunningEvents()
{
    const auto isInDate = [](const auto& event) { return !event.IsOutOfDate(); };
    const auto isWithinPeriod = [](const IGameEvent& event) { return event.IsWithinPeriod(); };
    return Concat(Rows<IGameEvent>(), Table<RaidEventData>().Where(isInDate), Table<RaidRankingEventData>().Where(isInDate),
                  Table<TowerData>().Where(isWithinPeriod), Table<RaidGuildEventData>().Where(isWithinPeriod),
                  Table<RaidEncoreEventData>().Where(isWithinPeriod), Table<AreaEventData>().Where(isWithinPeriod));
}

// The map folds repeated ids into one entry. A card named by events that start on the 3rd and on
// the 10th ends with the 10th, in whichever order the events come; an event with no start counts
// as the default date.
StartDates LatestStarts(const Rows<IGameEvent>& events)
{
    StartDates starts;
    for (const Row<IGameEvent>& event : events) {
        for (const int id : GetGameEventMemorias(event->GetRaidType(), event->GetId()))
            starts[id] = std::max(starts.GetOrDefault(id), event->GetStartAt().value_or(DateTime()));
    }
    return starts;
}

// Walks the player's cards rather than the dates, so the result follows the order of the entity's
// list, and ids that the player does not own drop out.
std::vector<MemoriaDate> OwnedAmong(const StartDates& starts)
{
    std::vector<MemoriaDate> owned;
    for (const Ref<MemoriaMemoria>& memoria : EntityRepository::Get<MemoriaEntity>()->Memorias()) {
        if (const DateTime* startAt = starts.Find(memoria->id))
            owned.push_back({memoria, *startAt});
    }
    return owned;
}

// Collected skill by skill, so a mapping reached from two skills is listed twice.
Rows<MemoriaSkillMappingData> MappingsOfGroups(const std::vector<int>& gameModeGroupIds)
{
    Rows<MemoriaSkillMappingData> mappings;
    for (const MemoriaSkillData& skill : Table<MemoriaSkillData>()) {
        if (Contains(gameModeGroupIds, skill.GameModeGroupId) && skill.SkillMapping())
            mappings.push_back(skill.SkillMapping());
    }
    return mappings;
}

/// Monday is 1 and Sunday 7. The hours between midnight and five belong to the day before.
int GuildRaidDayNumber()
{
    constexpr TimeSpan DayChange{5, 0, 0};
    constexpr int Sunday = 7;
    const DateTimeOffset now = ServerDateTime::Now();
    const bool isSmallHours = now.TimeOfDay() > TimeSpan() && now.TimeOfDay() < DayChange;
    // On a Monday at 03:00 this steps back to Sunday, which gives 7; at 05:00 the same Monday
    // counts as itself and gives 1.
    const DayOfWeek day = (isSmallHours ? now.AddDays(-1) : now).DayOfWeek();
    return day == DayOfWeek::Sunday ? Sunday : ToInt(day);
}

std::vector<int> CurrentGuildRaidTagIds()
{
    const auto schedule = Table<GuildRaidScheduleData>().FirstWhere([](const auto& row) { return !row.IsOutOfDate(); });
    const auto firstHalf = Table<GuildRaidRoundScheduleData>().FirstWhere(&GuildRaidRoundScheduleData::Round, GuildRaidRoundType::FirstHalf);
    if (!schedule || !firstHalf)
        return {};
    const int day = GuildRaidDayNumber();
    const auto boss = Table<GuildRaidBossScheduleData>().FirstWhere([&](const auto& row) { return row.ScheduleId == schedule->Id && row.DayOfWeek == day; });
    if (!boss)
        return {};

    // Any moment outside the first half's period counts as the second half; no row is looked up
    // for that one.
    const auto round = firstHalf->IsWithinPeriod() ? GuildRaidRoundType::FirstHalf : GuildRaidRoundType::SecondHalf;
    const auto tags = Table<GuildRaidBossTagSettingData>().Where([&](const auto& row) { return row.GuildRaidBossId == boss->GuildRaidBossId && row.Round == round; });
    return Select(tags, &GuildRaidBossTagSettingData::TagId);
}

} // namespace

// Runs both lookups in full for a single id, which is costly in a loop over many cards.
LimitedType GetLimitedType(int memoriaId)
{
    const bool isInEvent = Contains(GetGameEventMemoriaIds(), memoriaId);
    if (Contains(GetGuildRaidMemoriaIds(), memoriaId))
        return isInEvent ? LimitedType::Both : LimitedType::GuildRaid;
    return isInEvent ? LimitedType::GameEvent : LimitedType::None;
}

// Does not look at the event's period; `LatestStarts` is given events that its callers have
// already filtered.
std::vector<int> GetGameEventMemorias(RaidType raidType, int raidId)
{
    const auto mappings = MappingsOfGroups(ToMemoriaGameModeGroupIds(raidType, raidId));
    return Select(Where(mappings, &MemoriaSkillMappingData::IsLimitedBadge), &MemoriaSkillMappingData::MemoriaId);
}

std::vector<int> GetGameEventMemoriaIds()
{
    return LatestStarts(RunningEvents()).Keys();
}

std::vector<int> GetGuildRaidMemoriaIds()
{
    const std::vector<int> tagIds = CurrentGuildRaidTagIds();
    const auto modes = Table<MemoriaModeSettingData>().Where([&](const auto& mode) { return mode.GameMode == GameMode::guild_raid && Contains(tagIds, mode.Value); });
    const auto mappings = MappingsOfGroups(Select(modes, &MemoriaModeSettingData::GameModeGroupId));
    // Made distinct because `GetPossessionGuildRaidMemorias` adds each id to a map as a new entry.
    return Distinct(Select(mappings, &MemoriaSkillMappingData::MemoriaId));
}

std::vector<MemoriaDate> GetPossessionGameEventMemorias()
{
    return OwnedAmong(LatestStarts(RunningEvents()));
}

std::vector<MemoriaDate> GetPossessionGameEventMemorias(RaidType raidType, int raidId)
{
    const Row<IGameEvent> event = ToGameEvent(raidType, raidId);
    if (!event || !event->IsWithinPeriod())
        return {};
    return OwnedAmong(LatestStarts({event}));
}

std::vector<MemoriaDate> GetPossessionGuildRaidMemorias()
{
    // No event start applies here, so these cards share the default date and the start cannot rank
    // one above another.
    StartDates undated;
    for (const int id : GetGuildRaidMemoriaIds())
        undated.Add(id, DateTime());
    return OwnedAmong(undated);
}

} // namespace Orvel::MemoriaLimitedBonusUtility
