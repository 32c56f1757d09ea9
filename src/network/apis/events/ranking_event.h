/*
 * Ties each ranking event request to the answer it is parsed into, through `ApiRequest`, with
 * `FIELDS` listing the keys that travel. The index answer gives the state of both rankings
 * together with the challenge count and the present chance, while the overall and best character
 * rankings share one layout. The index, ranking and bonus selection answers override
 * `OnAfterDeserialize` to update the client's entities; the answers to changing and fixing a best
 * character do not.
 */
#pragma once

#include "network/api.h"
#include "network/apis/events/raid_info.h"
#include "network/apis/other_player_profile.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

/// One ranked player.
struct GameEventRankingEventRankingEntity : OtherPlayerRecord {
    int rank = 0;
    // Held in 64 bits here, in the reward borders and in the player's own ranking. Copying it into
    // an `int` would lose totals above 2,147,483,647.
    int64_t score = 0;
    FIELDS_WITH_BASE(OtherPlayerRecord, rank, score)

    /// The place in this ranking, rather than the player rank.
    int Rank() const override { return rank; }
};

/// A run of consecutive places.
struct GameEventRankingEventRankingGroup {
    std::vector<Ref<GameEventRankingEventRankingEntity>> ranking_entities;
    FIELDS(ranking_entities)
};

/// The points held at the last place that earns some reward.
struct GameEventRankingEventRankingForReward {
    // For example, `rank` 100 with `score` 5000 says that place 100 holds 5000 points.
    int rank = 0;
    int64_t score = 0;
    FIELDS(rank, score)
};

/// The statuses are of `RankingStatus`, and a best character is a row of `RaidRankingReccomendData`.
struct GameEventRankingEventIndexResponse : ApiResponse {
    // A plain number that needs a cast before it is compared with the enum. The default of 0 is
    // none of the enum's values, which run from 1 (`not_open`) to 3 (`aggregated`).
    int best_character_ranking_status = 0;
    // The answer repeats neither the event's id nor its mode, so whoever matches this to a
    // `GameEventRaidInfo` needs the values that were sent in the request.
    Ref<GameEventChallengeCount> challenge_count;
    bool has_physical_reward = false;
    bool is_fix_best_character = false;
    // Its `RankingStatus` is not among its `FIELDS`, so parsing leaves it zero. The status travels
    // beside it, in `best_character_ranking_status`.
    Ref<GameEventRankingEventMyRanking> my_best_character_ranking;
    Ref<GameEventRankingEventMyRanking> my_overall_ranking;
    int overall_ranking_status = 0;
    Ref<GameEventPresentChance> present_chance;
    int qualifying_best_character_point = 0;
    int qualifying_best_character_ranking_aggregation_status = 0;
    // Kept apart from `selected_best_character_id`, so the two can differ.
    int qualifying_selected_best_character_id = 0;
    int selected_best_character_id = 0;
    FIELDS(best_character_ranking_status, challenge_count, has_physical_reward, is_fix_best_character,
           my_best_character_ranking, my_overall_ranking, overall_ranking_status, present_chance,
           qualifying_best_character_point, qualifying_best_character_ranking_aggregation_status,
           qualifying_selected_best_character_id, selected_best_character_id)

    void OnAfterDeserialize() override;
};

// Of the ranking event requests, only this one sends a mode as well.
struct GameEventRankingEventIndexRequest : ApiRequest<GameEventRankingEventIndexResponse> {
    static constexpr std::string_view Path = "/api/game_event/ranking_event/index";
    int raid_mode = 0;
    int ranking_event_id = 0;
    FIELDS(raid_mode, ranking_event_id)
};

/// What the overall ranking and a best character's answer alike.
struct GameEventRankingEventRankingResponse : ApiResponse {
    Ref<GameEventRankingEventMyRanking> my_ranking;
    std::vector<Ref<GameEventRankingEventRankingGroup>> ranking_groups;
    std::vector<Ref<GameEventRankingEventRankingForReward>> ranking_groups_for_reward;
    /// A `RankingStatus`.
    int status = 0;
    FIELDS(my_ranking, ranking_groups, ranking_groups_for_reward, status)
};

// The type is what tells the rankings apart, since the keys are the same: the hook of this one
// updates the player's overall place.
struct GameEventRankingEventOverallRankingResponse : GameEventRankingEventRankingResponse {
    void OnAfterDeserialize() override;
};

struct GameEventRankingEventOverallRankingRequest : ApiRequest<GameEventRankingEventOverallRankingResponse> {
    static constexpr std::string_view Path = "/api/game_event/ranking_event/overall_ranking";
    int ranking_event_id = 0;
    FIELDS(ranking_event_id)
};

// Parsing this answer as the overall one would succeed, but would record the player's place under
// the wrong ranking.
struct GameEventRankingEventBestCharacterRankingResponse : GameEventRankingEventRankingResponse {
    void OnAfterDeserialize() override;
};

struct GameEventRankingEventBestCharacterRankingRequest
    : ApiRequest<GameEventRankingEventBestCharacterRankingResponse> {
    static constexpr std::string_view Path = "/api/game_event/ranking_event/best_character_ranking";
    int best_character_id = 0;
    int ranking_event_id = 0;
    FIELDS(best_character_id, ranking_event_id)
};

// Derives from `ApiResponse` directly, without the reward borders and without a hook of its own,
// so parsing it does not pass `my_ranking` to `GameEventEntity` as the ranking answers do.
struct GameEventRankingEventChangeBestCharacterResponse : ApiResponse {
    Ref<GameEventRankingEventMyRanking> my_ranking;
    std::vector<Ref<GameEventRankingEventRankingGroup>> ranking_groups;
    int status = 0;
    FIELDS(my_ranking, ranking_groups, status)
};

struct GameEventRankingEventChangeBestCharacterRequest : ApiRequest<GameEventRankingEventChangeBestCharacterResponse> {
    static constexpr std::string_view Path = "/api/game_event/ranking_event/change_best_character";
    int ranking_event_id = 0;
    int to_best_character_id = 0;
    FIELDS(ranking_event_id, to_best_character_id)
};

// Adds no keys, so the id that was fixed is known only from the request.
struct GameEventRankingEventFixBestCharacterResponse : ApiResponse {};

/// Confirms the choice, which then cannot be changed.
struct GameEventRankingEventFixBestCharacterRequest : ApiRequest<GameEventRankingEventFixBestCharacterResponse> {
    static constexpr std::string_view Path = "/api/game_event/ranking_event/fix_best_character";
    int fix_best_character_id = 0;
    int ranking_event_id = 0;
    FIELDS(fix_best_character_id, ranking_event_id)
};

struct GameEventRankingEventPresentChanceSelectBonusResponse : ApiResponse {
    /// It is for the caller to hand to the event's `UpdatePresentChance`.
    Ref<GameEventPresentChance> present_chance;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(present_chance, updated_items)

    void OnAfterDeserialize() override;
};

struct GameEventRankingEventPresentChanceSelectBonusRequest
    : ApiRequest<GameEventRankingEventPresentChanceSelectBonusResponse> {
    static constexpr std::string_view Path = "/api/game_event/ranking_event/present_chance/select_bonus";
    // The resulting changes to the player's items come back in `updated_items` and are applied by
    // the answer's hook, so a caller should not deduct the payment itself.
    Ref<ItemEntity> payment_item;
    int present_bonus_id = 0;
    int ranking_event_id = 0;
    FIELDS(payment_item, present_bonus_id, ranking_event_id)
};

} // namespace Orvel
