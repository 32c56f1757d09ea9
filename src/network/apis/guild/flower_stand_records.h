#pragma once

#include "masterdata/guild/flower_stand.h"

namespace Orvel {

/// One of the guild's flower stands.
struct FlowerStandEntity {
    int64_t exp = 0;
    int flower_stand_id = 0;
    /// The last offering raised its level.
    bool is_level_up = false;
    bool is_locked = false;
    FIELDS(exp, flower_stand_id, is_level_up, is_locked)

    std::string Name;
    /// Like the three amounts below it goes by the experience, even while the stand is locked.
    std::string ThumbnailPath;
    /// 0 while it is locked.
    int Level = 0;
    int MaxLevel = 0;
    bool IsMaxLevel = false;
    /// What the next level still needs.
    int64_t SufficientExp = 0;
    /// From this level to the next.
    float DifferenceExp = 0;
    /// Gathered within this level. At the top level, all that the level needs.
    int64_t CurrentExp = 0;

    void OnAfterDeserialize();

    Row<FlowerStandData> FlowerStand() const { return flowerStand.Lookup(flower_stand_id); }
    Rows<FlowerStandLevelData> FlowerStandLevels() const;
    /// The level that the experience has reached.
    Row<FlowerStandLevelData> FlowerStandLevel() const;
    /// At the top level, that level.
    Row<FlowerStandLevelData> FlowerStandNextLevel() const;

private:
    CachedRow<FlowerStandData> flowerStand;
    CachedRows<FlowerStandLevelData> levels;
};

} // namespace Orvel
