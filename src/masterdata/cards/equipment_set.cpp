/*
 * Reads per-slot bonuses from the equipment effect rows and resolves the target of an exclusive
 * effect into units and avatars. The slot readers share one helper that depends on the order of
 * its values. Sub units are found through the row's `TargetSubUnitId`, main units through a unit
 * type that the caller gives. Missing rows come back as null, 0, an empty name or a shorter list,
 * so callers must expect those.
 */
#include "masterdata/cards/equipment_set.h"

#include "base/log.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"

namespace Orvel {

MASTER_TABLE(EquipmentSet);
MASTER_TABLE(EquipmentSetEffect);
MASTER_TABLE(EquipmentAceAuraEffect);
MASTER_TABLE(EquipmentLegendAuraEffect);
MASTER_TABLE(EquipmentExclusiveEffect);
MASTER_TABLE(EquipmentIdToExchangeRateId);
MASTER_TABLE(EquipmentFragmentExchangeGroup);
MASTER_TABLE(EquipmentFragment);
MASTER_TABLE(EquipmentThumbnailDisplay);
MASTER_TABLE(EquipmentPersonalThumbnailDisplay);

namespace {

/// The values are in the order of `EquipmentType`.
template <class Value>
Value ValueOfSlot(EquipmentType type, const std::array<Value, 6>& values)
{
    // The index is the distance from `weapon`, so the six slots must be numbered without gaps. An
    // undefined type has to be turned away first, or it would read outside the array.
    if (IsDefined(type))
        return values[ToInt(type) - ToInt(EquipmentType::weapon)];
    LogError("Invalid EquipmentType {0}", type);
    return 0;
}

} // namespace

int EquipmentAceAuraEffectData::ToValue(EquipmentType type) const
{
    // All six have the same type, so a swapped pair would still compile and give one slot the
    // bonus of another. The order is weapon, sub weapon, ring, helmet, armor, belt.
    return ValueOfSlot<int>(type, {WeaponAdditional, SubWeaponAdditional, RingAdditional, HelmetAdditional,
                                   ArmorAdditional, BeltAdditional});
}

float EquipmentLegendAuraEffectData::ToValue(EquipmentType type) const
{
    return ValueOfSlot<float>(
        type, {WeaponRate, SubWeaponAdditionalRate, RingAdditionalRate, HelmetRate, ArmorAdditionalRate, BeltRate});
}

float EquipmentLegendAuraEffectData::ToValueInPercentage(EquipmentType type) const
{
    // A rate of 0.25 becomes 25. The result is not rounded, so display code must do that.
    return ToValue(type) * 100;
}

UnitType EquipmentExclusiveEffectData::GetTargetUnitType() const
{
    if (IsTargetMainUnit())
        return TargetMainUnitType;
    const auto subUnit = GetTargetSubUnitData();
    // A missing sub unit gives the zero value of `UnitType`, after `GetTargetSubUnitData` has
    // logged it.
    return subUnit ? subUnit->UnitType : UnitType{};
}

Row<SubUnitData> EquipmentExclusiveEffectData::GetTargetSubUnitData() const
{
    const auto subUnit = Table<SubUnitData>().FirstOrDefault(TargetSubUnitId);
    if (!subUnit)
        LogError("unit.xlsx「サブユニット」 has no Id ({0})", TargetSubUnitId);
    return subUnit;
}

Row<SubUnitAvatarData> EquipmentExclusiveEffectData::GetTargetSubUnitAvatarData() const
{
    // Several avatars can belong to one sub unit, and this takes the first. The id and the name
    // below both come through here, so they describe the same avatar.
    const auto avatar = Table<SubUnitAvatarData>().FirstWhere(&SubUnitAvatarData::WearableSubUnitId, TargetSubUnitId);
    if (!avatar)
        LogError("sub_unit.xlsx「サブユニットアバター」 has no wearable_main_unit_id ({0})", TargetSubUnitId);
    return avatar;
}

int EquipmentExclusiveEffectData::GetTargetSubAvatarId() const
{
    const auto avatar = GetTargetSubUnitAvatarData();
    // 0 stands for no avatar.
    return avatar ? avatar->Id : 0;
}

std::string EquipmentExclusiveEffectData::GetTargetSubUnitName() const
{
    const auto avatar = GetTargetSubUnitAvatarData();
    return avatar ? avatar->Name : "";
}

Rows<SubUnitAvatarData> EquipmentExclusiveEffectData::GetTargetSubUnitAvatars() const
{
    // Finding none is not logged here, unlike in the single lookup.
    return Table<SubUnitAvatarData>().Where(&SubUnitAvatarData::WearableSubUnitId, TargetSubUnitId);
}

// Walks from each main unit of the type to its character, its group row and that group's avatar.
// The type is the argument, not the row's own `TargetMainUnitType`. A unit that lacks any link is
// left out without a log.
Rows<MainUnitAvatarData> EquipmentExclusiveEffectData::GetTargetMainUnitAvatars(UnitType unitType,
                                                                                DateTimeOffset playerStartAt)
{
    Rows<MainUnitAvatarData> avatars;
    for (const auto& unit : Table<MainUnitData>().Where(&MainUnitData::UnitType, unitType)) {
        const auto character = unit->Character();
        // The player's start time goes into the test, so two players can get different lists.
        if (!character || !character->IsBrowse(playerStartAt))
            continue;
        // Only the first group row of a unit is used, so each unit adds at most one avatar.
        const auto group = Table<MainUnitGroupData>().FirstWhere(&MainUnitGroupData::MainUnitId, unit->Id);
        if (!group)
            continue;
        if (const auto avatar = Table<MainUnitAvatarData>().FirstOrDefault(group->MainUnitAvatarId))
            avatars.push_back(avatar);
    }
    return avatars;
}

Row<EquipmentFragmentExchangeGroupData> EquipmentFragmentData::ExchangeGroup() const
{
    using Group = EquipmentFragmentExchangeGroupData;
    // An unknown group is not logged, so the caller has to test the row.
    return exchangeGroup.Get([&] { return Table<Group>().FirstWhere(&Group::ExchangeGroupId, ExchangeGroupId); });
}

} // namespace Orvel
