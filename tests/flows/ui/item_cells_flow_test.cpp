/*
 * Builds a column of list cells and icons from inline markup over the running town, hands each
 * cell sample data and checks the words it then shows. The fixture starts the town first and hangs
 * the built tree under a resident layer, so the cells find the player's entities and get drawn.
 * The test fetches each cell by its type, sets it up, and ends with a picture for the cells that
 * have no expectation of their own.
 */
#include "common/widgets/items/item_cells.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/reward.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::EndsWith;
using testing::StartsWith;

// A reward step of 12000 points holding two rewards, each a fresh object of the same kind, so that
// the cell must draw equal rewards separately.
struct TwoRewards : IPointRewardCellModel {
    int Point() const override { return 12000; }
    bool IsClearOrGet() const override { return true; }
    std::vector<Ref<const IReward>> Rewards() const override { return {FeatureReward(), FeatureReward()}; }

    Ref<const IReward> FeatureReward() const override
    {
        const auto reward = New<RewardColumns>();
        reward->ItemType = ItemType::consumable_item;
        reward->ItemId = 10;
        reward->ItemQuantity = 2500;
        return reward;
    }
};

struct ItemCellsFlow : GameFlow {
    ItemCellsFlow()
    {
        game.StartInTown();
        root = Layouts::Build(Markup::Parse(R"(
            <Backdrop>
              <Column at="center" w="1200" gap="20" align="center">
                <CommonItemListCell/>
                <CommonStyleListCell/>
                <CommonStyleListSingle/>
                <CommonPointRewardCell/>
                <Row gap="40" align="center"><NameShort/><CommonItemIcon/><GlobalEquipmentCount/></Row>
              </Column>
            </Backdrop>)",
                                            "test.xml"),
                              "Cells");
        root->GetTransform()->SetParent(Layouts::Create("ResidentLayer")->GetTransform());
    }

    // Returns the component of that type found under the root. The result is dereferenced
    // unchecked, so the type must stand in the markup above.
    template <class T>
    T& Cell() const
    {
        return *root->GetComponentInChildren<T>();
    }

    Handle<EngineObject> root;
};

TEST_F(ItemCellsFlow, EachCellShowsWhatItIsGiven)
{
    auto& row = Cell<CommonItemListCell>();
    const auto rowText = [&] { return row.GetTransform()->Find("text")->GetComponent<Text>()->GetText(); };
    // A quantity is written with grouped thousands: 1200 ends the row's text as ×1,200.
    row.Setup({ItemType::consumable_item, 1, 1200});
    EXPECT_THAT(rowText(), EndsWith("×1,200"));
    // The picture is that of the player's own piece: the kind's id would find none, and log that.
    const auto piece = EntityRepository::Get<PlayerEquipmentEntity>()->Equipments().front();
    // The last argument is the level that leads the text: 7 gives "Lv.7 ".
    row.Setup(CommonItemListContent(piece->equipment_id, piece->player_equipment_id, 1, 7));
    EXPECT_THAT(rowText(), StartsWith("Lv.7 "));

    auto& step = Cell<CommonPointRewardCell>();
    step.Setup(TwoRewards(), PointRewardIconDisplayType::Clear, "Rank 1");
    EXPECT_TRUE(game.Step().Shows("Rank 1") && game.Shows("Cleared"));
    // The same cell is set up again, now without a title: its points take the title's place, 12000
    // as "12,000 pt", and the "Cleared" mark of the first setup must be gone.
    step.Setup(TwoRewards(), PointRewardIconDisplayType::Get);
    EXPECT_TRUE(game.Step().Shows("12,000 pt") && game.Shows("Received"));
    EXPECT_FALSE(game.Shows("Cleared"));
    // Two after two setups: thumbnails left over from the first would make four.
    EXPECT_EQ(step.GetComponentsInChildren<CommonPointRewardItemThumbnail>().size(), 2u);

    Cell<CommonStyleListCell>().Setup({1});
    {
        // The block keeps the expected error to this one call, so that the same message from a
        // later cell would not pass for it.
        const ExpectedErrors missing("9999");
        Cell<CommonStyleListCell>().Setup({9999});
    }
    CostumePlayerCostume costume;
    costume.costume_id = 3;
    Cell<CommonStyleListSingle>().Setup(costume);
    Cell<CommonItemIcon>().Setup(ItemType::consumable_item, 10);
    Cell<NameShort>().Setup("Aoi Kirisawa", "Daybreak", true);
    game.Settle();
    SavePicture("ItemCells");
}

} // namespace
} // namespace Orvel
