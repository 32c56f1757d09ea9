#pragma once

#include "base/time/date_time.h"
#include "masterdata/guild/gvg.h"

namespace Orvel {

NAMED_ENUM(GvgTourStatusType, active = 1, out_of_season, suspension, condition_unmet, keep_result, maintenance,
           pre_declare, aggregation);

/// The phases of the day's guild war, and the days and weeks that have none.
struct GvgSchedule {
    std::string aggregate_end;
    std::string aggregate_start;
    std::string checkpoint_time;
    std::string conquer_end;
    std::string conquer_start;
    std::string deck_fixed_term_end;
    std::string deck_fixed_term_start;
    std::string declare_war_end;
    std::string declare_war_start;
    bool is_pre_matching = false;
    std::string next_day_entry_start;
    std::string pre_matching_end;
    std::string standby_conquer_end;
    std::string standby_conquer_start;
    std::vector<std::string> suspension_datetime_list;
    std::vector<std::string> suspension_week_datetime_list;
    FIELDS(aggregate_end, aggregate_start, checkpoint_time, conquer_end, conquer_start, deck_fixed_term_end,
           deck_fixed_term_start, declare_war_end, declare_war_start, is_pre_matching, next_day_entry_start,
           pre_matching_end, standby_conquer_end, standby_conquer_start, suspension_datetime_list,
           suspension_week_datetime_list)

    DateTimeOffset DeclareWarStartAt;
    DateTimeOffset DeclareWarEndAt;
    DateTimeOffset ConquerStartAt;
    DateTimeOffset ConquerEndAt;
    DateTimeOffset CheckPointAt;
    DateTimeOffset NextDayEntryStartAt;
    bool HasNextDayEntry = false;
    DateTimeOffset PreMatchingEndAt;
    DateTimeOffset StandbyConquerStartAt;
    DateTimeOffset StandbyConquerEndAt;
    DateTimeOffset AggregateStartAt;
    DateTimeOffset AggregateEndAt;
    DateTimeOffset DeckFixedStartAt;
    DateTimeOffset DeckFixedEndAt;
    /// When each of them starts.
    std::vector<DateTimeOffset> SuspensionDays;
    std::vector<DateTimeOffset> SuspensionWeeks;

    void OnAfterDeserialize();

    /// These three ask about now, and include both ends.
    bool IsWithinPeriodOfStandbyConquer() const;
    bool IsWithinPeriodOfAggregate() const;
    bool IsWithinPeriodOfDeckFixed() const;

    bool IsWithinSuspensionDay(DateTimeOffset time) const;
    bool IsWithinSuspensionWeek(DateTimeOffset time) const;
    /// Its start, or the minimum date outside one.
    DateTimeOffset GetCurrentSuspensionWeek() const;
};

/// A guild's standing in a season.
struct GvgRankingInfo {
    int guild_class = 0;
    int rank_in_guild_class = 0;
    /// 0 when the guild has no standing.
    int season_id = 0;
    int season_total_tour_point = 0;
    FIELDS(guild_class, rank_in_guild_class, season_id, season_total_tour_point)

    Orvel::GvgClassType GvgClassType() const { return static_cast<Orvel::GvgClassType>(guild_class); }
    bool IsValid() const { return season_id != 0; }
};

/// A guild of a battle group.
struct GuildMinimumGuildInfo {
    int guild_id = 0;
    std::string name;
    FIELDS(guild_id, name)
};

/// A line of a battle group's ranking by points.
struct GvgBattleGroupRankingGuild {
    int guild_class_type = 0;
    int guild_icon_id = 0;
    int guild_id = 0;
    int guild_member_capacity = 0;
    std::string guild_name;
    int guild_world_id = 0;
    bool is_guild_alive = false;
    int number_of_guild_members = 0;
    int order = 0;
    int tour_point = 0;
    FIELDS(guild_class_type, guild_icon_id, guild_id, guild_member_capacity, guild_name, guild_world_id, is_guild_alive,
           number_of_guild_members, order, tour_point)

    Orvel::GvgClassType GvgClassType() const { return static_cast<Orvel::GvgClassType>(guild_class_type); }
    Orvel::GvgClassGroupType GvgClassGroupType() const { return ToClassGroupType(GvgClassType()); }
    std::string ClassName() const { return ToName(GvgClassType()); }
    std::string ServerName() const;
};

/// The sites that a guild holds, by size.
struct GvgOccupiedSiteCounter {
    int big = 0;
    int dome = 0;
    int normal = 0;
    FIELDS(big, dome, normal)
};

/// A line of a battle group's ranking by sites.
struct GvgBattleGroupRankingSite {
    int gained_tour_point = 0;
    int guild_icon_id = 0;
    int guild_id = 0;
    std::string guild_name;
    int guild_world_id = 0;
    bool is_guild_alive = false;
    Ref<GvgOccupiedSiteCounter> occupied_site_counter;
    int order = 0;
    FIELDS(gained_tour_point, guild_icon_id, guild_id, guild_name, guild_world_id, is_guild_alive,
           occupied_site_counter, order)

    std::string ServerName() const;
};

/// A line of a league, which is one class group across a group of worlds.
struct GvgLeagueRanking {
    int battle_group_id = 0;
    int guild_class = 0;
    int guild_id = 0;
    std::string guild_name;
    int guild_world_id = 0;
    int order = 0;
    int total_point = 0;
    FIELDS(battle_group_id, guild_class, guild_id, guild_name, guild_world_id, order, total_point)

    Orvel::GvgClassType GvgClassType() const { return static_cast<Orvel::GvgClassType>(guild_class); }
    std::string ClassName() const { return ToName(GvgClassType()); }
    std::string ServerName() const;
};

} // namespace Orvel
