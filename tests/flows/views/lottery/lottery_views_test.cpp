#include "tests/support/every_view.h"
#include "tests/support/expected_errors.h"
#include "town/lottery/gacha_coupon_properties.h"
#include "town/lottery/gacha_fragment_complete_properties.h"
#include "town/lottery/gacha_properties.h"
#include "town/lottery/top/sub_unit_memoria_lineup_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGachaTop)
{
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>()).Settle();
    Look(ViewNames::TownGachaTop);
    Leave();
}

TEST_F(EveryView, TownGachaFragmentCompleteDialog)
{
    const auto warning = New<Lottery::TownGachaFragmentCompleteDialogProperties>();
    warning->SetLineupId(3);
    warning->SetTargetItemType(ItemType::avatar_fragment);
    warning->SetEnableCheckBox(true);
    Check(ViewNames::TownGachaFragmentCompleteDialog, warning);
}

TEST_F(EveryView, TownGachaStepBonusDialogLayer)
{
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>()).Settle();
    game.Tap("sideMenu.scroll[1]").Settle();
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    game.Tap("stepBonusButton").Settle();
    Look(ViewNames::TownGachaStepBonusDialogLayer);
    Leave();
}

TEST_F(EveryView, TownGachaCouponDialog)
{
    const auto coupons = New<Lottery::TownGachaCouponDialogProperties>();
    // The discount coupon that the sample player holds two of, in use; the summer one has run out.
    coupons->SetDiscountCouponItemId(70);
    coupons->SetLuckyCouponItemId(71);
    coupons->SetUseCouponItemId(70);
    Check(ViewNames::TownGachaCouponDialog, coupons);
}

TEST_F(EveryView, TownGachaPointRewardDialog)
{
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>()).Settle();
    game.Tap("pointRewardButton").Settle();
    Look(ViewNames::TownGachaPointRewardDialog);
    Leave();
}

TEST_F(EveryView, TownGachaSubUnitMemoriaLineupDialog)
{
    const auto lineup = New<Lottery::TownGachaSubUnitMemoriaLineupDialogProperties>();
    lineup->SetSubUnitMemoriaIds({4009, 4001, 4002, 4010, 4011});
    lineup->SetPickupSubUnitMemoriaId(4009);
    lineup->SetGachaName("Memory Lane");
    Check(ViewNames::TownGachaSubUnitMemoriaLineupDialog, lineup);
}

TEST_F(EveryView, TownGachaHistoryDialog)
{
    Check(ViewNames::TownGachaHistoryDialog);
}

} // namespace
} // namespace Orvel
