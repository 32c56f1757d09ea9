/*
 * Pictures the stage-up pass view as it opens and again after a tap on a banner in its side menu.
 */
#include "tests/support/every_view.h"
#include "town/stage_up_pass/stage_up_pass_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownStageUpPass)
{
    game.Open(ViewNames::TownStageUpPass);
    Look(ViewNames::TownStageUpPass);
    game.Tap("sideMenuScroll[1].banner");
    SavePicture("TownStageUpPassPaidGroup");
    Leave();
}

} // namespace
} // namespace Orvel
