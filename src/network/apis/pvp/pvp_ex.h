/*
 * Describes the exchanges with the server for PvP-Ex, in the same pattern as those of PvP: a
 * request names its path and response type, and a response with a hook writes what it brings to
 * PvpExEntity. There is no request for opponents alone and no deck sync here, since the sync of
 * PvP updates both arenas. An attack and a playback both implement IBattleResult, although they
 * keep the result and the resources in different places.
 */
#pragma once

#include "network/apis/pvp/pvp.h"
#include "network/apis/pvp/pvp_ex_records.h"

namespace Orvel {

struct PvpExBattleResult : PvpBattleResult {
    /// The player's places, and not player ranks.
    int after_rank = 0;
    int before_rank = 0;
    int change_point = 0;
    int combo_count = 0;
    int point = 0;
    FIELDS_WITH_BASE(PvpBattleResult, after_rank, before_rank, change_point, combo_count, point)
};

struct PvpExResponse : ApiResponse {
    bool is_in_term = false;
    std::vector<Ref<PvpExRankingPlayer>> opponent_players;
    Ref<PvpExChallenge> pvp_ex_challenge;
    Ref<PvpExPvpExPlayer> pvp_ex_player;
    FIELDS(is_in_term, opponent_players, pvp_ex_challenge, pvp_ex_player)

    void OnAfterDeserialize() override;
};

struct PvpExRequest : ApiRequest<PvpExResponse> {
    static constexpr std::string_view Path = "/api/pvp_ex/";
};

// There is no flag for a battle that was not fought, as PvpBattleResponse has, so the hook applies
// the answer whole.
struct PvpExBattleResponse : ApiResponse, IPvpBattleResponse, IBattleResult {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<PvpExBattleResult> battle_result;
    // OpponentPlayers() of the interface answers another record type, so it stays empty for this
    // response, and ChallengeOverview() stays null for the same reason. Code that needs either one
    // reads these fields.
    std::vector<Ref<PvpExRankingPlayer>> opponent_players;
    Ref<PvpExChallenge> pvp_ex_challenge;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, battle_result, opponent_players, pvp_ex_challenge, updated_items)

    void OnAfterDeserialize() override;

    Ref<BattleBattleResult> BattleResult() const override { return RealtimeBattleResult(); }
    std::vector<Ref<ItemUpdatedItem>> UpdatedItems() const override { return updated_items; }

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return battle_result->realtime_battle_result; }
    Ref<BattleBattleResource> BattleResource() const override { return battle_result->realtime_battle_resource; }
    Orvel::GameMode GameMode() const override { return GameMode::pvp_attack; }
};

struct PvpExBattleRequest : ApiRequest<PvpExBattleResponse> {
    static constexpr std::string_view Path = "/api/pvp_ex/battle";
    std::string target_player_id;
    int target_world_id = 0;
    FIELDS(target_player_id, target_world_id)
};

struct PvpExBonusUnitResponse : ApiResponse {
    std::vector<int> advantage_character_ids;
    std::vector<Ref<PvpExAdvantageParameter>> advantage_status_list;
    std::string bonus_end_date;
    std::string bonus_start_date;
    std::vector<Ref<PvpExRankingPointBonusUnit>> ranking_point_bonus_units;
    FIELDS(advantage_character_ids, advantage_status_list, bonus_end_date, bonus_start_date, ranking_point_bonus_units)

    DateTimeOffset StartDateTime;
    // Set by the hook, like the start above. A text that does not parse leaves the default date
    // here, with no other sign of it than the log.
    DateTimeOffset EndDateTime;

    void OnAfterDeserialize() override;
};

struct PvpExBonusUnitRequest : ApiRequest<PvpExBonusUnitResponse> {
    static constexpr std::string_view Path = "/api/pvp_ex/bonus_unit";
};

struct PvpExChallengeCountRecoverResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<PvpExChallenge> pvp_ex_challenge;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, pvp_ex_challenge, updated_items)

    void OnAfterDeserialize() override;
};

/// The two items are the coins to be spent and the coins held.
struct PvpExChallengeCountRecoverRequest : ApiRequest<PvpExChallengeCountRecoverResponse> {
    static constexpr std::string_view Path = "/api/pvp_ex/challenge_count/recover";
    // The recovery in PvP sends the quantity alone; here the caller must fill in both items as
    // well.
    Ref<ItemEntity> consume_item_info;
    Ref<ItemEntity> current_item_info;
    int recover_quantity = 0;
    FIELDS(consume_item_info, current_item_info, recover_quantity)
};

struct PvpExHistoryResponse : ApiResponse {
    // The hook writes these three figures to the entity, so asking for the history also refreshes
    // the player's standing.
    int my_combo_count = 0;
    int my_point = 0;
    int my_ranking = 0;
    std::vector<Ref<PvpExBattleHistory>> pvp_ex_histories;
    FIELDS(my_combo_count, my_point, my_ranking, pvp_ex_histories)

    void OnAfterDeserialize() override;
};

struct PvpExHistoryRequest : ApiRequest<PvpExHistoryResponse> {
    static constexpr std::string_view Path = "/api/pvp_ex/history";
};

struct PvpExHistoryPlaybackResponse : ApiResponse, IBattleResult {
    // Both lie directly in the answer, with no PvpBattleResult around them, so the methods hand
    // out the refs as they came, null included.
    Ref<BattleBattleResult> battle_log;
    Ref<BattleBattleResource> battle_resource;
    FIELDS(battle_log, battle_resource)

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return battle_log; }
    Ref<BattleBattleResource> BattleResource() const override { return battle_resource; }
    Orvel::GameMode GameMode() const override { return GameMode::pvp_attack; }
};

struct PvpExHistoryPlaybackRequest : ApiRequest<PvpExHistoryPlaybackResponse> {
    static constexpr std::string_view Path = "/api/pvp_ex/history/playback";
    // A battle is named by both numbers, and PvpExBattleHistory carries the pair.
    int history_id = 0;
    int pvp_ex_group_id = 0;
    FIELDS(history_id, pvp_ex_group_id)
};

struct PvpExRankingResponse : ApiResponse {
    // Unlike the same figures in PvpExHistoryResponse, these are not written to the entity by a
    // hook, so they are read from here.
    int my_combo_count = 0;
    int my_point = 0;
    int my_ranking = 0;
    std::vector<Ref<PvpExRankingPlayer>> ranking_players;
    FIELDS(my_combo_count, my_point, my_ranking, ranking_players)
};

struct PvpExRankingRequest : ApiRequest<PvpExRankingResponse> {
    static constexpr std::string_view Path = "/api/pvp_ex/ranking";
    bool is_last_week = false;
    FIELDS(is_last_week)
};

} // namespace Orvel
