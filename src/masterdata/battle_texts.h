#pragma once

#include "masterdata/units/battle_state.h"

namespace Orvel {

/// What set off a conditional effect in a battle.
NAMED_ENUM(EffectConditionType, attack_critical = 1, attack_not_critical = 2, attack_target_defeated = 3,
           attack_target_not_defeated = 4, damage_critical = 5, damage_not_critical = 6, attack_parameter_more_than = 7,
           attack_parameter_less_than_or_equal = 8, attack_parameter_less_than = 9, target_parameter_more_than = 10,
           target_parameter_less_than_or_equal = 11, target_parameter_less_than = 12);

/// The words for it in the battle log.
std::string ToText(EffectConditionType type);

std::string ToName(BattleUnitStateResistancePenetrationParameterType type);

} // namespace Orvel
