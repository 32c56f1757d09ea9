/*
 * Tells whether equipment from a lottery asks for a higher level than the player may wear yet.
 * Both questions boil the level table down to one lowest level and leave the comparison to
 * IsAboveRank. Gaps in the master data give false, so they do not hold up a draw with a question.
 */
#include "town/lottery/equipment_level_question.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/table.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/cards/constants.h"

#include <optional>

namespace Orvel::Lottery {

namespace {

/// The lowest level that the table gives the piece.
std::optional<int> LowestLevel(int equipmentId)
{
    // Looks through the whole table, so the order of the rows does not matter. Stays empty when no
    // row matches.
    std::optional<int> lowest;
    for (const EquipmentLevelData& level : Table<EquipmentLevelData>())
        if (level.EquipmentId == equipmentId && (!lowest || level.EquipmentLevel < *lowest))
            lowest = level.EquipmentLevel;
    return lowest;
}

/// The level of the piece's first row.
std::optional<int> FirstRowLevel(int equipmentId)
{
    // Takes the table's order as it stands and stops at the first match, unlike LowestLevel.
    const auto level = Table<EquipmentLevelData>().FirstWhere(
        [&](const EquipmentLevelData& row) { return row.EquipmentId == equipmentId; });
    return level ? std::optional(level->EquipmentLevel) : std::nullopt;
}

bool IsAboveRank(int requiredLevel, int playerRank)
{
    // The allowance itself is still within reach: if it were 5, a player of rank 20 could have
    // level 25, and 26 would be above.
    return playerRank + EquipmentConstants::UnderPlayerRankOffsetLevel < requiredLevel;
}

} // namespace

bool IsPickupEquipmentAboveRank(int pickupItemId, int playerRank)
{
    const auto box = Table<TreasureBoxSelectData>().FirstWhere(
        [&](const TreasureBoxSelectData& row) { return row.BoxItemId == pickupItemId; });
    // An item without a row here is no box to choose from, which is normal and not logged.
    if (!box)
        return false;
    const auto level = LowestLevel(box->ItemId);
    if (!level) {
        LogError("equipment.xlsx「装備レベル設定」 has no row for equipment_id: {}", box->ItemId);
        return false;
    }
    return IsAboveRank(*level, playerRank);
}

bool IsTopGradeEquipmentAboveRank(int playerRank)
{
    std::vector<int> topSets;
    for (const EquipmentSetData& set : Table<EquipmentSetData>())
        if (set.GradeType == EquipmentGradeType::ur_grade)
            topSets.push_back(set.Id);
    std::optional<int> lowest;
    // The minimum runs over all top-grade pieces, so the answer is true when even the easiest one
    // is out of reach. First levels of 40, 35 and 50 give 35; pieces without rows are passed over.
    for (const EquipmentData& equipment : Table<EquipmentData>()) {
        if (!Contains(topSets, equipment.EquipmentSetId))
            continue;
        const auto level = FirstRowLevel(equipment.Id);
        if (level && (!lowest || *level < *lowest))
            lowest = level;
    }
    if (!lowest) {
        LogError("equipment_set_and_aura.xlsx「装備セット」 has no ur_grade equipment");
        return false;
    }
    return IsAboveRank(*lowest, playerRank);
}

} // namespace Orvel::Lottery
