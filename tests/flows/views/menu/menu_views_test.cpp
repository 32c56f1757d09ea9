#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonGlobalMenu)
{
    game.StartInTown();
    game.Settle().Advance(1);
    Look(ViewNames::CommonGlobalMenu);

    for (const char* button : {"live", "member"}) {
        game.Tap(button).Advance(1);
        SavePicture(std::string("CommonGlobalMenu-") + button);
        game.Back().Advance(0.5);
    }
    game.Tap("openButton").Advance(1);
    SavePicture("CommonGlobalMenu-news");
}

} // namespace
} // namespace Orvel
