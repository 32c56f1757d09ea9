/*
 * Checks what dismantling a piece of equipment pays back. Each test builds a piece at some
 * evolution level and growth, hands it to PaybackResourcesModel and compares the list of items and
 * the money, which the model keeps apart from each other.
 */
#include "common/enhance/equipment_strengthen.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/tables/items/items.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/equipment/equipment_dismantle.h"

namespace Orvel {
namespace {

using Equipment::ItemThumbnailData;
using Equipment::PaybackResourcesModel;

/// The sample's Practice Stand Mic (a weapon, rate 1.5) at one of its three levels 11, 12, 13.
Ref<EquipmentEquipment> Mic(int levelId, int growLevel)
{
    const auto piece = New<EquipmentEquipment>();
    piece->player_equipment_id = 1;
    piece->equipment_id = 1;
    piece->equipment_level_id = levelId;
    piece->grow_level = growLevel;
    return piece;
}

class Payback : public ApiTest {
protected:
    static int FragmentId()
    {
        // Looks the id up in the master data by the equipment that the fragment makes, so the
        // tests don't depend on its number.
        return Table<EquipmentFragmentData>().FirstWhere(&EquipmentFragmentData::DestinationEquipmentId, 1)->Id;
    }
};

TEST_F(Payback, AFreshPieceGivesBackItsFragmentsAlone)
{
    const PaybackResourcesModel payback(Mic(11, 0));
    EXPECT_EQ(payback.ToItemThumbnailDataList(),
              (std::vector<ItemThumbnailData>{{ItemType::equipment_fragment, FragmentId(), 10}}));
    EXPECT_FALSE(payback.HasMoney());
}

// Two evolutions took 2 and 4 buttons and 5,000 and 10,000 money; five levels of growth at the rate 1.5 took
// 1, 1, 1, 3, 3 thread, one crystal and 150 + 300 + 450 + 600 + 750 money, each level's cost cut down on its own.
TEST_F(Payback, EvolutionsAndGrowthComeBackGroupedWithTheirMoneyApart)
{
    const PaybackResourcesModel payback(Mic(13, 5));
    const int thread = ConsumableItemHelper::StoneItem()->Id;
    const int bead = ConsumableItemHelper::CrystalItem()->Id;
    // The costs of one item are added up into one entry: 2 + 4 = 6 buttons and 1 + 1 + 1 + 3 + 3 =
    // 9 thread. The fragments stay at 10, as for a fresh piece.
    EXPECT_EQ(payback.ToItemThumbnailDataList(), (std::vector<ItemThumbnailData>{
                                                     {ItemType::equipment_fragment, FragmentId(), 10},
                                                     {ItemType::consumable_item, 23, 6},
                                                     {ItemType::consumable_item, thread, 9},
                                                     {ItemType::consumable_item, bead, 1},
                                                 }));
    EXPECT_EQ(payback.Money, 15000 + 2250);
}

TEST_F(Payback, APieceWithoutFragmentsGivesBackNothing)
{
    // Set up before the model is built, so that it is in place when the error is raised. The piece
    // has grown by 3, yet neither items nor money come back for it.
    const ExpectedErrors errors("No equipment fragment.");
    const auto plain = Mic(251, 3);
    plain->equipment_id = 25;
    const PaybackResourcesModel payback(plain);
    EXPECT_TRUE(payback.ToItemThumbnailDataList().empty());
    EXPECT_EQ(payback.Money, 0);
}

} // namespace
} // namespace Orvel
