/*
 * Works out the basic status of equipment and selects the rows that price its growth. A status is
 * found by going from the level row to its growth group, then to the stretch that holds the grow
 * level, and by interpolating within that stretch. A missing row ends as a status of 0.
 */
#include "masterdata/cards/equipment.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(EquipmentLevel);
MASTER_TABLE(EquipmentGrow);
MASTER_TABLE(Equipment);
MASTER_TABLE(EquipmentGrowResource);
MASTER_TABLE(EquipmentEvolution);
MASTER_TABLE(EquipmentEvolutionResource);
MASTER_TABLE(EquipmentTypeSetting);
MASTER_TABLE(EquipmentSetting);
MASTER_TABLE(EquipmentGradeSetting);
MASTER_TABLE(EquipmentCount);
MASTER_TABLE(RemakeEquipmentSetting);

std::string EquipmentData::CategoryName() const
{
    return ToCategoryName(EquipmentType, EquipableUnitType);
}

UnitParameterType EquipmentData::ToBasicStatusParameterType(bool isMin) const
{
    return ToBasicParameterType(EquipmentType, EquipableUnitType, isMin);
}

std::string EquipmentData::BasicStatusParameterName(bool isMin) const
{
    return ToName(ToBasicStatusParameterType(isMin));
}

int EquipmentData::GetMinStatus(int statusMax)
{
    // The fraction is dropped: a maximum of 101 gives 85.85, and so 85.
    return TruncateToInt(MinStatusMultiplier * static_cast<float>(statusMax));
}

Row<EquipmentLevelData> EquipmentData::GetEquipmentLevel(int equipmentLevelId)
{
    return Table<EquipmentLevelData>().FirstOrDefaultWithErrorLog(equipmentLevelId);
}

Rows<EquipmentGrowData> EquipmentData::GetEquipmentGrows(const EquipmentLevelData& equipmentLevel)
{
    auto grows = Table<EquipmentGrowData>().Where(&EquipmentGrowData::GrowGroupId, equipmentLevel.GrowGroupId);
    // An empty group is only logged; `GetEquipmentGrow` then finds no stretch in it and logs a
    // second error.
    if (grows.empty())
        LogError("{0} has no grow_group_Id ({1})", EquipmentGrowData::TableName, equipmentLevel.GrowGroupId);
    return grows;
}

Row<EquipmentGrowData> EquipmentData::GetEquipmentGrow(int growLevel, const EquipmentLevelData& equipmentLevel)
{
    for (const auto& grow : GetEquipmentGrows(equipmentLevel)) {
        // Where two stretches share an end level, the earlier row wins.
        if (grow->FromGrowLevel <= growLevel && growLevel <= grow->ToGrowLevel)
            return grow;
    }
    LogError("{0} has no growLevel ({1})", EquipmentGrowData::TableName, growLevel);
    return nullptr;
}

int EquipmentData::GetMaxStatus(int growLevel, int equipmentLevelId, bool hasStar)
{
    const auto level = GetEquipmentLevel(equipmentLevelId);
    // A missing level also leaves `grow` null, so the one test below covers both, and `level` can
    // be read after it.
    const auto grow = level ? GetEquipmentGrow(growLevel, *level) : nullptr;
    if (!grow)
        return 0;

    const int span = grow->ToGrowLevel - grow->FromGrowLevel;
    // A stretch of a single level has no length to divide by, so it takes its minimum share.
    const float position =
        span == 0 ? 0 : static_cast<float>(growLevel - grow->FromGrowLevel) / static_cast<float>(span);
    const float share = LerpUnclamped(grow->MinGrowPercentage, grow->MaxGrowPercentage, position);
    // With a stretch from 1 to 11, shares from 0 to 0.5 and grow level 6, the position is 0.5 and
    // the share 0.25. A status range from 100 to 300 then gives 150.
    float status =
        share * static_cast<float>(level->MaxStatus - level->MinStatus) + static_cast<float>(level->MinStatus);
    // The star rate is a percentage of the whole status, minimum included: 120 turns 150 into 180.
    // Rounding down waits until after it, so no fraction is lost early.
    if (hasStar)
        status = status * static_cast<float>(ToValue(EquipmentSettingType::status_star_count_rate)) * 0.01f;
    return FloorToInt(status);
}

int EquipmentData::GetEquipableUnitTypeSortOrder(UnitType mainUnitType) const
{
    // The two enums are compared by number, so their numbering must agree. An undefined main type
    // gives every piece 0, which leaves the order to other sort keys.
    const bool comesFirst = !IsDefined(mainUnitType) || ToInt(mainUnitType) == ToInt(EquipableUnitType);
    return comesFirst ? 0 : ToInt(EquipableUnitType);
}

bool EquipmentData::IsEquipable(UnitType unitType) const
{
    if (!IsDefined(EquipableUnitType)) {
        LogError("Unsupported UnitType [{0}]", unitType);
        return false;
    }
    return EquipableUnitType == EquipableUnitType::all || ToInt(EquipableUnitType) == ToInt(unitType);
}

int EquipmentGrowResourceHelper::ApplyEnhanceRate(int total, EquipmentType type)
{
    const auto setting = ToEquipmentTypeSetting(type);
    // Pass the sum, not each level's cost, since every call drops a fraction: at a rate of 1.5, 15
    // gives 22, but three calls with 5 give 7 each, 21 in all.
    return setting ? TruncateToInt(setting->EnhanceMaterialRate * static_cast<float>(total)) : 0;
}

std::pair<int, int> EquipmentGrowResourceHelper::SafeGrowLevel(int fromGrowLevel, int toGrowLevel, int maxGrowLevel)
{
    // Only the top is capped. From 12 to 15 with a maximum of 10 becomes 10 to 10, which still
    // selects the row of level 10.
    return {std::min(fromGrowLevel, maxGrowLevel), std::min(toGrowLevel, maxGrowLevel)};
}

Rows<EquipmentGrowResourceData> EquipmentGrowResourceHelper::SafeGrowResourceRange(int fromGrowLevel, int toGrowLevel,
                                                                                   int maxGrowLevel)
{
    const auto [from, to] = SafeGrowLevel(fromGrowLevel, toGrowLevel, maxGrowLevel);
    return GetGrowResourceRange(from, to);
}

Rows<EquipmentGrowResourceData> EquipmentGrowResourceHelper::GetGrowResourceRange(int fromGrowLevel, int toGrowLevel)
{
    // The row of the starting level is included, so a caller that wants only the levels still to
    // be reached must pass the one after the current. A start above the end selects nothing.
    return Table<EquipmentGrowResourceData>().Where(
        [&](const auto& row) { return fromGrowLevel <= row.GrowLevel && row.GrowLevel <= toGrowLevel; });
}

} // namespace Orvel
