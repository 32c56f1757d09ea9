#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonGlobalMenu)
{
    game.StartInTown();
    Look(ViewNames::CommonGlobalMenu);

    for (const char* button : {"live", "member"}) {
        game.Tap(button);
        SavePicture(std::string("CommonGlobalMenu-") + button);
        game.Back();
    }
    game.Tap("openButton");
    SavePicture("CommonGlobalMenu-news");
}

} // namespace
} // namespace Orvel
