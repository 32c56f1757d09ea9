/*
 * Pairs the guild raid requests with their replies: a request names its path and, as the argument
 * of ApiRequest, the reply type it expects. FIELDS lists the members that travel in the message;
 * OrderedDamageLogs is left out of it because code derives it. The status, battle and ranking list
 * replies override OnAfterDeserialize to pass data on to entities, while the others have no such
 * step.
 */
#pragma once

#include "network/api.h"
#include "network/apis/guild/guild_raid_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/deck_records.h"

namespace Orvel {

struct GuildRaidStatusResponse : ApiResponse {
    Ref<GuildRaidBoss> boss;
    std::vector<Ref<GuildRaidDailyMaxDamageRanking>> daily_max_damage_rankings;
    // In the order received; use OrderedDamageLogs where the order matters.
    std::vector<Ref<GuildRaidDamageLog>> damage_logs;
    // Its round is what the next GuildRaidBattleRequest has to send.
    Ref<GuildRaidInfo> info;
    Ref<GuildRaidDailyMaxDamageRanking> my_daily_max_damage_ranking;
    Ref<DeckPlayerDeck> player_deck;
    /// How often the raid's screen should ask again.
    int request_interval_seconds = 0;
    Ref<GuildRaidSchedule> schedule;
    FIELDS(boss, daily_max_damage_rankings, damage_logs, info, my_daily_max_damage_ranking, player_deck,
           request_interval_seconds, schedule)

    /// The latest first.
    std::vector<Ref<GuildRaidDamageLog>> OrderedDamageLogs;

    // Until this has run, OrderedDamageLogs is empty and GuildRaidEntity lacks this status.
    void OnAfterDeserialize() override;
};

struct GuildRaidStatusRequest : ApiRequest<GuildRaidStatusResponse> {
    static constexpr std::string_view Path = "/api/guild_raid/status";
};

// The hook passes on just updated_items and achieved_missions; damage_results, converted_items and
// the rest are to be read from this reply.
struct GuildRaidBattleResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    int64_t before_max_damage = 0;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<GuildRaidDamageResult>> damage_results;
    std::vector<int> guild_hunt_rewards;
    bool is_new_record = false;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, before_max_damage, converted_items, damage_results, guild_hunt_rewards, is_new_record,
           updated_items)

    void OnAfterDeserialize() override;
};

// Both fields start at 0, and consume_type has to be set: daily is 1 and weekly is 2, so 0 names
// no allowance.
struct GuildRaidBattleRequest : ApiRequest<GuildRaidBattleResponse> {
    static constexpr std::string_view Path = "/api/guild_raid/battle";
    /// A `GuildRaidChallengeCountConsumeType`.
    int consume_type = 0;
    /// That of the last status.
    int round = 0;
    FIELDS(consume_type, round)
};

// Does not override the hook, so unlike the list reply it leaves the ranking entity as it was.
struct GuildRaidRankingGuildInfoResponse : ApiResponse {
    Ref<GuildRaidGuildRankingInfo> info;
    FIELDS(info)
};

struct GuildRaidRankingGuildInfoRequest : ApiRequest<GuildRaidRankingGuildInfoResponse> {
    static constexpr std::string_view Path = "/api/guild_raid/ranking/guild/info";
    int ranking_period = 0;
    FIELDS(ranking_period)
};

struct GuildRaidRankingGuildListResponse : ApiResponse {
    Ref<GuildRaidGuildRankingInfo> info;
    // The raw number; RankingPeriod() casts it unchecked, so 3 gives yesterday while 0 or 5 gives
    // a value with no name.
    int ranking_period = 0;
    std::vector<Ref<GuildRaidGuildRankingEntity>> rankings;
    FIELDS(info, ranking_period, rankings)

    GuildRaidRankingPeriod RankingPeriod() const { return static_cast<GuildRaidRankingPeriod>(ranking_period); }
    void OnAfterDeserialize() override;
};

struct GuildRaidRankingGuildListRequest : ApiRequest<GuildRaidRankingGuildListResponse> {
    static constexpr std::string_view Path = "/api/guild_raid/ranking/guild/list";
    // Bounds the part of the ranking to fetch, together with to_rank; set both, since they start
    // at 0.
    int from_rank = 0;
    int ranking_period = 0;
    int to_rank = 0;
    FIELDS(from_rank, ranking_period, to_rank)
};

struct GuildRaidRankingPlayerInfoResponse : ApiResponse {
    Ref<GuildRaidPlayerRankingInfo> info;
    FIELDS(info)
};

struct GuildRaidRankingPlayerInfoRequest : ApiRequest<GuildRaidRankingPlayerInfoResponse> {
    static constexpr std::string_view Path = "/api/guild_raid/ranking/player/info";
    // Left at 0 it matches no GuildRaidRankingPeriod, whose values start at 1.
    int ranking_period = 0;
    FIELDS(ranking_period)
};

struct GuildRaidRankingPlayerListResponse : ApiResponse {
    Ref<GuildRaidPlayerRankingInfo> info;
    int ranking_period = 0;
    std::vector<Ref<GuildRaidPlayerRankingEntity>> rankings;
    FIELDS(info, ranking_period, rankings)

    GuildRaidRankingPeriod RankingPeriod() const { return static_cast<GuildRaidRankingPeriod>(ranking_period); }
    void OnAfterDeserialize() override;
};

struct GuildRaidRankingPlayerListRequest : ApiRequest<GuildRaidRankingPlayerListResponse> {
    static constexpr std::string_view Path = "/api/guild_raid/ranking/player/list";
    int from_rank = 0;
    int ranking_period = 0;
    int to_rank = 0;
    FIELDS(from_rank, ranking_period, to_rank)
};

// Holds up to four final positions: the guild's and the player's, for daily and weekly alike.
struct GuildRaidRankingResultResponse : ApiResponse {
    Ref<GuildRaidFinalizedRanking> daily;
    Ref<GuildRaidFinalizedRanking> weekly;
    FIELDS(daily, weekly)
};

struct GuildRaidRankingResultRequest : ApiRequest<GuildRaidRankingResultResponse> {
    static constexpr std::string_view Path = "/api/guild_raid/ranking/result";
};

} // namespace Orvel
