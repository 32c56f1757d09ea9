#include "tests/support/every_view.h"

namespace Orvel {
namespace {

// The back key opens the preparation list rather than leaving, so the way back is the home in the global menu.
TEST_F(EveryView, TownMember)
{
    game.Open(ViewNames::TownMember).Advance(1);
    Look(ViewNames::TownMember);
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

} // namespace
} // namespace Orvel
