/*
 * Starts in the town and checks the tutorial's review dialog there.
 */
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownTutorialReviewDialog)
{
    game.StartInTown();
    Check(ViewNames::TownTutorialReviewDialog);
}

} // namespace
} // namespace Orvel
