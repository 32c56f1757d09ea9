/*
 * Pictures the guild raid's top after a fixed wait, then its history tab.
 */
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGuildRaid)
{
    game.Open(ViewNames::TownGuildRaid).Advance(2);
    Look(ViewNames::TownGuildRaid);
    game.Tap("historyTab").Advance(1);
    SavePicture("TownGuildRaidHistory");
    Leave();
}

} // namespace
} // namespace Orvel
