#pragma once

#include "network/api.h"
#include "network/apis/guild/gvg_records.h"

namespace Orvel {

struct GvgGetServerResponse : ApiResponse {
    /// The player may connect now.
    bool allowed = false;
    bool chat_banned = false;
    std::vector<Ref<GuildMinimumGuildInfo>> guild_list_in_battle_group;
    std::string ipv4_address;
    bool is_matching_current_guild_equals = false;
    std::string last_guild_msg;
    std::string last_guild_msg_sender_name;
    int server_level = 0;
    int site_group_id = 0;
    int tcp_port = 0;
    std::string token;
    FIELDS(allowed, chat_banned, guild_list_in_battle_group, ipv4_address, is_matching_current_guild_equals,
           last_guild_msg, last_guild_msg_sender_name, server_level, site_group_id, tcp_port, token)

    void OnAfterDeserialize() override;
};

/// Where the realtime server of a battle group is, and the token to show it.
struct GvgGetServerRequest : ApiRequest<GvgGetServerResponse> {
    static constexpr std::string_view Path = "/api/gvg/get_server";
    int battle_group_id = 0;
    FIELDS(battle_group_id)
};

struct GvgBattleGroupRankingGuildResponse : ApiResponse {
    std::vector<Ref<GvgBattleGroupRankingGuild>> current_ranking;
    std::vector<Ref<GvgBattleGroupRankingGuild>> lastweek_ranking;
    FIELDS(current_ranking, lastweek_ranking)
};

struct GvgBattleGroupRankingGuildRequest : ApiRequest<GvgBattleGroupRankingGuildResponse> {
    static constexpr std::string_view Path = "/api/gvg/battle_group_ranking/guild";
    int battle_group_id = 0;
    /// 0 unless the battle group is the player's own.
    int player_guild_id = 0;
    FIELDS(battle_group_id, player_guild_id)
};

struct GvgBattleGroupRankingSiteResponse : ApiResponse {
    std::vector<Ref<GvgBattleGroupRankingSite>> current_ranking;
    std::vector<Ref<GvgBattleGroupRankingSite>> lastweek_ranking;
    FIELDS(current_ranking, lastweek_ranking)
};

struct GvgBattleGroupRankingSiteRequest : ApiRequest<GvgBattleGroupRankingSiteResponse> {
    static constexpr std::string_view Path = "/api/gvg/battle_group_ranking/site";
    int battle_group_id = 0;
    /// 0 unless the battle group is the player's own.
    int player_guild_id = 0;
    FIELDS(battle_group_id, player_guild_id)
};

struct GvgLeagueRankingResponse : ApiResponse {
    std::vector<Ref<GvgLeagueRanking>> ranking;
    FIELDS(ranking)
};

struct GvgLeagueRankingRequest : ApiRequest<GvgLeagueRankingResponse> {
    static constexpr std::string_view Path = "/api/gvg/league_ranking";
    int guild_class_group_type = 0;
    /// The group of worlds that the player's world is in.
    int universal_id = 0;
    FIELDS(guild_class_group_type, universal_id)
};

} // namespace Orvel
