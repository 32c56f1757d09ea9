/*
 * Checks that a treasure box's contents come back in sections, those of the select table first and
 * then one section per lottery group.
 */
#include "base/containers/collections.h"
#include "tests/support/engine_test.h"
#include "tests/support/master_data.h"
#include "town/inventory/treasure_box_widgets.h"

namespace Orvel::Inventory {
namespace {

class TreasureBoxTest : public EngineTest {};

TEST_F(TreasureBoxTest, TheCertainContentsComeFirstThenEachGroupAsItFirstComes)
{
    // Group 3 is met before group 1, so sections follow the rows and not the group numbers; row 4
    // joins the section that row 1 opened. Row 2 belongs to box 9 and must not appear.
    LoadMasterData(R"([ConsumableItem]
Id | Name
1 | Hamper
2 | Thread
3 | Notes
4 | Shard

[TreasureBoxSelect]
Id | BoxItemId | ItemType | ItemId | Quantity
1 | 1 | consumable_item | 2 | 5

[TreasureBoxLottery]
Id | BoxItemId | GroupNumber | ItemType | ItemId | Quantity
1 | 1 | 3 | consumable_item | 3 | 10
2 | 9 | 1 | consumable_item | 3 | 10
3 | 1 | 1 | consumable_item | 4 | 1
4 | 1 | 3 | consumable_item | 4 | 2
)");
    const auto sections = UnlockTreasureBoxItemListModel::GetUnlockTreasureBoxItemList(1);
    ASSERT_EQ(sections.size(), 3u);
    // Possession carries the quantity from the table here, 5 for the Thread row.
    const auto contents = [](const UnlockTreasureBoxItemListModel& section) {
        return Select(section.Models, [](const auto& model) { return std::pair{model.Id, model.Possession}; });
    };
    EXPECT_EQ(contents(sections[0]), (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_EQ(contents(sections[1]), (std::vector<std::pair<int, int>>{{3, 10}, {4, 2}})) << "group 3";
    EXPECT_EQ(contents(sections[2]), (std::vector<std::pair<int, int>>{{4, 1}})) << "group 1";
    EXPECT_EQ(sections[0].Models[0].Name, "Thread");
}

} // namespace
} // namespace Orvel::Inventory
