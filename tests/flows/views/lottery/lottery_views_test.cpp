#include "engine/ui/graphics/hit_test.h"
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
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>());
    Look(ViewNames::TownGachaTop);
    // The featured member's movie plays opaque, and the wash that keeps the page's name readable lies behind that
    // name only: neither the movie's middle nor the right of the panel is washed out.
    const Rect panel = ScreenRect(*game.Find("background")->GetRectTransform());
    const Handle<EngineObject> movie = game.Find("moviePlayer");
    EXPECT_TRUE(movie->IsActiveInHierarchy());
    for (const char* wash : {"wash", "washEdge"}) {
        const Rect shape = ScreenRect(*game.Find(wash)->GetRectTransform());
        EXPECT_FALSE(shape.Contains(ScreenRect(*movie->GetRectTransform()).Center())) << wash;
        EXPECT_FALSE(shape.Contains(panel.Center())) << wash;
        EXPECT_LE(shape.Max().x, panel.x + panel.width * 2 / 3) << wash;
    }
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
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>());
    game.Tap("sideMenu.scroll[1]");
    game.Tap("pickupSelectMemoria.closeButton");
    game.Tap("stepBonusButton");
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
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>());
    game.Tap("pointRewardButton");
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
