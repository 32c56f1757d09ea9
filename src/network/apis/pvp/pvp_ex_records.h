/*
 * Holds the PvP-Ex records that the responses carry, several of them built on the arena records
 * shared with PvP, to which they add points, wins in a row and a group. Dates arrive as text and
 * gain a parsed twin in the hook. The battle's result type arrives as a plain number and is cast
 * when asked for, with no check of its range.
 */
#pragma once

#include "masterdata/produce/pvp.h"
#include "network/apis/pvp/pvp_records.h"

namespace Orvel {

// Has no flag for guild membership, so the inherited test applies: joined when the guild's name is
// not empty.
struct PvpExRankingPlayer : ArenaPlayerRecord {
    /// Wins in a row.
    int combo_count = 0;
    int point = 0;
    int pvp_ex_group_id = 0;
    FIELDS_WITH_BASE(ArenaPlayerRecord, combo_count, point, pvp_ex_group_id)
};

struct PvpExBattleHistory : ArenaHistoryRecord {
    // One number tells both the side and the outcome: attack_lose gives IsBattleAttack() true and
    // IsWin() false, and defense_win the reverse.
    int battle_result_type = 0;
    int change_point = 0;
    int history_id = 0;
    int pvp_ex_group_id = 0;
    FIELDS_WITH_BASE(ArenaHistoryRecord, battle_result_type, change_point, history_id, pvp_ex_group_id)

    PvpExBattleResultType BattleResultType() const { return static_cast<PvpExBattleResultType>(battle_result_type); }
    // The history id serves as the details id, which this record does not have.
    int BattleDetailsId() const override { return history_id; }
    bool IsBattleAttack() const override;
    bool IsWin() const override;
};

/// The term's challenges.
struct PvpExChallenge {
    /// The player has entered the current term.
    bool is_entry = false;
    std::string next_challenge_count_reset_at;
    int recovered_challenge_count = 0;
    int remaining_challenge_count = 0;
    FIELDS(is_entry, next_challenge_count_reset_at, recovered_challenge_count, remaining_challenge_count)

    DateTimeOffset NextChallengeCountResetAt;

    void OnAfterDeserialize();
};

/// The arena's line in the battle list.
struct PvpExOverview {
    Ref<PvpExChallenge> challenge;
    bool is_maintenance = false;
    bool is_opened_world = false;
    /// Empty once it is open.
    std::string open_at;
    int ranking = 0;
    FIELDS(challenge, is_maintenance, is_opened_world, open_at, ranking)

    DateTimeOffset OpenAt;

    void OnAfterDeserialize();
    // Depends on the parsed date unless open_at is empty, so call it after the hook.
    bool IsOpen() const;
};

/// The player's own standing.
struct PvpExPvpExPlayer : ArenaDeckRecord {
    int combo_count = 0;
    int point = 0;
    int pvp_ex_group_id = 0;
    int ranking = 0;
    FIELDS_WITH_BASE(ArenaDeckRecord, combo_count, point, pvp_ex_group_id, ranking)
};

/// A parameter that is raised for the term's favoured members.
struct PvpExAdvantageParameter {
    int advantage_parameter_value = 0;
    /// A `UnitParameterType`.
    int parameter_type = 0;
    FIELDS(advantage_parameter_value, parameter_type)
};

struct PvpExRankingPointBonusUnit {
    int bonus_point = 0;
    int sub_unit_avatar_id = 0;
    FIELDS(bonus_point, sub_unit_avatar_id)
};

struct PvpExTopPlayer {
    std::string player_id;
    int ranking = 0;
    int world_id = 0;
    FIELDS(player_id, ranking, world_id)
};

} // namespace Orvel
