/*
 * Declares the calls that list an event's quests or tower stages, fight them at once without a
 * room, and buy further challenges. The list and tower answers are plain data to be read by the
 * caller. The quick start and purchase answers also override OnAfterDeserialize(), which pushes
 * their contents into the shared entities. The two purchase answers share a base that presents
 * them as an IGameEventResponse.
 */
#pragma once

#include "network/apis/events/battle_response.h"

namespace Orvel {

struct RaidQuestData;

/// One quest of an event raid or a ranking event.
struct GameEventQuest {
    /// A `RaidBattleScore`.
    int battle_score = 0;
    // Sent per quest, whereas the tower answer lists the ids of cleared stages.
    bool is_clear = false;
    int quest_id = 0;
    int recommended_deck_total_battle_point = 0;
    FIELDS(battle_score, is_clear, quest_id, recommended_deck_total_battle_point)

    Row<RaidQuestData> QuestData() const;

private:
    // Filled through QuestData() from quest_id and not part of the received fields.
    CachedRow<RaidQuestData> questData;
};

struct GameEventQuestListResponse : ApiResponse {
    Ref<GameEventChallengeCount> challenge_count;
    // Held by value, so it exists even if the answer omits it. Hours 0 and 0 then close nothing,
    // while 2 and 5 close hours 2, 3 and 4.
    GameEventProhibitedPeriod prohibited_period;
    std::vector<Ref<GameEventQuest>> quests;
    int raid_level = 0;
    FIELDS(challenge_count, prohibited_period, quests, raid_level)
};

struct GameEventQuestListRequest : ApiRequest<GameEventQuestListResponse> {
    static constexpr std::string_view Path = "/api/game_event/quest/list";
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(raid_id, raid_mode, raid_type)
};

struct GameEventTowerResponse : ApiResponse {
    Ref<GameEventChallengeCount> challenge_count;
    std::vector<int> cleared_stage_ids;
    GameEventProhibitedPeriod prohibited_period;
    FIELDS(challenge_count, cleared_stage_ids, prohibited_period)
};

struct GameEventTowerRequest : ApiRequest<GameEventTowerResponse> {
    // The trailing slash is part of the path; the other paths here have none.
    static constexpr std::string_view Path = "/api/game_event/tower/";
    int tower_id = 0;
    FIELDS(tower_id)
};

// Extends the ranked battle answer, from which the hook also takes the score and overall point
// rewards.
struct GameEventQuestQuickStartResponse : GameEventRankedBattleResponse {
    Ref<GameEventPresentChance> present_chance;
    FIELDS_WITH_BASE(GameEventRankedBattleResponse, present_chance)

    void OnAfterDeserialize() override;
};

/// A quick start fights alone and at once, with no room.
struct GameEventQuestQuickStartRequest : ApiRequest<GameEventQuestQuickStartResponse> {
    static constexpr std::string_view Path = "/api/game_event/quest/quick_start";
    int quest_id = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(quest_id, raid_id, raid_mode, raid_type)
};

// Adds no fields of its own, only the choice of which entities are updated after reading.
struct GameEventTowerQuickStartResponse : GameEventChallengeBattleResponse {
    void OnAfterDeserialize() override;
};

struct GameEventTowerQuickStartRequest : ApiRequest<GameEventTowerQuickStartResponse> {
    static constexpr std::string_view Path = "/api/game_event/tower/quick_start";
    int stage_id = 0;
    FIELDS(stage_id)
};

struct GameEventAreaEventQuickStartResponse : GameEventChallengeBattleResponse {
    std::vector<int> cleared_quest_ids;
    int total_point = 0;
    // Rewards for the running total, kept apart from the drops of this one battle, so the hook has
    // to pass on both lists.
    std::vector<Ref<ItemUpdatedItem>> total_point_rewards;
    FIELDS_WITH_BASE(GameEventChallengeBattleResponse, cleared_quest_ids, total_point, total_point_rewards)

    void OnAfterDeserialize() override;
};

struct GameEventAreaEventQuickStartRequest : ApiRequest<GameEventAreaEventQuickStartResponse> {
    static constexpr std::string_view Path = "/api/game_event/area_event/quick_start";
    int quest_id = 0;
    // The quest id alone is enough here; the raid quick start also sends the raid's id, mode and
    // type.
    FIELDS(quest_id)
};

/// What the two ways of buying challenges answer alike.
struct GameEventChallengeCountPurchaseResponse : ApiResponse, IGameEventResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // These three values together say which raid the count belongs to, and the accessors below
    // hand them out as enums.
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    int remaining_count = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, raid_id, raid_mode, raid_type, remaining_count, updated_items)

    int RaidId() const override { return raid_id; }
    // The enum is written with its namespace because the method of the same name hides it inside
    // this struct.
    Orvel::RaidType RaidType() const override { return static_cast<Orvel::RaidType>(raid_type); }
    Orvel::RaidMode RaidMode() const override { return static_cast<Orvel::RaidMode>(raid_mode); }
    int RemainingChallengeCount() const override { return remaining_count; }
    // The answer has no field for unlimited play, so whoever reads it through the interface sees a
    // limited count.
    bool IsUnlimitedChallengeable() const override { return false; }
};

struct GameEventChallengeCountPurchaseByCoinResponse : GameEventChallengeCountPurchaseResponse {
    // Only the coin purchase reports this; the item purchase answers with just the shared fields.
    int purchased_challenge_count_by_coin = 0;
    FIELDS_WITH_BASE(GameEventChallengeCountPurchaseResponse, purchased_challenge_count_by_coin)

    void OnAfterDeserialize() override;
};

struct GameEventChallengeCountPurchaseByCoinRequest : ApiRequest<GameEventChallengeCountPurchaseByCoinResponse> {
    static constexpr std::string_view Path = "/api/game_event/challenge_count/purchase_by_coin";
    int quantity = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(quantity, raid_id, raid_mode, raid_type)
};

struct GameEventChallengeCountPurchaseByItemResponse : GameEventChallengeCountPurchaseResponse {
    void OnAfterDeserialize() override;
};

struct GameEventChallengeCountPurchaseByItemRequest : ApiRequest<GameEventChallengeCountPurchaseByItemResponse> {
    static constexpr std::string_view Path = "/api/game_event/challenge_count/purchase_by_item";
    // The item spent is named by id and type together, while a coin purchase sends neither.
    int item_id = 0;
    int item_type = 0;
    int quantity = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(item_id, item_type, quantity, raid_id, raid_mode, raid_type)
};

} // namespace Orvel
