/*
 * Opens the inventory, its tabs and its dialogs, and gives each a fixed time to settle before it
 * is looked at or tapped again. The usual path is to start in town, open the inventory, tap
 * through to a dialog, wait for its view, let a second pass and then look and leave. Dialogs that
 * need nothing but arguments are handed to Check instead. The ids used are those of the sample
 * data.
 */
#include "common/arguments/box_dialog_properties.h"
#include "common/arguments/item_exchange_properties.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/guild/chat_entity.h"
#include "tests/support/every_view.h"
#include "town/inventory/inventory_properties.h"
#include "town/inventory/remake.h"

namespace Orvel {
namespace {

// Starts in town, opens the inventory on the given tab and lets a second pass, so that callers may
// look or tap at once.
void OpenInventory(EveryView& views, InventoryTabType tab)
{
    views.game.StartInTown();
    const auto arguments = New<TownInventoryProperties>();
    arguments->SetCurrentTabType(tab);
    views.game.Open(ViewNames::TownInventory, arguments).Advance(1);
}

// The back key opens the preparation list rather than leaving, so the way back is the home in the global menu.
TEST_F(EveryView, TownInventory)
{
    OpenInventory(*this, InventoryTabType::Equipment);
    Look(ViewNames::TownInventory);
    // Half a second lets the menu come in before its home button is used to leave.
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryItems)
{
    OpenInventory(*this, InventoryTabType::Item);
    Look(ViewNames::TownInventory);
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryEquipmentFragments)
{
    OpenInventory(*this, InventoryTabType::EquipmentFragment);
    Look(ViewNames::TownInventory);
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryAvatarRainbowFragments)
{
    OpenInventory(*this, InventoryTabType::AvatarRainbowFragment);
    Look(ViewNames::TownInventory);
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventoryFilterDialog)
{
    OpenInventory(*this, InventoryTabType::Equipment);
    // UntilView ends when the dialog is the view on top, which can be before it has finished
    // opening; the further second is for that.
    game.Tap("equipmentFilterButton").UntilView(ViewNames::TownInventoryFilterDialog).Advance(1);
    Look(ViewNames::TownInventoryFilterDialog);
    Leave();
}

TEST_F(EveryView, TownInventoryFilterDialogItems)
{
    OpenInventory(*this, InventoryTabType::Item);
    // The same dialog view as for equipment, reached here from the item tab's own button.
    game.Tap("itemFilterButton").UntilView(ViewNames::TownInventoryFilterDialog).Advance(1);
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
    game.StartInTown().Open(ViewNames::TownInventory).Advance(1);
    // Each step waits for the one before: the inventory for a second, then the remake dialog by
    // name and for a second more.
    game.Tap("remakeButton").UntilView(ViewNames::TownInventoryRemakeDialog).Advance(1);
    Look(ViewNames::TownInventoryRemakeDialog);
    Leave();
}

// The grades to remake at once, none ticked on a new device.
TEST_F(EveryView, TownInventoryRemakeBundleMountDialog)
{
    game.StartInTown().Open(ViewNames::TownInventory).Advance(1);
    game.Open(ViewNames::TownInventoryRemakeBundleMountDialog).Advance(1);
    // Grade C becomes the only one ticked, and the short pause lets the tick show before the
    // picture.
    game.Tap("cCheck").Advance(0.3);
    Look(ViewNames::TownInventoryRemakeBundleMountDialog);
    Leave();
}

// Two of them ticked, the first one's details shown.
TEST_F(EveryView, TownInventoryRemakeSelect)
{
    game.StartInTown();
    const auto arguments = New<Inventory::TownInventoryRemakeSelectProperties>();
    arguments->SetSelectedPlayerEquipmentIds({18, 20});
    game.Open(ViewNames::TownInventoryRemakeSelect, arguments).Advance(1);
    // The two taps on the first cell cancel out as far as its tick goes, so both pieces stay
    // chosen and the first one's details are shown. The pause between them keeps them two separate
    // taps, and the longer one after lets the details come in.
    game.Tap("selector.gridScroll[0]").Advance(0.2).Tap("selector.gridScroll[0]").Advance(0.5);
    Look(ViewNames::TownInventoryRemakeSelect);
    Leave();
}

// Grades D and S ticked: what their spare pieces bring.
TEST_F(EveryView, TownInventorySellBundleDialog)
{
    game.StartInTown().Open(ViewNames::TownInventory).Advance(1);
    game.Tap("sellButton").UntilView(ViewNames::TownInventorySellBundleDialog).Advance(1);
    // Both ticks are in place before the pause, so the picture shows the totals for the two grades
    // together.
    game.Tap("dCheck").Advance(0.1).Tap("sCheck").Advance(0.3);
    Look(ViewNames::TownInventorySellBundleDialog);
    Leave();
}

// The hamper's three contents, Luna's memoria pieces chosen.
TEST_F(EveryView, TownInventorySetTreasureBoxDialog)
{
    game.StartInTown();
    const auto arguments = New<TownInventorySetTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(52);
    game.Open(ViewNames::TownInventorySetTreasureBoxDialog, arguments).Advance(1);
    // The first cell is chosen by its place in the grid, so the order of the box's contents
    // decides what is picked.
    game.Tap("notIncludeAvatarGridScroll[0]").Advance(0.3);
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
    // Marked in the client's entity after the town is entered and before the dialog opens, so that
    // the dialog finds draws 5 and 7 already had when it lists them.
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
    const auto arguments = New<TownInventoryExchangeFragmentDialogProperties>();
    arguments->SetSelectItemId(21);
    // The fragment must be the one with the selected item's id, 21. It is read from the player's
    // entities once the game has started.
    arguments->Fragment = EntityRepository::Get<PlayerEquipmentFragmentEntity>()->Get(21);
    Check(ViewNames::TownInventoryExchangeItemDialog, arguments);
}

TEST_F(EveryView, TownInventoryJewelSynthesizeDialog)
{
    Check(ViewNames::TownInventoryJewelSynthesizeDialog);
}

// Threads and money for Jewelled Buttons.
TEST_F(EveryView, TownInventorySkillEnhancementDialog)
{
    const auto arguments = New<TownInventorySkillEnhancementDialogProperties>();
    arguments->SetSelectItemId(1);
    Check(ViewNames::TownInventorySkillEnhancementDialog, arguments);
}

} // namespace
} // namespace Orvel
