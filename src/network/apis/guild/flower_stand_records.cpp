#include "network/apis/guild/flower_stand_records.h"

#include "base/containers/collections.h"

namespace Orvel {

void FlowerStandEntity::OnAfterDeserialize()
{
    const auto stand = FlowerStand();
    Name = stand ? stand->Name : "";
    const auto reached = FlowerStandLevel();
    if (!reached)
        return;

    MaxLevel = MaxOf(FlowerStandLevels(), &FlowerStandLevelData::Level);
    ThumbnailPath = reached->ThumbnailPath();
    Level = is_locked ? 0 : reached->Level;
    IsMaxLevel = Level >= MaxLevel;

    const int nextExp = FlowerStandNextLevel()->RequiredTotalExp;
    SufficientExp = IsMaxLevel ? 0 : nextExp - exp;
    DifferenceExp = static_cast<float>(nextExp - reached->RequiredTotalExp);
    CurrentExp = IsMaxLevel ? reached->RequiredTotalExp : exp - reached->RequiredTotalExp;
}

Rows<FlowerStandLevelData> FlowerStandEntity::FlowerStandLevels() const
{
    return levels.Where(&FlowerStandLevelData::FlowerStandId, flower_stand_id);
}

Row<FlowerStandLevelData> FlowerStandEntity::FlowerStandLevel() const
{
    return LastOrDefault(FlowerStandLevels(), [&](const auto& row) { return row->RequiredTotalExp <= exp; });
}

Row<FlowerStandLevelData> FlowerStandEntity::FlowerStandNextLevel() const
{
    return IsMaxLevel ? FlowerStandLevel() : FindEquals(FlowerStandLevels(), &FlowerStandLevelData::Level, Level + 1);
}

} // namespace Orvel
