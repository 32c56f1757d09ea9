/*
 * Defines the battle list request and its reply, which gathers guild, raid, event, pvp and guild
 * war data. The reply's handler passes the parts on to their entities. The season is a nested
 * record with a handler of its own, which turns its date strings into dates.
 */
#pragma once

#include "network/api.h"
#include "network/apis/events/raid_info.h"
#include "network/apis/guild/guild_raid_records.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/guild/gvg_records.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/apis/pvp/pvp_records.h"

namespace Orvel {

struct BattleListResponseGvgCurrentSeason {
    std::string end_at;
    int id = 0;
    std::string start_at;
    // StartAt and EndAt are not listed, because they are derived from the two strings and not read
    // from the reply.
    FIELDS(end_at, id, start_at)

    DateTimeOffset StartAt;
    DateTimeOffset EndAt;

    // Until this has run, StartAt and EndAt do not reflect the strings.
    void OnAfterDeserialize();
};

/// Where the player and the guild stand in the guild war.
struct BattleListResponseGvg {
    int current_battle_group_id = 0;
    Ref<BattleListResponseGvgCurrentSeason> current_season;
    /// Those already received.
    std::vector<int> current_season_player_reward_ids;
    Ref<GvgRankingInfo> current_season_ranking;
    int current_season_total_tour_point = 0;
    int current_week_number = 0;
    bool is_gvg_participant = false;
    int last_week_guild_point = 0;
    Ref<GvgRankingInfo> previous_season_ranking;
    int previous_season_total_tour_point = 0;
    Ref<GvgSchedule> schedule;
    // Kept as the raw number; TourStatusType() casts it without checking that the enum has such a
    // value.
    int tour_status = 0;
    FIELDS(current_battle_group_id, current_season, current_season_player_reward_ids, current_season_ranking,
           current_season_total_tour_point, current_week_number, is_gvg_participant, last_week_guild_point,
           previous_season_ranking, previous_season_total_tour_point, schedule, tour_status)

    GvgTourStatusType TourStatusType() const { return static_cast<GvgTourStatusType>(tour_status); }
};

struct BattleListResponse : ApiResponse {
    Ref<GameEventOverview> game_event;
    Ref<GuildGuildBasicWithRole> guild;
    Ref<GuildRaidOverview> guild_raid;
    // Reaches the war entity as part of the whole reply, unlike the other five, which are passed
    // on singly.
    Ref<BattleListResponseGvg> gvg;
    Ref<PvpPvpInfo> pvp;
    Ref<PvpExOverview> pvp_ex;
    FIELDS(game_event, guild, guild_raid, gvg, pvp, pvp_ex)

    void OnAfterDeserialize() override;
};

/// Refreshes all that the battle menu shows, in one call.
struct BattleListRequest : ApiRequest<BattleListResponse> {
    static constexpr std::string_view Path = "/api/battle_list/";
};

} // namespace Orvel
