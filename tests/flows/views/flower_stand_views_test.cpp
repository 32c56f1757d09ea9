/*
 * Fetches the flower stand overview, opens the top, pictures the dialog that comes up first, then
 * closes it to look at the top beneath.
 */
#include "network/api_request_task.h"
#include "network/apis/guild/flower_stand.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownFlowerStandTop)
{
    game.StartInTown();
    QueueRequest(FlowerStandOverviewRequest());
    game.Settle();
    game.Open(ViewNames::TownFlowerStandTop).UntilView(ViewNames::CommonDialog).Advance(1);
    SavePicture("TownFlowerStandFirstDayOfJoin");
    game.Tap("backButton").Settle();
    Look(ViewNames::TownFlowerStandTop);
    Leave();
}

} // namespace
} // namespace Orvel
