#pragma once

#include "base/enum.h"
#include "masterdata/cards/card_rarities.h"

namespace Orvel {

/// A unit that is not known has the type 0.
NAMED_ENUM(UnitType, strength = 1, agility, intelligence);

/// The first three share their numbers with the unit types whose main status they are.
NAMED_ENUM(UnitParameterType, strength = 1, agility, intelligence, vitality, max_hp, max_sp, attack, min_attack,
           max_attack, defense, physical_defense, spiritual_defense, penetration_defense, penetration_physical_defense,
           penetration_spiritual_defense, accuracy, evasion, critical, patience, absorption_hp_rate, reflection_rate,
           hp_recovery_rate, critical_damage_rate, physics_critical_damage_up_rate, spiritual_critical_damage_up_rate,
           state_resistance_rate, critical_damage_resistance_rate, reflection_resistance_rate);

/// How a bonus is applied and shown. An `add` of at most 1 counts as a `ratio`.
NAMED_ENUM(AddType, ratio = 1, by_level, add);

NAMED_ENUM(AllUnitDeckType, gvg = 1, encore_event);

/// The avatars of main units have none.
NAMED_ENUM(AvatarRarity, n = 1, r, sr, ssr, ur, lr, none = 99);

std::string ToName(UnitType type);
std::string ToDescription(UnitType type);

std::string ToName(UnitParameterType type);
std::string ToParameterBoxName(UnitParameterType type);
bool IsMainStatus(UnitParameterType type, int unitId);

/// Of a main unit or a sub unit; 0 for an id that is neither.
UnitType GetUnitType(int unitId);

AddType GetConvertedAddType(AddType type, float value);
float GetConvertedValue(AddType convertedType, float value);

/// The key of the text that `GetParameterText` fills in.
std::string GetAddTypeLocalization(AddType type, float value);
std::string GetParameterText(AddType type, float value);

/// The key of the text that `ToDisplayedValue` is shown in.
std::string ToParameterLocalizationKey(AddType type, float value);

/// A whole number: percent for a ratio and for any value of at most 1, else the value without its fraction.
int ToDisplayedValue(AddType type, float value);

std::string ToName(AllUnitDeckType type);

std::string ToName(AvatarRarity rarity);
bool IsLrUnitAvatar(AvatarRarity rarity);

/// Logs a rarity that belongs to no band, and answers 0.
TargetRarity ToRainbowFragmentRarity(AvatarRarity rarity);

} // namespace Orvel
