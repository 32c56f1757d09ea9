#include "tests/support/every_view.h"
#include "town/lottery/gacha_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGachaTop)
{
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>()).Settle().Advance(1);
    Look(ViewNames::TownGachaTop);
    Leave();
}

} // namespace
} // namespace Orvel
