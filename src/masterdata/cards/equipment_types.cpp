/*
 * Turns an equipment slot, wearer, grade or setting into a unit parameter, a localized name or a
 * master table row. Switches over the slot end in one shared logger, so a value outside the enum
 * is reported and yields an empty result instead of stopping the caller. Table lookups follow the
 * same rule: a missing row is logged, then null or 0 is returned. The ace mapping builds on the
 * basic one and overrides it for two slots.
 */
#include "masterdata/cards/equipment_types.h"

#include "base/log.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/localization_text.h"

namespace Orvel {

namespace {

void LogUnknownSlot(EquipmentType type)
{
    LogError("Invalid EquipmentType {0}.", type);
}

/// The text under `formatKey` is itself the pattern of a key.
std::string TextOfPatternedKey(std::string_view formatKey, const std::string& memberName)
{
    // The member name goes into the text under `formatKey`, and the outcome is the key of a second
    // lookup. With a pattern such as "Slot{0}", `ring` would look up "Slotring", so renaming an
    // enum member also changes the key it needs.
    return LocalizationText::Get(LocalizationText::Format(formatKey, memberName));
}

} // namespace

// The wearer is unnamed because the slot alone decides. `isMin` matters only for a weapon; a ring
// gives `max_sp` either way.
UnitParameterType ToBasicParameterType(EquipmentType type, EquipableUnitType, bool isMin)
{
    using enum UnitParameterType;
    switch (type) {
    case EquipmentType::weapon: return isMin ? min_attack : max_attack;
    case EquipmentType::sub_weapon: return max_hp;
    case EquipmentType::ring: return max_sp;
    case EquipmentType::helmet: return physical_defense;
    case EquipmentType::armor: return defense;
    case EquipmentType::belt: return spiritual_defense;
    }
    // An enum can hold a number that has no name, such as 0 or 7 here, and the switch lets it fall
    // through to this point.
    LogUnknownSlot(type);
    return {};
}

UnitParameterType ToAceUnitParameterType(EquipmentType type, EquipableUnitType unitType)
{
    switch (type) {
    case EquipmentType::sub_weapon: return ToAceUnitParameterTypeOfSubWeapon(unitType);
    case EquipmentType::ring: return UnitParameterType::critical;
    // The other slots share the basic parameter. With `isMin` false a weapon gives `max_attack`,
    // and an undefined slot is logged by the basic mapping.
    default: return ToBasicParameterType(type, unitType, false);
    }
}

UnitParameterType ToAceUnitParameterTypeOfSubWeapon(EquipableUnitType unitType)
{
    switch (unitType) {
    case EquipableUnitType::strength:
    case EquipableUnitType::agility: return UnitParameterType::penetration_physical_defense;
    case EquipableUnitType::intelligence: return UnitParameterType::penetration_spiritual_defense;
    // `all` lands here too, since a penetration parameter depends on one specific wearer type.
    default: LogError("Invalid EquipableUnitType {0}", unitType); return {};
    }
}

UnitParameterType ToLegendUnitParameterType(EquipmentType type)
{
    using enum UnitParameterType;
    switch (type) {
    case EquipmentType::weapon: return attack;
    case EquipmentType::sub_weapon: return absorption_hp_rate;
    case EquipmentType::ring: return critical_damage_rate;
    case EquipmentType::helmet: return physical_defense;
    case EquipmentType::armor: return hp_recovery_rate;
    case EquipmentType::belt: return spiritual_defense;
    }
    LogUnknownSlot(type);
    return {};
}

std::string ToCategoryName(EquipmentType type, EquipableUnitType unitType)
{
    switch (type) {
    case EquipmentType::weapon: return TextOfPatternedKey("EquipmentTypeWeaponCategoryFormat", ToString(unitType));
    case EquipmentType::sub_weapon:
        return TextOfPatternedKey("EquipmentTypeSubWeaponCategoryFormat", ToString(unitType));
    case EquipmentType::ring:
    case EquipmentType::helmet:
    case EquipmentType::armor:
    case EquipmentType::belt: return TextOfPatternedKey("EquipmentTypeCategoryFormat", ToString(type));
    }
    LogUnknownSlot(type);
    return {};
}

Row<EquipmentTypeSettingData> ToEquipmentTypeSetting(EquipmentType type)
{
    const auto setting = Table<EquipmentTypeSettingData>().FirstWhere(&EquipmentTypeSettingData::EquipmentType, type);
    // The null row is still returned after logging, so callers must test it before use.
    if (!setting)
        LogError("{0} has no equipment_type ({1})", EquipmentTypeSettingData::TableName, type);
    return setting;
}

std::string ToName(EquipmentAttributeType type)
{
    // The cast relies on both enums sharing numbers, which holds only for defined members. Without
    // this test a 5 would turn into whatever parameter has that number.
    if (IsDefined(type))
        return Orvel::ToName(static_cast<UnitParameterType>(type));
    LogError("Invalid EquipmentAttributeType {0}.", type);
    return {};
}

bool IsMainStatus(EquipmentAttributeType type, int unitId)
{
    // An undefined attribute is simply not a main status: the test stops before the cast and,
    // unlike `ToName`, logs nothing.
    return IsDefined(type) && Orvel::IsMainStatus(static_cast<UnitParameterType>(type), unitId);
}

std::string ToName(EquipmentGradeType type)
{
    return TextOfPatternedKey("EquipmentGradeTypeFormat", ToString(type));
}

int ToValue(EquipmentSettingType type)
{
    // A row whose value is 0 and a missing row return the same number; only the log tells them
    // apart.
    if (const auto setting = Table<EquipmentSettingData>().FirstWhere(&EquipmentSettingData::SettingType, type))
        return setting->Value;
    LogError("equipment.xlsx「総合装備設定」 has no setting_type ({0})", type);
    return 0;
}

Row<RemakeEquipmentSettingData> Find(RemakeEquipmentResultType type)
{
    const auto setting =
        Table<RemakeEquipmentSettingData>().FirstWhere(&RemakeEquipmentSettingData::MakeResultType, type);
    if (!setting)
        LogError("equipment.xlsx「鋳造割合」 has no RemakeEquipmentResultType ({0})", type);
    return setting;
}

int ToPrice(RemakeEquipmentResultType type)
{
    // `Find` has already logged a missing row, so this only replaces null with 0. A price of 0 can
    // therefore mean that no row was found.
    const auto setting = Find(type);
    return setting ? setting->MakePrice : 0;
}

} // namespace Orvel
