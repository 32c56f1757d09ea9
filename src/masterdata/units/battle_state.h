#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(BattleUnitStateCategoryType, buff = 1, debuff, special, trust);
NAMED_ENUM(BattleUnitStateSortCategoryType, none = 1, buff, condition_up, debuff, condition_down, special, trust);

NAMED_ENUM(BattleUnitStatePlayEffectType, none, attack_up, defense_up, hit_up, avoidance_up, attack_down, defense_down,
           hit_down, avoidance_down, stop, slip, seal, special_attack_up, special_defense_up, special_hit_up,
           special_avoidance_up, trust);

NAMED_ENUM(BattleUnitStateResistanceParameterType, attack_down = 1, defense_down, physical_defense_down,
           spiritual_defense_down, accuracy_down, evasion_down, fall_down, noise, discouragement, weakness, anxiety,
           envy, hunger, obsession, confusion, nervous, slump);

NAMED_ENUM(BattleUnitStateResistancePenetrationParameterType, debuff = 1, down_effect);

/// A section of the filter that picks members by the states their skills add.
NAMED_ENUM(FilterCategory, Buff = 1, ConditionUp, Special, Debuff, ConditionDown, SpecialPassive);

/// A state that a unit can be in during a battle.
struct BattleUnitStateData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_state/*battle_state.xlsx#状態";
    int Id = 0;
    std::string Name;
    BattleUnitStateCategoryType Category{};
    int ResourceId = 0;
    std::string Text;
    int DisplayGroupId = 0;
    int DisplayOrder = 0;
    BattleUnitStatePlayEffectType PlayEffectType{};
    FIELDS(Id, Name, Category, ResourceId, Text, DisplayGroupId, DisplayOrder, PlayEffectType)
};

/// One way of adding a state. Skills and traits name these, never the state itself.
struct BattleUnitStateEntityData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_state/*battle_state.xlsx#状態Entity";
    int Id = 0;
    int StateId = 0;
    std::string Text;
    std::string ResourceId;
    FIELDS(Id, StateId, Text, ResourceId)
};

/// States that are resisted and removed together.
struct BattleUnitResistanceStateGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_state/*battle_state.xlsx#状態異常耐性グループ";
    int Id = 0;
    BattleUnitStateSortCategoryType SortCategoryType{};
    FIELDS(Id, SortCategoryType)
};

/// Puts a state in a resistance group.
struct BattleUnitResistanceStateData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_state/*battle_state.xlsx#状態異常耐性";
    int Id = 0;
    int ResistanceStateGroupId = 0;
    int StateId = 0;
    FIELDS(Id, ResistanceStateGroupId, StateId)
};

/// The state that one of a unit's resistance percentages resists.
struct BattleUnitStateResistanceParameterData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_state/*battle_state_setting.xlsx#耐性パラメータ";
    int Id = 0;
    BattleUnitStateResistanceParameterType ResistanceParameterType{};
    int StateId = 0;
    FIELDS(Id, ResistanceParameterType, StateId)

    Row<BattleUnitStateData> BattleUnitState() const;

private:
    CachedRow<BattleUnitStateData> battleUnitState;
};

/// The resistance group that one of a unit's penetration percentages gets through.
struct BattleUnitStateResistancePenetrationParameterData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_state/*battle_state_setting.xlsx#耐性貫通パラメータ";
    int Id = 0;
    BattleUnitStateResistancePenetrationParameterType ResistancePenetrationParameterType{};
    int ResistanceStateGroupId = 0;
    FIELDS(Id, ResistancePenetrationParameterType, ResistanceStateGroupId)
};

/// An entry of the member filter.
struct BattleStateFilterSettingData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///battle_state/*battle_state_filter_setting.xlsx#フィルター設定";
    int Id = 0;
    std::string Name;
    /// Matched against the states that a unit's skills add.
    int StateId = 0;
    /// Matched against a sub unit's passive skills.
    int EffectTypeId = 0;
    Orvel::FilterCategory FilterCategory{};
    DateTime StartAt;
    FIELDS(Id, Name, StateId, EffectTypeId, FilterCategory, StartAt)

    bool IsValid() const;
};

} // namespace Orvel
