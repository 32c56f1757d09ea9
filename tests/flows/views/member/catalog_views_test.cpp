#include "base/containers/collections.h"
#include "messages/wallet_messages.h"
#include "network/apis/shop/shop_records.h"
#include "tests/support/every_view.h"
#include "town/member/catalog_dialog_properties.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr int RehearsalSet = 1;

// A draw's catalogue of the Rehearsal set: the set tab, scrolled down to it below the Starlight set.
TEST_F(EveryView, TownMemberCatalogDialog)
{
    game.StartInTown();
    const auto& wallets = Record<ActiveWalletBar>();
    const auto catalogue = New<TownMemberCatalogDialogProperties>();
    catalogue->SetEquipmentSetId(RehearsalSet);
    catalogue->SetShopCatalogType(ToInt(ShopCatalogType::equipment_set));
    game.Open(ViewNames::TownMemberCatalogDialog, catalogue);
    Look(ViewNames::TownMemberCatalogDialog);
    ASSERT_FALSE(wallets.empty());
    EXPECT_FALSE(Last(wallets).IsActive) << "the wallet bar stays hidden over the catalogue";
    EXPECT_EQ(game.TextOf("equipmentSetTab.gridScroll[1].titleText"), "Rehearsal");
    EXPECT_TRUE(game.Shows("Rehearsal"));
    Leave();
}

// A shop's catalogue of personal pieces: the centre's strength piece first, then the three members by reading.
TEST_F(EveryView, TownMemberCatalogDialogOfPersonalPieces)
{
    game.StartInTown();
    const auto catalogue = New<TownMemberCatalogDialogProperties>();
    catalogue->SetShopCatalogType(ToInt(ShopCatalogType::equipment_exclusive));
    game.Open(ViewNames::TownMemberCatalogDialog, catalogue);
    Look(ViewNames::TownMemberCatalogDialog);
    EXPECT_EQ(game.TextOf("personalEquipmentTab.gridScroll[0].titleText"), "Your center (Strength)");
    EXPECT_EQ(game.TextOf("personalEquipmentTab.gridScroll[1].titleText"), "Aoi Kirisawa (Strength)");
    EXPECT_FALSE(game.FindOrNull("unitAgility")) << "no group's pieces are for agility alone";
    game.Tap("unitStrength");
    SavePicture("TownMemberCatalogDialogOfPersonalPieces-Strength");
    Leave();
}

} // namespace
} // namespace Orvel
