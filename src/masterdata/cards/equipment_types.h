#pragma once

#include "masterdata/table.h"

namespace Orvel {

enum class UnitParameterType : int32_t;
struct EquipmentTypeSettingData;
struct RemakeEquipmentSettingData;

/// The slot that a piece is worn in.
NAMED_ENUM(EquipmentType, weapon = 1, sub_weapon, ring, helmet, armor, belt);

/// Who may wear a piece. The first three share their numbers with `UnitType`.
NAMED_ENUM(EquipableUnitType, strength = 1, agility, intelligence, all);

/// What an added line of a piece raises. These share their numbers with `UnitParameterType`.
NAMED_ENUM(EquipmentAttributeType, strength = 1, agility, intelligence, vitality);

NAMED_ENUM(EquipmentGradeType, d_grade = 1, c_grade, b_grade, a_grade, s_grade, r_grade, sr_grade, ssr_grade, ur_grade,
           none = 99);

NAMED_ENUM(EquipmentSettingType, need_remake_point_for_special_design = 1, need_legend_point_for_special_design,
           need_money_for_union, need_legend_point_for_union, base_need_money_for_absorption,
           need_coin_for_make_equipment, status_star_count_rate, addition_status_star_count_rate);

NAMED_ENUM(RemakeEquipmentResultType, s_grade = 1, s_grade_star, s_grade_ace, s_grade_star_ace);

/// Each of these logs a value that is no slot, and answers 0 or nothing.

/// The parameter that a piece's basic status raises. Only a weapon has a minimum and a maximum.
UnitParameterType ToBasicParameterType(EquipmentType type, EquipableUnitType unitType, bool isMin);
UnitParameterType ToAceUnitParameterType(EquipmentType type, EquipableUnitType unitType);
UnitParameterType ToAceUnitParameterTypeOfSubWeapon(EquipableUnitType unitType);
UnitParameterType ToLegendUnitParameterType(EquipmentType type);

/// Weapons and sub-weapons are named after who wears them, the rest after their slot.
std::string ToCategoryName(EquipmentType type, EquipableUnitType unitType);
Row<EquipmentTypeSettingData> ToEquipmentTypeSetting(EquipmentType type);

std::string ToName(EquipmentAttributeType type);
bool IsMainStatus(EquipmentAttributeType type, int unitId);

std::string ToName(EquipmentGradeType type);

/// Logs a setting that has no row, and answers 0.
int ToValue(EquipmentSettingType type);

Row<RemakeEquipmentSettingData> Find(RemakeEquipmentResultType type);
int ToPrice(RemakeEquipmentResultType type);

} // namespace Orvel
