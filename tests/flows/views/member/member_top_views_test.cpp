#include "tests/support/every_view.h"

namespace Orvel {
namespace {

// The back key opens the preparation list rather than leaving, so the way back is the home in the global menu.
TEST_F(EveryView, TownMember)
{
    game.Open(ViewNames::TownMember);
    Look(ViewNames::TownMember);
    game.Tap("menu");
    Leave("footerButtons.home");
}

} // namespace
} // namespace Orvel
