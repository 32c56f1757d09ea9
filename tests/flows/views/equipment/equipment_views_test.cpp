#include "common/arguments/equipment_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "engine/ui/graphics/hit_test.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "network/apis/shop/shop_records.h"
#include "tests/support/every_view.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/catalog_dialog_properties.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

/// Taps the centre's piece in that slot of the member screen.
void OpenWornPiece(GameDriver& game, std::string_view slot)
{
    game.StartInTown();
    game.Tap("footerButtons.member").Tap("Members").UntilView(ViewNames::TownMember);
    game.Tap(slot).UntilView(ViewNames::CommonEquipmentDialog);
}

/// A spare piece, as the inventory opens it.
Ref<CommonEquipmentDialogProperties> FromTheInventory(int playerEquipmentId)
{
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetPlayerEquipmentId(playerEquipmentId);
    arguments->SetViewName(std::string(ViewNames::TownInventory));
    return arguments;
}

/// With the inventory's close and sell buttons.
Ref<CommonEquipmentDialogProperties> ForSaleFromTheInventory(int playerEquipmentId)
{
    const auto arguments = FromTheInventory(playerEquipmentId);
    arguments->ButtonParameters = {
        {ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""},
        {ButtonType::Normal1, LocalizationText::Get("CommonEquipmentDialogLayer-SellButton"), ""}};
    return arguments;
}

// A worn piece of the centre, opened from her weapon slot, with the lock and the two extra buttons.
TEST_F(EveryView, CommonEquipmentDialog)
{
    OpenWornPiece(game, "weaponSlot");
    Look(ViewNames::CommonEquipmentDialog);
    Leave();
}

// A spare piece with an aura, from the inventory: no lock, and the sell button greyed.
TEST_F(EveryView, CommonEquipmentDialogFromTheInventory)
{
    game.StartInTown().Open(ViewNames::TownInventory);
    CheckPresented(ViewNames::CommonEquipmentDialog, ForSaleFromTheInventory(15));
}

// The customise page of a spare piece with four added statuses, at the rank that opens it.
TEST_F(EveryView, CommonEquipmentDialogCustomizePage)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 16; });
    game.StartInTown().Open(ViewNames::TownInventory);
    game.Open(ViewNames::CommonEquipmentDialog, FromTheInventory(21));
    game.Tap("Customise");
    // Each cost wears the picture of what it spends: gold for a customisation, coins for one that keeps locked lines.
    for (const auto& [cost, item] :
         {std::pair{"customizeButton.costIcon", ItemType::money}, {"specialCustomizeButton.costIcon", ItemType::coin}})
        EXPECT_EQ(game.Find<UITextureLoader>(cost)->CurrentCallPath(), ItemPicture(item)) << cost;
    Look(ViewNames::CommonEquipmentDialog);
    Leave();
}

// The centre's ring belongs to a set, three of whose pieces she wears.
TEST_F(EveryView, CommonEquipmentDialogOfASetPiece)
{
    OpenWornPiece(game, "ringSlot");
    Look(ViewNames::CommonEquipmentDialog);
    Leave();
}

// An exclusive piece, worn by the member it is made for.
TEST_F(EveryView, CommonEquipmentDialogOfAnExclusivePiece)
{
    game.StartInTown();
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetPlayerEquipmentId(7);
    arguments->SetViewName(std::string(ViewNames::TownMember));
    arguments->SetLockButtonEnable(true);
    arguments->SetDisableColorDisassembleButton(true);
    arguments->ButtonParameters = {{ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""}};
    CheckPresented(ViewNames::CommonEquipmentDialog, arguments);
}

// From the exclusive bonus of Aoi's microphone: her two avatars.
TEST_F(EveryView, CommonEquipmentTargetMemberDialog)
{
    const auto arguments = New<CommonEquipmentTargetMemberDialogProperties>();
    arguments->SetEquipmentId(21);
    CheckPresented(ViewNames::CommonEquipmentTargetMemberDialog, arguments);
}

// The piece for every strength-type centre: the icon and the comment of its type.
TEST_F(EveryView, CommonEquipmentTargetMemberDialogForAMainUnitType)
{
    const auto arguments = New<CommonEquipmentTargetMemberDialogProperties>();
    arguments->SetEquipmentId(24);
    CheckPresented(ViewNames::CommonEquipmentTargetMemberDialog, arguments);
}

// A set piece of the member catalogue, tapped in its set tab: its status from the tables, its additional one in all.
TEST_F(EveryView, CommonEquipmentMountDialog)
{
    game.StartInTown();
    const auto catalogue = New<TownMemberCatalogDialogProperties>();
    catalogue->SetShopCatalogType(ToInt(ShopCatalogType::equipment_set));
    game.Open(ViewNames::TownMemberCatalogDialog, catalogue);
    game.Tap("equipmentSetTab.gridScroll[0].prototypeIcon").UntilView(ViewNames::CommonEquipmentMountDialog);
    Look(ViewNames::CommonEquipmentMountDialog);
    Leave();
}

// The centre's grown microphone onto a spare one with an aura: only the grow level moves.
TEST_F(EveryView, CommonEquipmentInheritDialog)
{
    const auto arguments = New<CommonEquipmentInheritDialogProperties>();
    arguments->SetSourcePlayerEquipmentId(1);
    arguments->SetDestPlayerEquipmentId(15);
    arguments->SetEquipmentTargetUnitId(101);
    CheckPresented(ViewNames::CommonEquipmentInheritDialog, arguments);
}

// A plain set piece, whose evolution offers only the evolve button.
TEST_F(EveryView, CommonEquipmentDialogEvolution)
{
    const auto arguments = New<CommonEquipmentEvolutionDialogProperties>();
    arguments->SetSourcePlayerEquipmentId(14);
    arguments->SetDestinationEvolutionId(21);
    CheckPresented(ViewNames::CommonEquipmentDialogEvolution, arguments);
}

// Aoi's mic: her avatar, the three steps of its chain, charms for fragments.
TEST_F(EveryView, CommonEquipmentFragmentExchange)
{
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(21);
    CheckPresented(ViewNames::CommonEquipmentFragmentExchange, arguments);
}

// The spare Practice Headset, fresh: its fragments alone.
TEST_F(EveryView, CommonEquipmentDialogDismantle)
{
    const auto arguments = New<CommonEquipmentDismandtleDialogProperties>();
    arguments->SetPlayerEquipmentId(14);
    CheckPresented(ViewNames::CommonEquipmentDialogDismantle, arguments);
}

TEST_F(EveryView, CommonEquipmentAutoRemakeConfigDialog)
{
    CheckPresented(ViewNames::CommonEquipmentAutoRemakeConfigDialog);
}

// The spare mic with an ace aura, before a piece to join in is chosen. Its two columns' headings stand on one line,
// whatever each column holds below them.
TEST_F(EveryView, CommonEquipmentDialogUnion)
{
    const auto arguments = New<CommonEquipmentDialogUnionProperties>();
    arguments->SetDestinationPlayerEquipmentId(15);
    game.Open(ViewNames::CommonEquipmentDialogUnion, arguments).Advance(1);
    const Rect receives = ScreenRect(*game.Find("Receives")->GetRectTransform());
    const Rect joinsIn = ScreenRect(*game.Find("Joins in")->GetRectTransform());
    EXPECT_NEAR(receives.Max().y, joinsIn.Max().y, 1.0f);
    Look(ViewNames::CommonEquipmentDialogUnion);
    Leave();
}

// Its one candidate: the spare mic with a legend aura.
TEST_F(EveryView, CommonEquipmentDialogUnionSelect)
{
    game.StartInTown();
    const auto arguments = New<CommonEquipmentDialogUnionSelectProperties>();
    arguments->SetDestinationPlayerEquipmentId(15);
    game.Open(ViewNames::CommonEquipmentDialogUnionSelect, arguments);
    game.Tap("selector.gridScroll[0]");
    Look(ViewNames::CommonEquipmentDialogUnionSelect);
    Leave();
}

// The spare mic with an ace aura of 3 on its recycle page, with three spangles and a piece chosen automatically.
TEST_F(EveryView, CommonEquipmentDialogRecyclePage)
{
    game.StartInTown().Open(ViewNames::TownInventory);
    game.Open(ViewNames::CommonEquipmentDialog, ForSaleFromTheInventory(15));
    game.Tap("Recycle").Tap("autoAceSelectButton");
    Look(ViewNames::CommonEquipmentDialog);
    Leave();
}

// The materials for that mic, a spangle and a piece ticked, the piece's details shown.
TEST_F(EveryView, CommonEquipmentDialogRecycleSelect)
{
    game.StartInTown();
    const auto arguments = New<Equipment::CommonEquipmentDialogRecycleSelectProperties>();
    arguments->SetDestinationPlayerEquipmentId(15);
    arguments->SetSelectedItemIds({63});
    arguments->SetSelectedPlayerEquipmentIds({22});
    game.Open(ViewNames::CommonEquipmentDialogRecycleSelect, arguments);
    // A tap shows the details and takes the tick off; a second puts it back.
    game.Tap("selector.gridScroll[3]").Tap("selector.gridScroll[3]");
    Look(ViewNames::CommonEquipmentDialogRecycleSelect);
    Leave();
}

} // namespace
} // namespace Orvel
