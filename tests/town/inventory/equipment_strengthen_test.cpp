/*
 * Checks the total cost of strengthening a piece by several levels at once, including the rounding
 * of each level's cost and the limit on the level reached.
 */
#include "masterdata/cards/equipment.h"
#include "tests/support/engine_test.h"
#include "town/inventory/equipment_strengthen.h"

namespace Orvel {
namespace {

Rows<EquipmentGrowResourceData> Levels(std::initializer_list<std::array<int, 4>> levels)
{
    Rows<EquipmentGrowResourceData> rows;
    for (const auto& [level, money, stone, crystal] : levels) {
        const auto row = New<EquipmentGrowResourceData>();
        row->GrowLevel = level;
        row->NecessaryMoney = money;
        row->NecessaryMaterialStone = stone;
        row->NecessaryMaterialCrystal = crystal;
        rows.push_back(row);
    }
    return rows;
}

class EquipmentStrengthenTest : public EngineTest {};

TEST_F(EquipmentStrengthenTest, EachLevelIsRoundedDownBeforeTheSumAndTheRankCapsTheRange)
{
    // At a rate of 1.5 a level costs 10.5 stone, rounded down to 10, and 1.5 crystal, rounded down
    // to 1. The money comes to exactly 15 a level, so rounding does not show there.
    const auto rows = Levels({{1, 10, 7, 1}, {2, 10, 7, 1}, {3, 10, 7, 1}, {4, 10, 7, 1}});
    EquipmentMultiStrengthenModel model;
    model.Setup(0, 2, 10, rows, 1.5f, true);
    EXPECT_EQ(model.TotalNecessaryStone, 20) << "10 for each level, not 21 for both";
    EXPECT_EQ(model.TotalNecessaryMoney, 30);
    EXPECT_EQ(model.TotalNecessaryCrystal, 2);
    EXPECT_EQ(model.MultiExecutableCount, 2);
    EXPECT_EQ(model.ActualToGrowLevel, 2);

    // Going from level 1 to 11 is cut to level 3, which leaves two levels at 7 stone each.
    model.Setup(1, 11, 3, rows, 1, true);
    EXPECT_EQ(model.ActualToGrowLevel, 3) << "the player's rank";
    EXPECT_EQ(model.MultiExecutableCount, 2);
    EXPECT_EQ(model.TotalNecessaryStone, 14);
}

} // namespace
} // namespace Orvel
