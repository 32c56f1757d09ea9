#pragma once

#include "base/json/fields.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

NAMED_ENUM(BattleResultType, win = 10, lose, escape = 50, force_end = 99);

NAMED_ENUM(BattleActionType, normal_attack = 1, use_skill = 11, dead_before_action, action_start = 20, action_end,
           not_actable, action_preparation, turn_start, escape = 99);

NAMED_ENUM(BattleActionEffectType, damage = 1, avoid, move_reserve_to_forward, use_skill, recover_hp, add_state,
           disappearance_state, recover_sp, resist_state, damage_reflect, absorb_hp, target_not_exists = 14,
           decrement_state_remaining_count, detach_state, invoke_state, revival, fatal_damage_protection,
           increment_state_remaining_count, queue_dead_unit_skill, use_dead_unit_skill, before_turn_before_action_skill,
           use_before_action_skill, not_actable_before_action_skill, end_turn_before_action_skill,
           fail_add_state_probability);

NAMED_ENUM(BattleUnitType, main_unit = 1, sub_unit, npc_unit);

/// Where a memoria skill comes from.
NAMED_ENUM(MemoriaSkillInfoType, memoria = 1, avatar_bonus, group_links);

/// A state that a unit carries into the battle.
struct BattleStateEntity {
    /// How many more actions it lasts.
    int effective_number = 0;
    bool is_infinite = false;
    int state_entity_id = 0;
    /// What the effect logs call it in `state_uuid`.
    int uuid = 0;
    FIELDS(effective_number, is_infinite, state_entity_id, uuid)
};

struct BattleSkillUnitBattleSkill {
    /// The skills of a sub-unit memoria that can fire with it.
    std::vector<int64_t> additional_skill_ids;
    int64_t battle_skill_id = 0;
    int skill_level = 0;
    int sp = 0;
    FIELDS(additional_skill_ids, battle_skill_id, skill_level, sp)
};

struct BattleEffectiveMemoriaSkill {
    int awakening_count = 0;
    int memoria_skill_id = 0;
    /// A `MemoriaSkillInfoType`.
    int type = 0;
    /// The memoria that grants it, where one does.
    int value = 0;
    FIELDS(awakening_count, memoria_skill_id, type, value)
};

struct BattleAvatarBonusMemoriaSkill {
    int current_bonus_num = 0;
    int max_bonus_num = 0;
    FIELDS(current_bonus_num, max_bonus_num)
};

/// A unit as it enters the battle.
struct BattleUnitInfo {
    /// Of a main unit, a sub unit or a computer opponent, as `unit_type` says.
    int avatar_id = 0;
    std::vector<Ref<BattleSkillUnitBattleSkill>> battle_skills;
    int breakthrough_count = 0;
    int costume_id = 0;
    std::vector<Ref<BattleEffectiveMemoriaSkill>> effective_memoria_skills;
    int hair_id = 0;
    /// With `sp_at_start`, it counts in encore events only. Elsewhere a unit starts full.
    int64_t hp_at_start = 0;
    bool is_main_unit = false;
    int64_t max_hp = 0;
    int max_sp = 0;
    /// A player id. Across worlds, "#" and the world id follow it.
    std::string owner_id;
    std::string owner_name;
    int sp_at_start = 0;
    std::vector<Ref<BattleStateEntity>> state_entities;
    int sub_unit_memoria_id = 0;
    int64_t total_battle_point = 0;
    int unit_id = 0;
    int unit_level = 0;
    /// A `BattleUnitType`.
    int unit_type = 0;
    /// What the logs call this unit.
    std::string uuid;
    FIELDS(avatar_id, battle_skills, breakthrough_count, costume_id, effective_memoria_skills, hair_id, hp_at_start,
           is_main_unit, max_hp, max_sp, owner_id, owner_name, sp_at_start, state_entities, sub_unit_memoria_id,
           total_battle_point, unit_id, unit_level, unit_type, uuid)

    /// The owner, which the client fills in for a battle across worlds.
    std::string PlayerId;
    int WorldId = 0;

    bool IsSameUser(std::string_view playerId, int worldId, bool isPvpEx) const;
    /// Logs an id that is no main unit's, and answers strength.
    UnitType GetCenterUnitType() const;
};

struct BattleUnitDeck {
    std::vector<Ref<BattleUnitInfo>> forward_units;
    /// They step forward as forward units fall.
    std::vector<Ref<BattleUnitInfo>> reserve_units;
    FIELDS(forward_units, reserve_units)
};

/// One effect of an action. `effect_type` decides which of the other fields mean anything.
struct BattleEffectLog {
    /// Of the affected unit; for a reflection, of the acting one.
    int64_t after_hp = 0;
    int after_sp = 0;
    int64_t before_hp = 0;
    int before_sp = 0;
    int64_t damage = 0;
    std::string dead_unit_uuid;
    /// An `EffectConditionType`.
    int effect_condition_type = 0;
    /// From the end of the opening.
    int effect_start_milliseconds = 0;
    /// A `BattleActionEffectType`.
    int effect_type = 0;
    bool is_additional_skill = false;
    bool is_critical = false;
    bool is_resistance = false;
    std::string move_unit_uuid;
    int64_t recovery_point = 0;
    int remaining_action_count = 0;
    int64_t skill_id = 0;
    int state_entity_id = 0;
    /// Serves where `state_entity_id` names no row.
    int state_id = 0;
    int state_uuid = 0;
    std::string unit_uuid;
    /// Where the effect reaches several units.
    std::vector<std::string> unit_uuids;
    FIELDS(after_hp, after_sp, before_hp, before_sp, damage, dead_unit_uuid, effect_condition_type,
           effect_start_milliseconds, effect_type, is_additional_skill, is_critical, is_resistance, move_unit_uuid,
           recovery_point, remaining_action_count, skill_id, state_entity_id, state_id, state_uuid, unit_uuid,
           unit_uuids)
};

struct BattleActionLog {
    /// A `BattleActionType`.
    int action_type = 0;
    std::vector<Ref<BattleEffectLog>> effect_logs;
    std::string unit_uuid;
    FIELDS(action_type, effect_logs, unit_uuid)
};

/// The unit whose health an effect's `before_hp` and `after_hp` tell: the affected one, or for a reflection the acting
/// one.
inline const std::string& HealthOwner(const BattleActionLog& action, const BattleEffectLog& effect)
{
    return effect.effect_type == static_cast<int>(BattleActionEffectType::damage_reflect) ? action.unit_uuid
                                                                                          : effect.unit_uuid;
}

struct BattleTurnLog {
    std::vector<Ref<BattleActionLog>> action_logs;
    /// From 1. Logs in a row may share it: a turn begins where it changes.
    int turn_number = 0;
    FIELDS(action_logs, turn_number)
};

/// A battle as the server fought it.
struct BattleBattleResult {
    Ref<BattleAvatarBonusMemoriaSkill> attack_deck_avatar_bonus_memoria_skill;
    int attack_player_rank = 0;
    Ref<BattleUnitDeck> attack_unit_deck;
    int battle_result_type = 0;
    Ref<BattleAvatarBonusMemoriaSkill> defense_deck_avatar_bonus_memoria_skill;
    int defense_player_rank = 0;
    Ref<BattleUnitDeck> defense_unit_deck;
    /// 0 for no limit.
    int escape_turn_count = 0;
    /// Without the opening.
    int total_battle_milliseconds = 0;
    std::vector<Ref<BattleTurnLog>> turn_logs;
    FIELDS(attack_deck_avatar_bonus_memoria_skill, attack_player_rank, attack_unit_deck, battle_result_type,
           defense_deck_avatar_bonus_memoria_skill, defense_player_rank, defense_unit_deck, escape_turn_count,
           total_battle_milliseconds, turn_logs)

    Orvel::BattleResultType BattleResultType() const
    {
        return static_cast<Orvel::BattleResultType>(battle_result_type);
    }
    bool IsWin() const { return BattleResultType() == BattleResultType::win; }

    /// 0 when the player's centre is not among the forward units of either side.
    int PlayerCenterAvatarId(bool isPvpEx) const;

private:
    mutable Ref<BattleUnitInfo> centerUnit;
};

/// How a battle is staged.
struct BattleBattleResource {
    static constexpr int NotMusicId = 0;

    int battle_music_id = 0;
    std::string deck_name;
    int opening_seconds = 0;
    FIELDS(battle_music_id, deck_name, opening_seconds)

    int64_t BattleStartMilliseconds() const { return int64_t{opening_seconds} * 1000; }
    /// Empty and 0 for a battle with no music of its own.
    std::string OverwriteSoundName() const;
    int StageResourceId() const;
};

/// Whatever can be replayed as a battle.
class IBattleResult {
public:
    virtual ~IBattleResult() = default;
    virtual Ref<BattleBattleResult> RealtimeBattleResult() const = 0;
    virtual Ref<BattleBattleResource> BattleResource() const = 0;
    /// On the replay's clock, which starts with the opening.
    virtual int64_t BattleEndMilliseconds() const
    {
        return RealtimeBattleResult()->total_battle_milliseconds + BattleResource()->BattleStartMilliseconds();
    }
    virtual Orvel::GameMode GameMode() const = 0;
};

bool IsBattleForEncoreEvent(const Ref<IBattleResult>& result);
bool IsBattleForPvpEx(const Ref<IBattleResult>& result);

} // namespace Orvel
