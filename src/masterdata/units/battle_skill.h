/*
 * Describes the rows of the battle skill tables and how they link. A skill row holds what is the
 * same at every level, level rows refer to it by BattleSkillId, and effect rows refer to a level.
 * Main unit, sub unit and NPC rows tie a skill to its user by the skill's id. The main and sub
 * unit rows can follow that id to the skill and its first level and cache the result. Traits stand
 * apart: they belong to a unit type and lead to a state instead of a skill.
 */
#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

// Counting starts at 1, so a value-initialised CategoryType is 0 and matches no category.
NAMED_ENUM(BattleSkillCategoryType, attack = 1, buff, debuff, hp_recover);
NAMED_ENUM(AdditionalSkillActivateType, before = 1, after);

// Names without a number count on from the one before: add_state is 101, so
// add_state_effect_in_skill_to_used_unit is 102 and add_state_by_assigned_variable is 106, before
// the jump to 121. A name inserted inside such a run shifts those after it up to the next explicit
// number, so a new one belongs at the end of a run. `nothing` is 0, which is also the value of an
// EffectType that was not set.
NAMED_ENUM(BattleSkillEffectType, nothing, add_state = 101, add_state_effect_in_skill_to_used_unit,
           add_state_effect_in_skill_to_target_unit, detach_state_effect_in_skill_to_used_unit,
           detach_state_effect_in_skill_to_target_unit, add_state_by_assigned_variable,
           detach_all_state_by_resistance_state_group = 121, detach_state_by_resistance_state_group,
           normal_damage = 201, normal_damage_by_skill_level, normal_damage_by_target_unit_hp,
           normal_damage_by_variable, normal_damage_by_used_unit_hp, ignore_defense_damage = 211,
           ignore_defense_damage_by_variable = 214, recover_hp_by_used_unit_attack_with_criticality = 301,
           recover_hp_by_used_unit_attack_not_criticality, recover_hp_by_used_unit_parameter_with_criticality = 311,
           recover_hp_by_used_unit_parameter_not_criticality, recover_hp_by_variable_with_criticality = 321,
           recover_hp_by_variable_not_criticality, variable_assignment_by_used_unit_parameter = 901,
           variable_addition_by_used_unit_parameter, variable_subtraction_by_used_unit_parameter,
           variable_multiplication_by_used_unit_parameter, variable_division_by_used_unit_parameter,
           variable_assignment_by_used_unit_attack, variable_assignment_by_target_unit_parameter = 911,
           variable_addition_by_target_unit_parameter, variable_subtraction_by_target_unit_parameter,
           variable_multiplication_by_target_unit_parameter, variable_division_by_target_unit_parameter,
           variable_assignment_by_target_unit_attack, variable_assignment_by_used_unit_hp = 921,
           variable_assignment_by_target_unit_hp, variable_assignment_by_used_unit_sp,
           variable_assignment_by_target_unit_sp, variable_assignment_by_used_unit_hp_rate,
           variable_assignment_by_target_unit_hp_rate, variable_assignment_by_other_variable = 931,
           variable_addition_by_other_variable, variable_subtraction_by_other_variable,
           variable_multiplication_by_other_variable, variable_division_by_other_variable,
           variable_assignment_by_const = 941, variable_addition_by_const, variable_subtraction_by_const,
           variable_multiplication_by_const, variable_division_by_const, variable_assignment_by_last_reduced_hp = 951,
           variable_assignment_by_last_damage, variable_assignment_by_alive_unit_count_in_party = 961,
           variable_assignment_by_alive_unit_count_in_target_party,
           variable_assignment_by_sum_resistance_state_group_turn = 971,
           variable_assignment_by_kind_of_resistance_state_group, normal_and_ignore_defense_damage = 1001,
           use_previous_skill = 1101);

struct BattleSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*battle_skill.xlsx#バトルスキル";
    int64_t Id = 0;
    std::string Name;
    BattleSkillCategoryType CategoryType{};
    int ThumbnailId = 0;
    /// Chooses the line that is spoken when the skill is used.
    int VoiceConditionValue = 0;
    FIELDS(Id, Name, CategoryType, ThumbnailId, VoiceConditionValue)
};

/// One level of a skill. It is looked up by the skill's id, which finds that skill's first level.
struct BattleSkillLevelData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*battle_skill.xlsx#バトルスキルレベル";
    int64_t Id = 0;
    int64_t BattleSkillId = 0;
    int ToLevel = 0;
    int MaxSp = 0;
    /// The added skill levels that the next level requires.
    int MaxNeedAddedLevelCount = 0;
    std::string BaseSkillEffectText;
    FIELDS(Id, BattleSkillId, ToLevel, MaxSp, MaxNeedAddedLevelCount, BaseSkillEffectText)

    int64_t LookupId() const { return BattleSkillId; }
};

struct BattleSkillEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*battle_skill.xlsx#バトルスキル効果";
    int64_t Id = 0;
    // Refers to a level row's own Id, whereas the level table is looked up by BattleSkillId.
    // Passing this value to that lookup would search for a skill, not for the level.
    int64_t BattleSkillLevelId = 0;
    BattleSkillEffectType EffectType{};
    /// The id of a state entity, for the effects that add a state.
    int EffectTypeParam1 = 0;
    FIELDS(Id, BattleSkillLevelId, EffectType, EffectTypeParam1)
};

/// A skill that a memoria attaches to one of a sub unit's own.
struct AdditionalSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*additional_skill.xlsx#追加スキル";
    int64_t Id = 0;
    std::string Name;
    std::string Description;
    AdditionalSkillActivateType ActivateType{};
    /// Which of the sub unit's skills it attaches to, counted from 1.
    int TargetIndex = 0;
    int BattleSkillId = 0;
    FIELDS(Id, Name, Description, ActivateType, TargetIndex, BattleSkillId)
};

/// A centre skill, which the player's rank unlocks.
struct MainUnitSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*battle_skill.xlsx#メインユニットバトルスキル";
    int Id = 0;
    // The member has the same name as its type and hides it inside the struct, so the type needs
    // its namespace in front.
    Orvel::UnitType UnitType{};
    int OpenPlayerRank = 0;
    int DefaultDisplayOrder = 0;
    int64_t BattleSkillId = 0;
    FIELDS(Id, UnitType, OpenPlayerRank, DefaultDisplayOrder, BattleSkillId)

    Row<BattleSkillData> BattleSkill() const;
    // Level rows are looked up by skill id, so this is the skill's first level, whatever level the
    // player has reached.
    Row<BattleSkillLevelData> BattleSkillLevel() const;

private:
    // The const methods above fill these from BattleSkillId. They are not columns of the table, so
    // they stay out of FIELDS.
    CachedOrMissing<const BattleSkillData> battleSkill;
    CachedOrMissing<const BattleSkillLevelData> battleSkillLevel;
};

/// A skill of a sub-unit avatar, which a breakthrough unlocks.
struct SubUnitSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*battle_skill.xlsx#サブユニットスキル";
    int Id = 0;
    // Skills belong to the avatar, not to the sub unit, so two avatars of one sub unit can have
    // different skills.
    int SubUnitAvatarId = 0;
    int BreakthroughCount = 0;
    int64_t BattleSkillId = 0;
    FIELDS(Id, SubUnitAvatarId, BreakthroughCount, BattleSkillId)

    Row<BattleSkillData> BattleSkill() const;
    Row<BattleSkillLevelData> BattleSkillLevel() const;

private:
    CachedOrMissing<const BattleSkillData> battleSkill;
    CachedOrMissing<const BattleSkillLevelData> battleSkillLevel;
};

// Unlike the main and sub unit rows, this one has no methods that follow BattleSkillId, so the
// caller looks the skill up itself.
struct NpcUnitSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*battle_skill.xlsx#NPCユニットスキル";
    int Id = 0;
    int NpcId = 0;
    int ExecuteOrder = 0;
    int64_t BattleSkillId = 0;
    FIELDS(Id, NpcId, ExecuteOrder, BattleSkillId)
};

/// The trait that all main units of one type share.
struct MainUnitTypeSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*main_unit_type_skill.xlsx#特性スキル";
    int Id = 0;
    Orvel::UnitType UnitType{};
    std::string Name;
    std::string Text;
    FIELDS(Id, UnitType, Name, Text)
};

/// The state that a trait grants, whose icon stands for it.
struct MainUnitTypeSkillSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_skill/*main_unit_type_skill.xlsx#特性設定";
    // The row has no Id; the unit type is what tells the settings apart.
    Orvel::UnitType UnitType{};
    // Names a BattleUnitStateEntityData, not a state, so reaching the state takes a second step
    // through that row's StateId.
    int StateEntityId = 0;
    FIELDS(UnitType, StateEntityId)
};

} // namespace Orvel
