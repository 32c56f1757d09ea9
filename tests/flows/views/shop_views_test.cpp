/*
 * Opens the special member shop on group 1 and pictures it, then taps over to the second tab and
 * saves that under its own name.
 */
#include "common/arguments/special_member_shop_properties.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownSpecialMemberShop)
{
    const auto shop = New<SpecialMemberShopProperties>();
    shop->SetSpecialMemberShopGroupId(1);
    game.Open(ViewNames::TownSpecialMemberShop, shop);
    Look(ViewNames::TownSpecialMemberShop);
    game.Tap("Aoi's Stage");
    SavePicture("TownSpecialMemberShopSecondTab");
    Leave();
}

} // namespace
} // namespace Orvel
