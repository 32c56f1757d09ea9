/*
 * Trades, sells and draws items from the inventory, mostly by the player's own path: a tab is
 * opened, the item's place in its list is looked up, and its cell is scrolled in and tapped. The
 * dialog's texts are then checked against the rate, and the request and the stock against the
 * count chosen. Stock that will grow is read before the tap and compared by its difference. The
 * start in town is part of the helpers that open a tab, so a test calls one of them once.
 */
#include "common/arguments/box_dialog_properties.h"
#include "common/arguments/item_exchange_properties.h"
#include "common/widgets/common_slider.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/models/consumable_item.h"
#include "tests/support/game_flow.h"
#include "town/inventory/boxes/lottery_box_ex_widgets.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_properties.h"
#include "view/view_director.h"

namespace Orvel::Inventory {
namespace {

// An id means something only together with its ItemType: AoisPatternId is an equipment fragment,
// the others here are consumable items. ToPossession therefore takes both.
constexpr int FabricOffcutsId = 42;
constexpr int SilkThreadId = 1;
constexpr int AoisPatternId = 21;
constexpr int SignatureCharmId = 28;
constexpr int SummerVoucherId = 35;

struct InventoryExchangeFlow : GameFlow {
    void OpenTab(InventoryTabType tab)
    {
        game.StartInTown();
        const auto arguments = New<TownInventoryProperties>();
        arguments->SetCurrentTabType(tab);
        game.Open(ViewNames::TownInventory, arguments);
    }

    /// Taps the cell that `index` shows, scrolled into sight first.
    void TapCell(int index)
    {
        ASSERT_GE(index, 0);
        // A cell can be found by name only once it is scrolled in, hence the wait before the tap.
        // The number in the name is the place in the list, not on the screen: gridScroll[7] is the
        // eighth item wherever the grid stands.
        game.Find<InfiniteGridScroll>("gridScroll")->ScrollToViewIndex(index);
        const std::string cell = fmt::format("gridScroll[{}]", index);
        game.Until([&] { return game.FindOrNull(cell) != nullptr; }, "the cell to scroll in")
            .Tap(cell)
            .UntilView(ViewNames::CommonItemDialog);
    }

    /// Opens the item's dialog from the items tab, and taps its sale button, which leads to `view`.
    void SellFromItemsTab(int itemId, std::string_view view)
    {
        OpenTab(InventoryTabType::Item);
        // Read from the list on screen after the tab has opened, so the place found is the one
        // that the grid draws.
        const auto& shown = FindComponent<InventoryListItem>()->DisplayModels();
        const auto item = std::ranges::find(shown, itemId, [](const auto& model) { return model->ItemData->Id; });
        TapCell(static_cast<int>(item - shown.begin()));
        game.Tap("secondaryButton").UntilView(view);
    }

    void SlideTo(int value) { game.Find<CommonSlider>("countSelectSlider")->SetSliderValue(value); }
    /// Slides all the way up, and answers the value there.
    int SliderMax()
    {
        // The slider cuts the value down to its own maximum and stays there. The next trade takes
        // that count unless SlideTo is called in between.
        const auto slider = game.Find<CommonSlider>("countSelectSlider");
        slider->SetSliderValue(100000);
        return slider->Value();
    }
};

TEST_F(InventoryExchangeFlow, AnItemIsTradedInPartByPartAtItsRate)
{
    SellFromItemsTab(FabricOffcutsId, ViewNames::TownInventoryExchangeItemDialog);

    EXPECT_EQ(game.TextOf("exchangeCountText"), "1");
    EXPECT_EQ(game.TextOf("gainCountText"), "5");
    EXPECT_EQ(SliderMax(), 100) << "250 held, and a trade takes 100 at most";
    // SliderMax left the slider at 100. Twelve offcuts at 5 threads each give 60.
    SlideTo(12);
    EXPECT_EQ(game.TextOf("gainCountText"), "60");

    const int64_t threads = ToPossession(ItemType::consumable_item, SilkThreadId);
    game.Tap("exchangeButton");
    EXPECT_EQ(server.LastBody("/api/item/dispose"), JsonValue::Parse(R"({"item_id":42,"quantity":12})"));
    // 250 - 12 = 238 are left, so the dialog stays open for another trade.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, FabricOffcutsId), 238);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, SilkThreadId), threads + 60);
    EXPECT_EQ(game.TextOf("exchangeCountText"), "1") << "the slider starts again";
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownInventoryExchangeItemDialog);
}

// The Summer Voucher sells for the 500 gold a copy that its sale dialog shows, as its redeem row has it; the sale
// takes the copies that the slider chose, and the dialog stays for the ones left.
TEST_F(InventoryExchangeFlow, AnItemSoldBringsTheGoldItsDialogShows)
{
    SellFromItemsTab(SummerVoucherId, ViewNames::CommonItemSellDialog);
    EXPECT_EQ(game.TextOf("moneyText"), "500");
    // This dialog's slider has another name, so SlideTo, which looks for countSelectSlider, does
    // not reach it.
    game.Find<CommonSlider>("slider")->SetSliderValue(3);
    EXPECT_EQ(game.TextOf("moneyText"), "1,500");

    const int64_t money = ToPossession(ItemType::money, 0);
    const int64_t held = ToPossession(ItemType::consumable_item, SummerVoucherId);
    game.Tap("dialog.primaryButton");
    EXPECT_EQ(server.LastBody("/api/item/dispose"), JsonValue::Parse(R"({"item_id":35,"quantity":3})"));
    EXPECT_EQ(ToPossession(ItemType::money, 0), money + 1500);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, SummerVoucherId), held - 3);
    EXPECT_EQ(game.TopView(), ViewNames::CommonItemSellDialog);
}

TEST_F(InventoryExchangeFlow, PatternsTradedToTheLastCloseTheDialogs)
{
    OpenTab(InventoryTabType::EquipmentFragment);
    // The models are built afresh here, not read from the widget; the place found is right as long
    // as the grid shows them in this same order.
    const auto shown = InventoryListEquipmentFragment::BuildModels();
    const auto aois =
        std::ranges::find(shown, AoisPatternId, [](const auto& model) { return model->Entity->equipment_fragment_id; });
    TapCell(static_cast<int>(aois - shown.begin()));
    game.Tap("secondaryButton").UntilView(ViewNames::TownInventoryExchangeItemDialog);

    // This also sets the count for the trade below, which sends all 8.
    EXPECT_EQ(SliderMax(), 8) << "all that is held";
    const int64_t charms = ToPossession(ItemType::consumable_item, SignatureCharmId);
    game.Tap("exchangeButton");
    // Patterns go to a path of their own, with other field names than /api/item/dispose takes.
    EXPECT_EQ(server.LastBody("/api/equipment/fragment/change"),
              JsonValue::Parse(R"({"change_quantity":8,"equipment_fragment_id":21})"));
    // One charm for each pattern: 8 traded bring 8.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, SignatureCharmId), charms + 8);
    EXPECT_EQ(ToPossession(ItemType::equipment_fragment, AoisPatternId), 0);
    // Neither the trade dialog nor the item dialog beneath it may stay, since the pattern they
    // were opened for is used up.
    game.UntilView(ViewNames::TownInventory);
}

TEST_F(InventoryExchangeFlow, ADialogEnteredWithNothingLeftClosesAtOnce)
{
    game.StartInTown();
    // The stock is emptied after the start and before the dialog opens, so the dialog meets an
    // item whose count is zero.
    EntityRepository::Get<ConsumableItemEntity>()->GetItem(FabricOffcutsId)->UpdatePossession(0);
    const auto arguments = New<TownInventoryExchangeItemDialogProperties>();
    arguments->SetSelectItemId(FabricOffcutsId);
    game.Open(ViewNames::TownInventoryExchangeItemDialog, arguments).UntilView(ViewNames::TownHome);
}

constexpr int StampCapsuleId = 33;

using InventoryLotteryBoxExFlow = GameFlow;

// Five capsules are opened as 3, 1 and 1: the first three leave one of four stamps missing, the
// fourth completes them, and the fifth gives medals.
TEST_F(InventoryLotteryBoxExFlow, EachBoxDrawsAMissingStampThenTheMedalsAndTheLastCloses)
{
    game.StartInTown();
    const auto arguments = New<TownInventoryProperties>();
    arguments->SetCurrentTabType(InventoryTabType::Item);
    game.Open(ViewNames::TownInventory, arguments);
    const auto& shown = FindComponent<InventoryListItem>()->DisplayModels();
    const auto capsule = std::ranges::find(shown, StampCapsuleId, [](const auto& item) { return item->ItemData->Id; });
    const int index = static_cast<int>(capsule - shown.begin());
    game.Find<InfiniteGridScroll>("gridScroll")->ScrollToViewIndex(index);
    const std::string cell = fmt::format("gridScroll[{}]", index);
    // The capsule's cell leads straight to its own dialog, where TapCell would wait for the common
    // item dialog.
    game.Until([&] { return game.FindOrNull(cell) != nullptr; }, "the cell to scroll in")
        .Tap(cell)
        .UntilView(ViewNames::TownInventoryLotteryBoxExDialog);
    EXPECT_EQ(game.TextOf("openCountText"), "5");
    EXPECT_TRUE(game.Shows("Draws one you don't have yet"));

    game.Find<CommonSlider>("slider")->SetSliderValue(3);
    game.Tap("uniqueDialog.primaryButton");
    // The inner quantity is the stock before the opening, 5; the outer one is how many to open, 3.
    EXPECT_EQ(server.LastBody("/api/item/open_lottery_ex_box"),
              JsonValue::Parse(R"({"current_item_info":{"id":33,"quantity":5,"type":111},"quantity":3})"));
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownInventoryLotteryBoxExDialog);
    EXPECT_EQ(game.TextOf("openCountText"), "2");
    // Build answers the groups in the order shown, and whether all the stamps are had.
    const auto [models, isCollected] = LotteryBoxExItemListModel::Build(StampCapsuleId);
    EXPECT_FALSE(isCollected);
    EXPECT_EQ(game.TextOf("gridScroll[0].title"), "Draws one you don't have yet") << "first while one is missing";
    ASSERT_EQ(models.front().Models.size(), 4u);
    EXPECT_FALSE(models.front().Models[0].HasItem) << "the missing one first";
    EXPECT_TRUE(models.front().Models[1].HasItem);
    // Places 1 to 3 hold the stamps already had; the first and the last of them are compared.
    EXPECT_LT(models.front().Models[1].Order, models.front().Models[3].Order) << "the had ones by their order";

    // One of the two left, so that a capsule remains to be opened with the set complete.
    game.Find<CommonSlider>("slider")->SetSliderValue(1);
    game.Tap("uniqueDialog.primaryButton").UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownInventoryLotteryBoxExDialog);
    EXPECT_TRUE(LotteryBoxExItemListModel::Build(StampCapsuleId).second);
    EXPECT_EQ(game.TextOf("gridScroll[0].title"), "Once you have them all") << "the medals move first";

    // With a single capsule left the count needs no setting. The complete set turns its prize into
    // 10 medals.
    const int64_t medals = ToPossession(ItemType::medal, 1);
    game.Tap("uniqueDialog.primaryButton").UntilView(ViewNames::CommonItemReceivedDialog).Back();
    EXPECT_EQ(ToPossession(ItemType::medal, 1), medals + 10);
    // The dialog was opened from the inventory list, so that is where its closing leads.
    game.UntilView(ViewNames::TownInventory);
}

} // namespace
} // namespace Orvel::Inventory
