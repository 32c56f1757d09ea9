#include "tests/support/every_view.h"

namespace Orvel {
namespace {

// The back key opens the preparation list rather than leaving, so the way back is the list's own.
TEST_F(EveryView, TownMember)
{
    game.Open(ViewNames::TownMember).Advance(1);
    Look(ViewNames::TownMember);
}

} // namespace
} // namespace Orvel
