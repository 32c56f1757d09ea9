/*
 * Opens the inventory on its various tabs, and the dialogs that belong to it, and hands each to
 * the fixture to be looked at. Dialogs that need only arguments go straight to Check; those that
 * need a tap, a tick or a particular tab are opened step by step, looked at and left. The item,
 * card and equipment ids are those of the sample data, so a change there can alter what a test
 * shows. Where a test edits the server's documents or the client's entities, it does so before
 * opening the dialog that reads them.
 */
#include "common/arguments/box_dialog_properties.h"
#include "common/arguments/item_exchange_properties.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/avatar.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/guild/chat_entity.h"
#include "tests/support/every_view.h"
#include "town/inventory/inventory_properties.h"
#include "town/inventory/rainbow/use_fragment_info.h"
#include "town/inventory/remake.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

// Starts in town and opens the inventory on the given tab. The tab goes in through the arguments
// before the view opens, so no tab button is tapped. The fixture is passed in because this is a
// free function, and the tests hand it themselves.
void OpenInventory(EveryView& views, InventoryTabType tab)
{
    views.game.StartInTown();
    const auto arguments = New<TownInventoryProperties>();
    arguments->SetCurrentTabType(tab);
    views.game.Open(ViewNames::TownInventory, arguments);
}

// The back key opens the preparation list rather than leaving, so the way back is the home in the global menu.
TEST_F(EveryView, TownInventory)
{
    OpenInventory(*this, InventoryTabType::Equipment);
    Look(ViewNames::TownInventory);
    // The menu has to be open first, since the home button that Leave is given next belongs to it.
    game.Tap("menu");
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryItems)
{
    OpenInventory(*this, InventoryTabType::Item);
    Look(ViewNames::TownInventory);
    game.Tap("menu");
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryEquipmentFragments)
{
    // Only the tab differs from the equipment test; the way out through the menu is the same.
    OpenInventory(*this, InventoryTabType::EquipmentFragment);
    Look(ViewNames::TownInventory);
    game.Tap("menu");
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryAvatarRainbowFragments)
{
    OpenInventory(*this, InventoryTabType::AvatarRainbowFragment);
    Look(ViewNames::TownInventory);
    game.Tap("menu");
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryFilterDialog)
{
    OpenInventory(*this, InventoryTabType::Equipment);
    // The tap only asks for the dialog. Waiting for its view by name keeps Look from being called
    // while the inventory is still on top.
    game.Tap("equipmentFilterButton").UntilView(ViewNames::TownInventoryFilterDialog);
    Look(ViewNames::TownInventoryFilterDialog);
    Leave();
}

TEST_F(EveryView, TownInventoryFilterDialogItems)
{
    OpenInventory(*this, InventoryTabType::Item);
    // Both filter buttons lead to the same view, so the tab and the button tapped are what make
    // this the item filter.
    game.Tap("itemFilterButton").UntilView(ViewNames::TownInventoryFilterDialog);
    Look(ViewNames::TownInventoryFilterDialog);
    Leave();
}

TEST_F(EveryView, TownInventoryTreasureBoxDialog)
{
    const auto arguments = New<TownInventoryTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(39);
    Check(ViewNames::TownInventoryTreasureBoxDialog, arguments);
}

TEST_F(EveryView, TownInventoryUnlockTreasureBoxDialog)
{
    const auto arguments = New<TownInventoryUnlockTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(41);
    Check(ViewNames::TownInventoryUnlockTreasureBoxDialog, arguments);
}

// The five spare pieces that may be remade, in the lowest grades' order, and what they bring.
TEST_F(EveryView, TownInventoryRemakeDialog)
{
    // The inventory is opened without arguments, so it stands on its default tab, and the remake
    // button is tapped from there.
    game.StartInTown().Open(ViewNames::TownInventory);
    game.Tap("remakeButton").UntilView(ViewNames::TownInventoryRemakeDialog);
    Look(ViewNames::TownInventoryRemakeDialog);
    Leave();
}

// The grades to remake at once, none ticked on a new device.
TEST_F(EveryView, TownInventoryRemakeBundleMountDialog)
{
    game.StartInTown().Open(ViewNames::TownInventory);
    // Opened directly over the inventory, without going through the remake dialog.
    game.Open(ViewNames::TownInventoryRemakeBundleMountDialog);
    // As none is ticked to begin with, this leaves grade C as the only one ticked in the picture.
    game.Tap("cCheck");
    Look(ViewNames::TownInventoryRemakeBundleMountDialog);
    Leave();
}

// Two of them ticked, the first one's details shown.
TEST_F(EveryView, TownInventoryRemakeSelect)
{
    game.StartInTown();
    const auto arguments = New<Inventory::TownInventoryRemakeSelectProperties>();
    // These are the ids of the player's own pieces, not of equipment in the master data, and both
    // are ticked from the start.
    arguments->SetSelectedPlayerEquipmentIds({18, 20});
    game.Open(ViewNames::TownInventoryRemakeSelect, arguments);
    // The first cell is tapped twice on purpose. One tap would change its tick and leave a single
    // piece chosen; the second puts the tick back, so both 18 and 20 are still chosen while the
    // first one's details show.
    game.Tap("selector.gridScroll[0]").Tap("selector.gridScroll[0]");
    Look(ViewNames::TownInventoryRemakeSelect);
    Leave();
}

// Grades D and S ticked: what their spare pieces bring.
TEST_F(EveryView, TownInventorySellBundleDialog)
{
    game.StartInTown().Open(ViewNames::TownInventory);
    game.Tap("sellButton").UntilView(ViewNames::TownInventorySellBundleDialog);
    // Two grades are ticked so that the totals shown are the sum of more than one.
    game.Tap("dCheck").Tap("sCheck");
    Look(ViewNames::TownInventorySellBundleDialog);
    Leave();
}

// The hamper's three contents, Luna's memoria pieces chosen.
TEST_F(EveryView, TownInventorySetTreasureBoxDialog)
{
    game.StartInTown();
    const auto arguments = New<TownInventorySetTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(65);
    game.Open(ViewNames::TownInventorySetTreasureBoxDialog, arguments);
    // The choice is made by cell and not by id, so it depends on the order in which the box's
    // contents are listed.
    game.Tap("notIncludeAvatarGridScroll[0]");
    Look(ViewNames::TownInventorySetTreasureBoxDialog);
    Leave();
}

TEST_F(EveryView, TownInventoryLotteryBoxExDialog)
{
    const auto arguments = New<TownInventoryLotteryBoxExDialogProperties>();
    arguments->SetSelectItemId(33);
    Check(ViewNames::TownInventoryLotteryBoxExDialog, arguments);
}

// Two of the draws had: they go after the others, marked.
TEST_F(EveryView, TownInventoryLotteryBoxExDialogPartlyHad)
{
    game.StartInTown();
    // The stamps are marked as received in the client's own entity, with no server call, and
    // before the dialog opens, so that it finds draws 5 and 7 already had. The box is the same
    // one, 33, as in the test above, so the two pictures differ only by what is had.
    EntityRepository::Get<ChatStampEntity>()->ReceivedStampItem(5);
    EntityRepository::Get<ChatStampEntity>()->ReceivedStampItem(7);
    const auto arguments = New<TownInventoryLotteryBoxExDialogProperties>();
    arguments->SetSelectItemId(33);
    Check(ViewNames::TownInventoryLotteryBoxExDialog, arguments);
}

TEST_F(EveryView, TownInventoryExchangeItemDialog)
{
    const auto arguments = New<TownInventoryExchangeItemDialogProperties>();
    arguments->SetSelectItemId(42);
    Check(ViewNames::TownInventoryExchangeItemDialog, arguments);
}

TEST_F(EveryView, TownInventoryExchangeItemDialogPatterns)
{
    game.StartInTown();
    // This is the same view as in the test above, but given the fragment kind of properties, which
    // is what makes it show patterns.
    const auto arguments = New<TownInventoryExchangeFragmentDialogProperties>();
    arguments->SetSelectItemId(21);
    // The fragment is looked up under the same id as the selected item, 21, and the two must
    // agree. It comes from the player's entities, so the town is started first.
    arguments->Fragment = EntityRepository::Get<PlayerEquipmentFragmentEntity>()->Get(21);
    Check(ViewNames::TownInventoryExchangeItemDialog, arguments);
}

// A box of pieces for avatars that are all open: the warning shows.
TEST_F(EveryView, TownInventoryConfirmAvatarFragmentTreasureBoxDialog)
{
    game.StartInTown();
    const auto arguments = New<TownInventoryConfirmAvatarFragmentTreasureBoxProperties>();
    arguments->SetBoxItemId(56);
    arguments->SetQuantity(1);
    // The dialog is given the chosen row of the box's contents as well as the box itself, so row
    // 10 has to be one that belongs with box 56.
    arguments->SetSelectTreasureBox(Table<TreasureBoxSelectData>().FirstOrDefault(10));
    Check(ViewNames::TownInventoryConfirmAvatarFragmentTreasureBoxDialog, arguments);
}

TEST_F(EveryView, TownInventoryJewelSynthesizeDialog)
{
    // Opened by hand and not through Check, so that the icons can be read while the dialog stands.
    game.Open(ViewNames::TownInventoryJewelSynthesizeDialog);
    // The recipe's thread, gold and jewel wear the pictures that they wear among her items.
    for (const auto& [icon, item, id] : {std::tuple{"threadIcon", ItemType::consumable_item, 1},
                                         {"goldIcon", ItemType::money, 0},
                                         {"jewelIcon", ItemType::consumable_item, 23}})
        EXPECT_EQ(game.Find<UITextureLoader>(icon)->CurrentCallPath(), ItemPicture(item, id)) << icon;
    Look(ViewNames::TownInventoryJewelSynthesizeDialog);
    Leave();
}

// Threads and money for Jewelled Buttons.
TEST_F(EveryView, TownInventorySkillEnhancementDialog)
{
    const auto arguments = New<TownInventorySkillEnhancementDialogProperties>();
    arguments->SetSelectItemId(1);
    Check(ViewNames::TownInventorySkillEnhancementDialog, arguments);
}

TEST_F(EveryView, TownInventoryCenterMemoriaRainbowFragments)
{
    // The tabs for memoria pieces are left in the same way as the others, by the global menu's
    // home button.
    OpenInventory(*this, InventoryTabType::CenterMemoriaRainbowFragment);
    Look(ViewNames::TownInventory);
    game.Tap("menu");
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventorySubUnitMemoriaRainbowFragments)
{
    OpenInventory(*this, InventoryTabType::SubUnitMemoriaRainbowFragment);
    Look(ViewNames::TownInventory);
    game.Tap("menu");
    Leave("footerButtons.home");
}

// Sakura's second avatar: her own ten, ten of the SR kind and forty of any rarity make the sixty.
TEST_F(EveryView, TownInventoryUseRainbowFragmentDialog)
{
    game.StartInTown();
    const auto arguments = New<Inventory::TownInventoryUseRainbowFragmentDialogProperties>();
    // The card given must match the tab type set below it: an avatar here, and a memoria or a
    // sub-unit memoria in the next tests, each with its own setter.
    arguments->SetSubUnitAvatar(Table<SubUnitAvatarData>().FirstOrDefault(2032));
    arguments->SetTabType(Inventory::RainbowFragmentTabType::Avatar);
    // The flag is set by the test and not worked out from the pieces. It is true here because 10 +
    // 10 + 40 reaches the 60 needed.
    arguments->SetIsOpenable(true);
    Check(ViewNames::TownInventoryUseRainbowFragmentDialog, arguments);
}

TEST_F(EveryView, TownInventoryUseRainbowFragmentDialogMemoria)
{
    game.StartInTown();
    const auto arguments = New<Inventory::TownInventoryUseRainbowFragmentDialogProperties>();
    // A memoria goes in through its own setter, together with the Memoria tab.
    arguments->SetMemoria(Table<MemoriaData>().FirstOrDefault(3018));
    arguments->SetTabType(Inventory::RainbowFragmentTabType::Memoria);
    arguments->SetIsOpenable(true);
    Check(ViewNames::TownInventoryUseRainbowFragmentDialog, arguments);
}

// Mio's card is short: the shortage format and the count still missing.
TEST_F(EveryView, TownInventoryUseRainbowFragmentDialogShort)
{
    game.StartInTown();
    const auto arguments = New<Inventory::TownInventoryUseRainbowFragmentDialogProperties>();
    arguments->SetSubUnitMemoria(Table<SubUnitMemoriaData>().FirstOrDefault(4009));
    arguments->SetTabType(Inventory::RainbowFragmentTabType::SubUnitMemoria);
    // False because the pieces do not reach the number needed, which is what brings out the
    // shortage text.
    arguments->SetIsOpenable(false);
    Check(ViewNames::TownInventoryUseRainbowFragmentDialog, arguments);
}

TEST_F(EveryView, TownInventoryUseRainbowFragmentConfirmDialog)
{
    const auto arguments = New<Inventory::TownInventoryUseRainbowFragmentConfirmDialogProperties>();
    // The amounts are written out here, as the dialog only confirms what was chosen before it.
    // They must add up: 10 of the avatar's own, 10 of the SR kind and 40 of any rarity make the
    // required 60. The id is the same avatar, 2032, as in the dialog's test above.
    arguments->Info = Inventory::UseFragmentInfo{.Id = 2032,
                                                 .TabType = Inventory::RainbowFragmentTabType::Avatar,
                                                 .TargetTypeRarity = TargetRarity::avatar_sr,
                                                 .TargetTypeAll = TargetRarity::avatar_all,
                                                 .UseFragmentQuantity = 10,
                                                 .UseTargetTypeRarityFragmentQuantity = 10,
                                                 .UseTargetTypeAllFragmentQuantity = 40,
                                                 .RequiredQuantity = 60};
    Check(ViewNames::TownInventoryUseRainbowFragmentConfirmDialog, arguments);
}

TEST_F(EveryView, TownInventoryCenterMemoriaFilterDialogLayer)
{
    OpenInventory(*this, InventoryTabType::CenterMemoriaRainbowFragment);
    game.Tap("memoriaFilterButton").UntilView(ViewNames::TownInventoryCenterMemoriaFilterDialog);
    Look(ViewNames::TownInventoryCenterMemoriaFilterDialog);
    Leave();
}

TEST_F(EveryView, TownInventoryCenterMemoriaSortDialog)
{
    OpenInventory(*this, InventoryTabType::CenterMemoriaRainbowFragment);
    // The path names the button inside the sort control, as the control itself is a group and not
    // the thing to tap.
    game.Tap("memoriaSortButton.sortButton").UntilView(ViewNames::TownInventoryCenterMemoriaSortDialog);
    Look(ViewNames::TownInventoryCenterMemoriaSortDialog);
    Leave();
}

TEST_F(EveryView, TownInventorySubUnitMemoriaFilterDialog)
{
    OpenInventory(*this, InventoryTabType::SubUnitMemoriaRainbowFragment);
    // Each memoria tab has its own filter button and its own dialog, so the tab opened and the
    // view waited for must belong together.
    game.Tap("subUnitMemoriaFilterButton").UntilView(ViewNames::TownInventorySubUnitMemoriaFilterDialog);
    Look(ViewNames::TownInventorySubUnitMemoriaFilterDialog);
    Leave();
}

TEST_F(EveryView, TownInventorySubUnitMemoriaSortDialog)
{
    OpenInventory(*this, InventoryTabType::SubUnitMemoriaRainbowFragment);
    game.Tap("subUnitMemoriaSortButton.sortButton").UntilView(ViewNames::TownInventorySubUnitMemoriaSortDialog);
    Look(ViewNames::TownInventorySubUnitMemoriaSortDialog);
    Leave();
}

// The piece on offer, its price and the free changes left.
TEST_F(EveryView, TownInventoryDesignDialog)
{
    game.StartInTown().Open(ViewNames::TownInventory);
    game.Tap("designButton").UntilView(ViewNames::TownInventoryDesignDialog);
    Look(ViewNames::TownInventoryDesignDialog);
    Leave();
}

// The special pieces on offer, once the player's rank opens them, with one chosen.
TEST_F(EveryView, SpecialDesignTab)
{
    // The player's document is edited before the game starts, so that the rank and the points are
    // already there when the town is entered. With the sample's own rank the special pieces would
    // still be closed.
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 14;
        player["legend_point"] = 450;
    });
    game.StartInTown().Open(ViewNames::TownInventory);
    game.Tap("specialDesignButton").UntilView(ViewNames::TownInventoryDesignDialog);
    // The slider dialog is accepted at the amount it opens with, which is enough to have one piece
    // chosen. It has to be closed by its own button before the design dialog is looked at.
    game.Tap("gridScroll[0].changeAmountButton").Tap("sliderMiniDialog.okButton");
    Look(ViewNames::TownInventoryDesignDialog);
    Leave();
}

TEST_F(EveryView, TownInventoryDesignCoinRefreshDialog)
{
    CheckPresented(ViewNames::TownInventoryDesignCoinRefreshDialog);
}

// What the sample's 1,200 remake points make at most.
TEST_F(EveryView, TownInventoryBulkDesignDialog)
{
    CheckPresented(ViewNames::TownInventoryBulkDesignDialog);
}

// The two pieces that a bulk design made.
TEST_F(EveryView, TownInventoryBulkDesignResultDialog)
{
    game.StartInTown().Open(ViewNames::TownInventoryBulkDesignDialog);
    // The result is reached by really making the design, not by opening its view with made-up
    // arguments. The wait covers the time between the tap and the result's view, and the number of
    // pieces follows from the sample's points.
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventoryBulkDesignResultDialog);
    Look(ViewNames::TownInventoryBulkDesignResultDialog);
    Leave();
}

} // namespace
} // namespace Orvel
