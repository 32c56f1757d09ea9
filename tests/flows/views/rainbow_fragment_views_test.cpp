/*
 * Pictures the inventory's two rainbow fragment tabs, the dialogs that spend fragments, and the
 * filter and sort dialogs of both tabs. OpenInventory brings up the inventory on a given tab, and
 * the filter and sort cases go on from there by tapping the real buttons. The use and confirm
 * dialogs skip the inventory: their properties are filled by hand and go straight to Check.
 */
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/units/avatar.h"
#include "tests/support/every_view.h"
#include "town/inventory/inventory_properties.h"
#include "town/inventory/rainbow/use_fragment_info.h"

namespace Orvel {
namespace {

using namespace Inventory;

// A free function, so it takes the fixture to reach its game driver. The tab is set in the
// properties before Open, so the inventory comes up on it with no tab to tap; the second that
// follows lets the screen come in before anything is tapped or pictured.
void OpenInventory(EveryView& views, InventoryTabType tab)
{
    views.game.StartInTown();
    const auto arguments = New<TownInventoryProperties>();
    arguments->SetCurrentTabType(tab);
    views.game.Open(ViewNames::TownInventory, arguments).Advance(1);
}

TEST_F(EveryView, TownInventoryCenterMemoriaRainbowFragments)
{
    OpenInventory(*this, InventoryTabType::CenterMemoriaRainbowFragment);
    Look(ViewNames::TownInventory);
    // The way out leads through the menu: it is tapped open and given half a second to come in,
    // and only then is Leave pointed at the home button in the footer.
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

TEST_F(EveryView, TownInventorySubUnitMemoriaRainbowFragments)
{
    OpenInventory(*this, InventoryTabType::SubUnitMemoriaRainbowFragment);
    Look(ViewNames::TownInventory);
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

// Sakura's second avatar: her own ten, ten of the SR kind and forty of any rarity make the sixty.
TEST_F(EveryView, TownInventoryUseRainbowFragmentDialog)
{
    const auto arguments = New<TownInventoryUseRainbowFragmentDialogProperties>();
    // The same id, 2032, stands in the confirm dialog's case below, so both pictures are about one
    // avatar. Change them together.
    arguments->SetSubUnitAvatar(Table<SubUnitAvatarData>().FirstOrDefault(2032));
    // The tab type has to agree with the setter used above it: Avatar with SetSubUnitAvatar,
    // Memoria with SetMemoria, SubUnitMemoria with SetSubUnitMemoria.
    arguments->SetTabType(RainbowFragmentTabType::Avatar);
    arguments->SetIsOpenable(true);
    Check(ViewNames::TownInventoryUseRainbowFragmentDialog, arguments);
}

TEST_F(EveryView, TownInventoryUseRainbowFragmentDialogMemoria)
{
    const auto arguments = New<TownInventoryUseRainbowFragmentDialogProperties>();
    arguments->SetMemoria(Table<MemoriaData>().FirstOrDefault(3018));
    arguments->SetTabType(RainbowFragmentTabType::Memoria);
    arguments->SetIsOpenable(true);
    Check(ViewNames::TownInventoryUseRainbowFragmentDialog, arguments);
}

// Mio's card is short: the shortage format and the count still missing.
TEST_F(EveryView, TownInventoryUseRainbowFragmentDialogShort)
{
    const auto arguments = New<TownInventoryUseRainbowFragmentDialogProperties>();
    arguments->SetSubUnitMemoria(Table<SubUnitMemoriaData>().FirstOrDefault(4009));
    arguments->SetTabType(RainbowFragmentTabType::SubUnitMemoria);
    // The shortage is stated here by the test, as is the openable state in the two cases above.
    // The flag should stay in step with what the player holds for this card.
    arguments->SetIsOpenable(false);
    Check(ViewNames::TownInventoryUseRainbowFragmentDialog, arguments);
}

TEST_F(EveryView, TownInventoryUseRainbowFragmentConfirmDialog)
{
    const auto arguments = New<TownInventoryUseRainbowFragmentConfirmDialogProperties>();
    // The three quantities to spend must add up to the required one: 10 of the avatar's own, 10 by
    // rarity and 40 of the kind for all make 60. Raising one means lowering another. Designated
    // initializers must also keep the order in which the struct declares its fields.
    arguments->Info = UseFragmentInfo{.Id = 2032,
                                      .TabType = RainbowFragmentTabType::Avatar,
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
    // The tab opened above decides which button can be tapped: this one belongs to the center
    // memoria tab, and the sub unit tab has its own. UntilView waits for the dialog to be the view
    // in front, and the extra second lets it finish coming in before the picture.
    game.Tap("memoriaFilterButton").UntilView(ViewNames::TownInventoryCenterMemoriaFilterDialog).Advance(1);
    Look(ViewNames::TownInventoryCenterMemoriaFilterDialog);
    Leave();
}

TEST_F(EveryView, TownInventoryCenterMemoriaSortDialog)
{
    OpenInventory(*this, InventoryTabType::CenterMemoriaRainbowFragment);
    // The dotted path picks the sortButton inside memoriaSortButton, which tells it apart from the
    // button of the same name in the sub unit tab's control.
    game.Tap("memoriaSortButton.sortButton").UntilView(ViewNames::TownInventoryCenterMemoriaSortDialog).Advance(1);
    Look(ViewNames::TownInventoryCenterMemoriaSortDialog);
    Leave();
}

TEST_F(EveryView, TownInventorySubUnitMemoriaFilterDialog)
{
    OpenInventory(*this, InventoryTabType::SubUnitMemoriaRainbowFragment);
    game.Tap("subUnitMemoriaFilterButton").UntilView(ViewNames::TownInventorySubUnitMemoriaFilterDialog).Advance(1);
    Look(ViewNames::TownInventorySubUnitMemoriaFilterDialog);
    Leave();
}

TEST_F(EveryView, TownInventorySubUnitMemoriaSortDialog)
{
    OpenInventory(*this, InventoryTabType::SubUnitMemoriaRainbowFragment);
    game.Tap("subUnitMemoriaSortButton.sortButton")
        .UntilView(ViewNames::TownInventorySubUnitMemoriaSortDialog)
        .Advance(1);
    Look(ViewNames::TownInventorySubUnitMemoriaSortDialog);
    Leave();
}

} // namespace
} // namespace Orvel
