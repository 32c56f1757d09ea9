#include "common/arguments/member_detail_properties.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

/// Aoi in her first avatar, which takes part in an arcanum.
Ref<TownMemberSubUnitDetailProperties> Aoi()
{
    const auto arguments = New<TownMemberSubUnitDetailProperties>();
    arguments->SetSubUnitAvatarId(2011);
    arguments->SetIsUnlock(true);
    return arguments;
}

TEST_F(EveryView, TownMemberSubUnitDetail)
{
    Check(ViewNames::TownMemberSubUnitDetail, Aoi());
}

TEST_F(EveryView, TownMemberSubUnitDetailArcana)
{
    game.Open(ViewNames::TownMemberSubUnitDetail, Aoi());
    game.Tap("synchroTabButton");
    Look(ViewNames::TownMemberSubUnitDetail);
    Leave();
}

TEST_F(EveryView, TownMemberSubUnitDetailModel)
{
    game.Open(ViewNames::TownMemberSubUnitDetail, Aoi());
    game.Tap("zoomUpButton");
    Look(ViewNames::TownMemberSubUnitDetail);
    // The back key answers the 3D view's own button first, and then the screen's.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberSubUnitDetail) << "the back key leaves the 3D view first";
    Leave();
}

} // namespace
} // namespace Orvel
