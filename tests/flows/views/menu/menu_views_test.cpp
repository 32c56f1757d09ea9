/*
 * Pictures the global menu in town, then what three of its buttons open, each once the screen is
 * still.
 */
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonGlobalMenu)
{
    game.StartInTown().UntilStill();
    Look(ViewNames::CommonGlobalMenu);

    for (const char* button : {"live", "member"}) {
        game.Tap(button).UntilStill();
        SavePicture(std::string("CommonGlobalMenu-") + button);
        // Undoes the tap, so the next button starts from the same menu.
        game.Back().UntilStill();
    }
    game.Tap("openButton").UntilStill();
    SavePicture("CommonGlobalMenu-news");
}

} // namespace
} // namespace Orvel
