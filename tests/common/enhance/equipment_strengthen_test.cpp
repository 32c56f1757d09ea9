/*
 * Checks the cost of raising equipment by several levels at once, and the lookup of the two
 * materials it uses. The model adds up its cost from grow rows built here by hand, while the
 * lookup goes through master data tables that are swapped halfway through the test.
 */
#include "common/enhance/equipment_strengthen.h"
#include "core/objects/reboot_hook.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/tables/items/items.h"
#include "tests/support/engine_test.h"
#include "tests/support/master_data.h"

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
    // Level 0 to 2 takes rows 1 and 2. At a rate of 1.5 a row's stone is 7 * 1.5 = 10.5, cut to
    // 10, and its crystal 1.5, cut to 1.
    const auto rows = Levels({{1, 10, 7, 1}, {2, 10, 7, 1}, {3, 10, 7, 1}, {4, 10, 7, 1}});
    EquipmentMultiStrengthenModel model;
    model.Setup(0, 2, 10, rows, 1.5f, true);
    EXPECT_EQ(model.TotalNecessaryStone, 20) << "10 for each level, not 21 for both";
    EXPECT_EQ(model.TotalNecessaryMoney, 30);
    EXPECT_EQ(model.TotalNecessaryCrystal, 2);
    EXPECT_EQ(model.MultiExecutableCount, 2);
    EXPECT_EQ(model.ActualToGrowLevel, 2);

    // The target of 11 is cut to rank 3, so from level 1 rows 2 and 3 are paid: 7 + 7 = 14 stone.
    // Reusing the model also shows that no total carries over.
    model.Setup(1, 11, 3, rows, 1, true);
    EXPECT_EQ(model.ActualToGrowLevel, 3) << "the player's rank";
    EXPECT_EQ(model.MultiExecutableCount, 2);
    EXPECT_EQ(model.TotalNecessaryStone, 14);
}

TEST_F(EquipmentStrengthenTest, TheMaterialsAreLookedUpAgainAfterAReboot)
{
    LoadMasterData(
        "[ConsumableItem]\nId | EffectType\n1 | enhance_equipment\n2 | enhance_equipment\n3 | enhance_main_unit\n");
    ASSERT_TRUE(ConsumableItemHelper::CrystalItem());
    // The crystal is the second enhance_equipment row; row 3 has another effect type.
    EXPECT_EQ(ConsumableItemHelper::CrystalItem()->Id, 2);

    LoadMasterData("[ConsumableItem]\nId | EffectType\n7 | enhance_equipment\n8 | enhance_equipment\n");
    // The crystal was asked for before the swap, so a kept answer would still give 2 below, not 8.
    RebootHook::ForgetAll();
    ASSERT_TRUE(ConsumableItemHelper::StoneItem());
    EXPECT_EQ(ConsumableItemHelper::StoneItem()->Id, 7);
    EXPECT_EQ(ConsumableItemHelper::CrystalItem()->Id, 8);
}

} // namespace
} // namespace Orvel
