/*
 * Describes the exchanges with the server for PvP: the overview, an attack, history and playback,
 * opponents, ranking, recovery of challenges and deck sync. Each request is bound to its response
 * type by ApiRequest. The responses that change the player's standing override OnAfterDeserialize
 * to update the entities; the others leave their data to the caller. An attack and a playback both
 * implement IBattleResult, so a battle can be read from either one in the same way.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/item_records.h"
#include "network/apis/pvp/pvp_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/battle_records.h"

namespace Orvel {

// The result of one battle with the resources that belong to it. PvpExBattleResult adds its own
// keys to these.
struct PvpBattleResult {
    Ref<BattleBattleResource> realtime_battle_resource;
    Ref<BattleBattleResult> realtime_battle_result;
    FIELDS(realtime_battle_resource, realtime_battle_result)
};

struct PvpResponse : ApiResponse {
    std::vector<Ref<PvpRankingPlayer>> opponent_players;
    Ref<PvpPvpPlayer> pvp_player;
    FIELDS(opponent_players, pvp_player)

    void OnAfterDeserialize() override;
};

struct PvpRequest : ApiRequest<PvpResponse> {
    static constexpr std::string_view Path = "/api/pvp/";
};

struct PvpHistoryPlaybackResponse : ApiResponse, IBattleResult {
    Ref<PvpBattleResult> battle_result;
    FIELDS(battle_result)

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return battle_result->realtime_battle_result; }
    // Reads through battle_result, which must be set; nothing is answered in its place.
    Ref<BattleBattleResource> BattleResource() const override { return battle_result->realtime_battle_resource; }
    // A constant, so the replay of a battle that the player defended answers pvp_attack too. The
    // return type is written in full because the method hides the type's name inside the class.
    Orvel::GameMode GameMode() const override { return GameMode::pvp_attack; }
};

struct PvpHistoryPlaybackRequest : ApiRequest<PvpHistoryPlaybackResponse> {
    static constexpr std::string_view Path = "/api/pvp/history/playback";
    int battle_details_id = 0;
    FIELDS(battle_details_id)
};

struct PvpBattleResponse : ApiResponse, IPvpBattleResponse, IBattleResult {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Holds the fought battle, so test is_battle_executed before calling a method that reads
    // through it.
    Ref<PvpBattleResult> battle_result;
    /// When the server has fought no battle, only the opponents count.
    bool is_battle_executed = false;
    std::vector<Ref<PvpRankingPlayer>> opponent_players;
    Ref<PvpOverview> pvp_challenge;
    Ref<PvpRankingChange> ranking_change;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, battle_result, is_battle_executed, opponent_players, pvp_challenge, ranking_change,
           updated_items)

    void OnAfterDeserialize() override;

    // The two interfaces ask for the same result under different names, and this one forwards so
    // that they cannot differ.
    Ref<BattleBattleResult> BattleResult() const override { return RealtimeBattleResult(); }
    Ref<PvpRankingChange> RankingChange() const override { return ranking_change; }
    Ref<PvpOverview> ChallengeOverview() const override { return pvp_challenge; }
    std::vector<Ref<PvpRankingPlayer>> OpponentPlayers() const override { return opponent_players; }
    std::vector<Ref<ItemUpdatedItem>> UpdatedItems() const override { return updated_items; }

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return battle_result->realtime_battle_result; }
    Ref<BattleBattleResource> BattleResource() const override { return battle_result->realtime_battle_resource; }
    Orvel::GameMode GameMode() const override { return GameMode::pvp_attack; }
};

struct PvpBattleRequest : ApiRequest<PvpBattleResponse> {
    static constexpr std::string_view Path = "/api/pvp/battle";
    std::string target_player_id;
    // The opponent's place goes with the id and the world; the PvP-Ex request has no such key.
    int target_ranking = 0;
    int target_world_id = 0;
    FIELDS(target_player_id, target_ranking, target_world_id)
};

struct PvpChallengeCountRecoverResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<PvpOverview> pvp_challenge;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, pvp_challenge, updated_items)

    void OnAfterDeserialize() override;
};

struct PvpChallengeCountRecoverRequest : ApiRequest<PvpChallengeCountRecoverResponse> {
    static constexpr std::string_view Path = "/api/pvp/challenge_count/recover";
    int recover_quantity = 0;
    FIELDS(recover_quantity)
};

struct PvpDeckSyncResponse : ApiResponse {
    // One record updates the entities of both arenas, as the decks serve both.
    Ref<PvpPvpPlayer> pvp_player;
    FIELDS(pvp_player)

    void OnAfterDeserialize() override;
};

/// Registers the player's decks as they are now, in both arenas.
struct PvpDeckSyncRequest : ApiRequest<PvpDeckSyncResponse> {
    static constexpr std::string_view Path = "/api/pvp/deck/sync";
};

struct PvpHistoryResponse : ApiResponse {
    std::vector<Ref<PvpBattleHistory>> pvp_histories;
    FIELDS(pvp_histories)
};

struct PvpHistoryRequest : ApiRequest<PvpHistoryResponse> {
    static constexpr std::string_view Path = "/api/pvp/history";
};

struct PvpOpponentResponse : ApiResponse {
    // Unlike the opponents in PvpBattleResponse, these do not reach PvpEntity by a hook, so the
    // sender has to pass them on.
    std::vector<Ref<PvpRankingPlayer>> opponent_players;
    FIELDS(opponent_players)
};

struct PvpOpponentRequest : ApiRequest<PvpOpponentResponse> {
    static constexpr std::string_view Path = "/api/pvp/opponent";
};

struct PvpRankingResponse : ApiResponse {
    std::vector<Ref<PvpRankingPlayer>> ranking_players;
    FIELDS(ranking_players)
};

struct PvpRankingRequest : ApiRequest<PvpRankingResponse> {
    static constexpr std::string_view Path = "/api/pvp/ranking";
};

} // namespace Orvel
