#pragma once

#include "network/api.h"
#include "network/apis/events/raid_info.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/battle_records.h"

namespace Orvel {

struct GameEventItemGainBonusRate {
    /// The rate is a fraction: 0.1 is 10 %.
    int item_id = 0;
    int item_type = 0;
    float rate = 0;
    FIELDS(item_id, item_type, rate)
};

/// A finished battle of any event, with what it earned.
struct GameEventBattleResult {
    int64_t after_exp = 0;
    Ref<BattleBattleResult> battle_log;
    Ref<BattleBattleResource> battle_resource;
    /// A `RaidBattleScore`.
    int battle_score = 0;
    /// Left out when the answer tells no start.
    std::optional<int64_t> before_exp;
    int clear_ranking_point = 0;
    /// It counts only with `has_clear_turn`.
    int clear_turn = 0;
    std::vector<Ref<ItemUpdatedItem>> drop_items;
    int gained_ranking_point = 0;
    bool has_clear_turn = false;
    bool is_first_clear_reward = false;
    std::vector<Ref<GameEventItemGainBonusRate>> item_gain_bonus_rates;
    std::vector<Ref<ItemUpdatedItem>> overall_point_rewards;
    /// These two are fractions.
    float point_memoria_bonus_rate = 0;
    float present_bonus_rate = 0;
    int score_ranking_point = 0;
    Ref<ItemUpdatedItem> score_reward;
    FIELDS(after_exp, battle_log, battle_resource, battle_score, before_exp, clear_ranking_point, clear_turn,
           drop_items, gained_ranking_point, has_clear_turn, is_first_clear_reward, item_gain_bonus_rates,
           overall_point_rewards, point_memoria_bonus_rate, present_bonus_rate, score_ranking_point, score_reward)

    /// What this battle itself paid.
    int64_t GainedExp() const { return after_exp - before_exp.value_or(0); }
};

class IGameEventBattleResponse {
public:
    virtual ~IGameEventBattleResponse() = default;

    virtual Ref<GameEventBattleResult> BattleResult() const = 0;
    virtual Ref<GameEventChallengeCount> ChallengeCount() const = 0;
};

/// The base of every answer to a battle that has just been fought in an event.
struct GameEventBattleResponse : ApiResponse, IBattleResult {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<GameEventBattleResult> battle_result;
    FIELDS(achieved_missions, battle_result)

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return battle_result->battle_log; }
    Ref<BattleBattleResource> BattleResource() const override { return battle_result->battle_resource; }
    Orvel::GameMode GameMode() const override { return GameMode::raid; }

protected:
    void ApplyRankExp() const;
};

/// A battle that has used up a challenge, as all but those of an encore event do.
struct GameEventChallengeBattleResponse : GameEventBattleResponse, IGameEventResponse, IGameEventBattleResponse {
    Ref<GameEventChallengeCount> challenge_count;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS_WITH_BASE(GameEventBattleResponse, challenge_count, raid_id, raid_mode, raid_type)

    int RaidId() const override { return raid_id; }
    Orvel::RaidType RaidType() const override { return static_cast<Orvel::RaidType>(raid_type); }
    Orvel::RaidMode RaidMode() const override { return static_cast<Orvel::RaidMode>(raid_mode); }
    int RemainingChallengeCount() const override { return challenge_count->remaining_count; }
    bool IsUnlimitedChallengeable() const override { return challenge_count->is_unlimited; }
    Ref<GameEventBattleResult> BattleResult() const override { return battle_result; }
    Ref<GameEventChallengeCount> ChallengeCount() const override { return challenge_count; }

protected:
    void ApplyChallengeCount() const;
};

/// A battle that may have moved the player in the rankings of a ranking event.
struct GameEventRankedBattleResponse : GameEventChallengeBattleResponse {
    Ref<GameEventRankingEventMyRanking> my_best_character_ranking;
    Ref<GameEventRankingEventMyRanking> my_overall_ranking;
    FIELDS_WITH_BASE(GameEventChallengeBattleResponse, my_best_character_ranking, my_overall_ranking)
};

} // namespace Orvel
