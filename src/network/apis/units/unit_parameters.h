/*
 * Holds the parameters that the server has worked out for a unit, as plain figures that default to
 * 0. They run from the base parameters, through the battle values derived from them, to the final
 * values, raise rates and percentages, with special effects and resistances apart. Nothing is
 * computed here: only the resistance types have methods, and those just select a field.
 */
#pragma once

#include "base/json/fields.h"

namespace Orvel {

// Declared with a fixed underlying type, so they can be passed by value without including the
// master data header. The full definitions must use int32_t as well, or they will not compile
// together.
enum class BattleUnitStateResistanceParameterType : int32_t;
enum class BattleUnitStateResistancePenetrationParameterType : int32_t;

struct UnitBaseParameter {
    int agility = 0;
    int intelligence = 0;
    int strength = 0;
    int vitality = 0;
    FIELDS(agility, intelligence, strength, vitality)
};

/// The battle values that follow from the base parameters alone.
struct UnitBaseBattleParameter {
    int accuracy = 0;
    int critical = 0;
    int evasion = 0;
    int max_attack = 0;
    int max_hp = 0;
    int min_attack = 0;
    int patience = 0;
    int physical_defense = 0;
    // Has no counterpart in BattleParameters, which in turn adds max_sp, defense and the
    // penetration values. The two sets therefore cannot be compared field by field; the other
    // sp_recovery is in UnitSpecialParameter.
    int sp_recovery = 0;
    int spiritual_defense = 0;
    FIELDS(accuracy, critical, evasion, max_attack, max_hp, min_attack, patience, physical_defense, sp_recovery,
           spiritual_defense)
};

/// One figure for each battle parameter.
template <class T>
struct BattleParameters {
    // T is int for final values and float for rates. Both derived types are empty and share this
    // one FIELDS list, so a field added here appears in both.
    T accuracy = 0;
    T critical = 0;
    T defense = 0;
    T evasion = 0;
    T max_attack = 0;
    T max_hp = 0;
    T max_sp = 0;
    T min_attack = 0;
    T patience = 0;
    T penetration_defense = 0;
    T penetration_physical_defense = 0;
    T penetration_spiritual_defense = 0;
    T physical_defense = 0;
    T spiritual_defense = 0;
    FIELDS(accuracy, critical, defense, evasion, max_attack, max_hp, max_sp, min_attack, patience, penetration_defense,
           penetration_physical_defense, penetration_spiritual_defense, physical_defense, spiritual_defense)
};

/// The final values, with every bonus counted.
struct UnitBattleParameter : BattleParameters<int> {};

/// How far the bonuses raise each value.
struct UnitBattleParameterUpRate : BattleParameters<float> {};

/// The parameters that are ratings, as percentages.
struct UnitBattleParameterPercentage {
    // Covers ten of the fourteen battle parameters: max_hp, max_sp, min_attack and max_attack are
    // amounts, not ratings, and have no percentage.
    float accuracy = 0;
    float critical = 0;
    float defense = 0;
    float evasion = 0;
    float patience = 0;
    float penetration_defense = 0;
    float penetration_physical_defense = 0;
    float penetration_spiritual_defense = 0;
    float physical_defense = 0;
    float spiritual_defense = 0;
    FIELDS(accuracy, critical, defense, evasion, patience, penetration_defense, penetration_physical_defense,
           penetration_spiritual_defense, physical_defense, spiritual_defense)
};

struct UnitStateResistancePenetrationPercentage {
    float debuff = 0;
    float down_effect = 0;
    FIELDS(debuff, down_effect)

    float GetValue(BattleUnitStateResistancePenetrationParameterType type) const;
};

// A new state needs a member, an entry in FIELDS and a case in GetValue. If the case is left out,
// the value is still read from the response but GetValue answers 0.
struct UnitStateResistancePercentage {
    float accuracy_down = 0;
    float anxiety = 0;
    float attack_down = 0;
    float confusion = 0;
    float defense_down = 0;
    float discouragement = 0;
    float envy = 0;
    float evasion_down = 0;
    float fall_down = 0;
    float hunger = 0;
    float nervous = 0;
    float noise = 0;
    float obsession = 0;
    float physical_defense_down = 0;
    float slump = 0;
    float spiritual_defense_down = 0;
    float weakness = 0;
    FIELDS(accuracy_down, anxiety, attack_down, confusion, defense_down, discouragement, envy, evasion_down, fall_down,
           hunger, nervous, noise, obsession, physical_defense_down, slump, spiritual_defense_down, weakness)

    float GetValue(BattleUnitStateResistanceParameterType type) const;
    /// Logs a state that cannot be resisted, and answers 0.
    float GetValue(int stateId) const;
};

struct UnitSpecialParameter {
    float absorption_hp_percentage = 0;
    float critical_damage_percentage = 0;
    float critical_damage_resistance_percentage = 0;
    float hp_recovery_percentage = 0;
    float reflection_percentage = 0;
    float reflection_resistance_percentage = 0;
    // A whole number among percentages, so it must not be scaled like its neighbours.
    int sp_recovery = 0;
    // Held by value, as is the next member, so GetValue can be called on them without a null
    // check.
    UnitStateResistancePenetrationPercentage state_resistance_penetration_percentage;
    UnitStateResistancePercentage state_resistance_percentage;
    FIELDS(absorption_hp_percentage, critical_damage_percentage, critical_damage_resistance_percentage,
           hp_recovery_percentage, reflection_percentage, reflection_resistance_percentage, sp_recovery,
           state_resistance_penetration_percentage, state_resistance_percentage)
};

} // namespace Orvel
