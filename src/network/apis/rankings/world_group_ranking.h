/*
 * Describes the requests for the rankings of guilds, of players and of stage progress in a world
 * group, with the records that they return. The answers pair the public list, ranking_list, with
 * records of where the player or the player's guild stands; these come from two separate families
 * of types, one built on WorldGroupPersonalRanking and the other on the ranked guild or player.
 * The numbers of ranking_type belong to each request: 2 means guild level in the first, player
 * rank in the second and lesson stages in the third, so a value must not be carried from one to
 * another.
 */
#pragma once

#include "masterdata/events/game_mode.h"
#include "network/api.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/other_player_profile.h"

namespace Orvel {

/// The player's own guild.
struct WorldGroupRankingGuild {
    int current_member_number = 0;
    int guild_icon_id = 0;
    int64_t guild_id = 0;
    int guild_level = 0;
    std::string guild_name;
    FIELDS(current_member_number, guild_icon_id, guild_id, guild_level, guild_name)
};

// Adds a place and totals to the guild's basic data, and offers it through IGuild to code that
// knows just that interface. GuildId() narrows the 64-bit guild_id: 4294967301, which is 2^32 + 5,
// comes out as 5. Use guild_id itself where the full id matters.
struct WorldGroupRankingGuildRanking : WorldGroupRankingGuild, IGuild {
    std::string invite_message;
    int ranking = 0;
    int64_t total_battle_point = 0;
    int64_t total_guild_point = 0;
    FIELDS_WITH_BASE(WorldGroupRankingGuild, invite_message, ranking, total_battle_point, total_guild_point)

    /// The low 32 bits of the id.
    int GuildId() const override { return static_cast<int>(guild_id); }
    int IconId() const override { return guild_icon_id; }
};

/// Where the player, or the player's guild, stands in one type of ranking.
struct WorldGroupPersonalRanking {
    bool is_target = false;
    // A record left at its defaults has ranking 0 and this flag false, so test the flag before
    // showing ranking as a place.
    bool ranked_in = false;
    int ranking = 0;
    int ranking_type = 0;
    FIELDS(is_target, ranked_in, ranking, ranking_type)
};

// Holds no guild name, icon or id; in the guild response those come from the separate guild
// record.
struct WorldGroupRankingPersonalGuildRanking : WorldGroupPersonalRanking {
    int guild_level = 0;
    int64_t total_battle_point = 0;
    int64_t total_guild_point = 0;
    FIELDS_WITH_BASE(WorldGroupPersonalRanking, guild_level, total_battle_point, total_guild_point)
};

// Carries both a battle point total and a player rank, the two values that the player ranking can
// be ordered by.
struct WorldGroupRankingPersonalPlayerRanking : WorldGroupPersonalRanking {
    int avatar_id = 0;
    int player_rank = 0;
    int64_t total_battle_point = 0;
    int unit_type = 0;
    FIELDS_WITH_BASE(WorldGroupPersonalRanking, avatar_id, player_rank, total_battle_point, unit_type)
};

struct WorldGroupRankingPersonalProduceRanking : WorldGroupPersonalRanking {
    int cleared_max_stage_id = 0;
    FIELDS_WITH_BASE(WorldGroupPersonalRanking, cleared_max_stage_id)
};

/// A line of a ranking of players.
struct WorldGroupRankedPlayer : OtherPlayerRecord {
    std::string guild_name;
    int ranking = 0;
    FIELDS_WITH_BASE(OtherPlayerRecord, guild_name, ranking)

    int Ranking() const { return ranking; }
    /// Whose deck the profile shows.
    Orvel::GameMode GameMode() const { return GameMode::stage; }
};

// Overrides TotalPower() so that code which handles an OtherPlayerRecord gets the total sent with
// this ranking line.
struct WorldGroupRankingPlayerRanking : WorldGroupRankedPlayer {
    int avatar_id = 0;
    int64_t total_battle_point = 0;
    FIELDS_WITH_BASE(WorldGroupRankedPlayer, avatar_id, total_battle_point)

    int64_t TotalPower() const override { return total_battle_point; }
};

// Leaves TotalPower() as the base has it, since a line of this ranking carries a stage and no
// battle point total.
struct WorldGroupRankingProduceRanking : WorldGroupRankedPlayer {
    int stage_order = 0;
    FIELDS_WITH_BASE(WorldGroupRankedPlayer, stage_order)
};

struct WorldgroupRankingGuildRankingResponse : ApiResponse {
    bool exists_ranking = false;
    Ref<WorldGroupRankingGuild> guild;
    // A flag apart from guild; nothing in this record keeps the two in step.
    bool is_guild_member = false;
    // A list, as each entry names its own ranking_type and so one answer can hold standings in
    // several types.
    std::vector<Ref<WorldGroupRankingPersonalGuildRanking>> personal_rankings;
    std::vector<Ref<WorldGroupRankingGuildRanking>> ranking_list;
    FIELDS(exists_ranking, guild, is_guild_member, personal_rankings, ranking_list)
};

/// `ranking_type` is 1 for deck power, 2 for guild level and 3 for guild points.
struct WorldgroupRankingGuildRankingRequest : ApiRequest<WorldgroupRankingGuildRankingResponse> {
    static constexpr std::string_view Path = "/api/worldgroup_ranking/guild_ranking";
    int character_id = 0;
    int ranking_type = 0;
    FIELDS(character_id, ranking_type)
};

struct WorldgroupRankingPlayerRankingResponse : ApiResponse {
    bool exists_ranking = false;
    std::vector<Ref<WorldGroupRankingPersonalPlayerRanking>> personal_rankings;
    std::vector<Ref<WorldGroupRankingPlayerRanking>> ranking_list;
    FIELDS(exists_ranking, personal_rankings, ranking_list)
};

/// `ranking_type` is 1 for deck power and 2 for player rank.
struct WorldgroupRankingPlayerRankingRequest : ApiRequest<WorldgroupRankingPlayerRankingResponse> {
    static constexpr std::string_view Path = "/api/worldgroup_ranking/player_ranking";
    int character_id = 0;
    int ranking_type = 0;
    int unit_type = 0;
    FIELDS(character_id, ranking_type, unit_type)
};

struct WorldgroupRankingProduceRankingResponse : ApiResponse {
    // A single record here, unlike the lists of standings in the guild and player responses.
    Ref<WorldGroupRankingPersonalProduceRanking> personal_produce_ranking;
    std::vector<Ref<WorldGroupRankingProduceRanking>> ranking_list;
    // Reuses the standing type of the player ranking, so a produce answer can also show the
    // player's place by battle points.
    Ref<WorldGroupRankingPersonalPlayerRanking> total_battle_point_ranking;
    FIELDS(personal_produce_ranking, ranking_list, total_battle_point_ranking)
};

/// `ranking_type` is 1 for stages and 2 for lesson stages.
struct WorldgroupRankingProduceRankingRequest : ApiRequest<WorldgroupRankingProduceRankingResponse> {
    static constexpr std::string_view Path = "/api/worldgroup_ranking/produce_ranking";
    int ranking_type = 0;
    FIELDS(ranking_type)
};

} // namespace Orvel
