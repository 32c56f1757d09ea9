/*
 * Turns two battle enums into localized words by looking up a fixed text key for each value. Some
 * values share a key, so their words are the same.
 */
#include "masterdata/battle_texts.h"

#include "masterdata/localization_text.h"

namespace Orvel {

std::string ToText(EffectConditionType type)
{
    using enum EffectConditionType;
    // With no default case, a compiler can warn when a new enumerator is left out.
    switch (type) {
    case attack_critical:
    case damage_critical: return LocalizationText::Get("BattleLog-SucceedCritical");
    case attack_not_critical:
    case damage_not_critical: return LocalizationText::Get("BattleLog-FailedCritical");
    case attack_target_defeated: return LocalizationText::Get("BattleLog-SucceededInDefeating");
    case attack_target_not_defeated: return LocalizationText::Get("BattleLog-FailedInDefeating");
    case attack_parameter_more_than:
    case attack_parameter_less_than_or_equal:
    case attack_parameter_less_than:
    case target_parameter_more_than:
    case target_parameter_less_than_or_equal:
    // The words cannot tell which of the six comparisons was met.
    case target_parameter_less_than: return LocalizationText::Get("BattleLog-ParameterConditionSucceed");
    }
    // Reached by a number that names no enumerator, such as 0 or 13.
    return {};
}

std::string ToName(BattleUnitStateResistancePenetrationParameterType type)
{
    using enum BattleUnitStateResistancePenetrationParameterType;
    switch (type) {
    case debuff: return LocalizationText::Get("special_parameter_resistance_penetration_debuff");
    case down_effect: return LocalizationText::Get("special_parameter_resistance_penetration_down_effect");
    }
    return {};
}

} // namespace Orvel
