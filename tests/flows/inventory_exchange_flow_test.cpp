/*
 * Walks the town inventory's exchange of items and patterns from the list to the trade, checking
 * the labels, the request sent and the holdings afterwards. OpenTab has to come first, as TapCell
 * needs the grid on screen, and SliderMax and SlideTo need the exchange dialog that the secondary
 * button opens. Holdings are read through ToPossession on the client's side, while the server's
 * record of the last body shows what was asked of it.
 */
#include "common/widgets/common_slider.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/game_flow.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_properties.h"
#include "common/arguments/item_exchange_properties.h"
#include "network/entities/player/player_collections.h"
#include "network/models/consumable_item.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

using namespace Inventory;

constexpr int FabricOffcutsId = 42;
constexpr int SilkThreadId = 1;
constexpr int AoisPatternId = 21;
constexpr int SignatureCharmId = 28;

struct InventoryExchangeFlow : GameFlow {
    void OpenTab(InventoryTabType tab)
    {
        game.StartInTown();
        const auto arguments = New<TownInventoryProperties>();
        arguments->SetCurrentTabType(tab);
        game.Open(ViewNames::TownInventory, arguments).Advance(1);
    }

    /// Taps the cell that `index` shows, scrolled into sight first.
    void TapCell(int index)
    {
        // A failed ASSERT returns from this helper alone, and the test that called it runs on.
        ASSERT_GE(index, 0);
        game.Find<InfiniteGridScroll>("gridScroll")->ScrollToViewIndex(index);
        // The cell is named by the same index that was scrolled to, so 3 taps "gridScroll[3]".
        game.Advance(0.5).Tap(fmt::format("gridScroll[{}]", index)).UntilView(ViewNames::CommonItemDialog);
    }

    void SlideTo(int value) { game.Find<CommonSlider>("countSelectSlider")->SetSliderValue(value); }
    /// Slides all the way up, and answers the value there.
    int SliderMax()
    {
        const auto slider = game.Find<CommonSlider>("countSelectSlider");
        // Far above either maximum expected here, so the slider has to hold it to its own range,
        // and the value read back is that range's end: 100 or 8.
        slider->SetSliderValue(100000);
        return slider->Value();
    }
};

TEST_F(InventoryExchangeFlow, AnItemIsTradedInPartByPartAtItsRate)
{
    OpenTab(InventoryTabType::Item);
    const auto& shown = FindComponent<InventoryListItem>()->DisplayModels();
    // The place in the displayed models doubles as the cell's index, so the search has to run over
    // the list in the order the grid shows.
    const auto offcuts = std::ranges::find(shown, FabricOffcutsId, [](const auto& item) { return item->ItemData->Id; });
    TapCell(static_cast<int>(offcuts - shown.begin()));
    game.Tap("secondaryButton").UntilView(ViewNames::TownInventoryExchangeItemDialog).Advance(1);

    EXPECT_EQ(game.TextOf("exchangeCountText"), "1");
    EXPECT_EQ(game.TextOf("gainCountText"), "5");
    EXPECT_EQ(SliderMax(), 100) << "250 held, and a trade takes 100 at most";
    SlideTo(12);
    game.Advance(0.1);
    // Each offcut gives 5 threads, so 12 of them give 60.
    EXPECT_EQ(game.TextOf("gainCountText"), "60");

    // Read before the trade, so the later check is on the gain of 60 and not on what the player
    // started with.
    const int64_t threads = ToPossession(ItemType::consumable_item, SilkThreadId);
    game.Tap("exchangeButton").Advance(1);
    EXPECT_EQ(server.LastBody("/api/item/dispose"), JsonValue::Parse(R"({"item_id":42,"quantity":12})"));
    // 250 held less the 12 traded.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, FabricOffcutsId), 238);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, SilkThreadId), threads + 60);
    EXPECT_EQ(game.TextOf("exchangeCountText"), "1") << "the slider starts again";
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownInventoryExchangeItemDialog);
}

TEST_F(InventoryExchangeFlow, PatternsTradedToTheLastCloseTheDialogs)
{
    OpenTab(InventoryTabType::EquipmentFragment);
    const auto shown = InventoryListEquipmentFragment::BuildModels();
    const auto aois =
        std::ranges::find(shown, AoisPatternId, [](const auto& model) { return model->Entity->equipment_fragment_id; });
    TapCell(static_cast<int>(aois - shown.begin()));
    game.Tap("secondaryButton").UntilView(ViewNames::TownInventoryExchangeItemDialog).Advance(1);

    EXPECT_EQ(SliderMax(), 8) << "all that is held";
    // Patterns trade one for one: the 8 given up below bring 8 charms.
    const int64_t charms = ToPossession(ItemType::consumable_item, SignatureCharmId);
    game.Tap("exchangeButton");
    EXPECT_EQ(server.LastBody("/api/equipment/fragment/change"),
              JsonValue::Parse(R"({"change_quantity":8,"equipment_fragment_id":21})"));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, SignatureCharmId), charms + 8);
    EXPECT_EQ(ToPossession(ItemType::equipment_fragment, AoisPatternId), 0);
    // Nothing is tapped here: with no pattern left, the dialogs have to close by themselves.
    game.UntilView(ViewNames::TownInventory);
}

TEST_F(InventoryExchangeFlow, ADialogEnteredWithNothingLeftClosesAtOnce)
{
    game.StartInTown();
    // The holding is emptied in the client's repository once the game has started, and the dialog
    // is then opened straight over the town home, which is why the home is what its closing
    // uncovers.
    EntityRepository::Get<ConsumableItemEntity>()->GetItem(FabricOffcutsId)->UpdatePossession(0);
    const auto arguments = New<TownInventoryExchangeItemDialogProperties>();
    arguments->SetSelectItemId(FabricOffcutsId);
    game.Open(ViewNames::TownInventoryExchangeItemDialog, arguments).UntilView(ViewNames::TownHome);
}

} // namespace
} // namespace Orvel
