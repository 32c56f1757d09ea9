#pragma once

#include "tests/support/game_flow.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

/// The lottery top, opened from the footer over the sample's eight groups of lotteries.
class LotteryTopFlow : public GameFlow {
public:
    void OpenFromTheFooter()
    {
        game.StartInTown();
        game.Tap("gacha").Settle();
        ASSERT_EQ(game.TopView(), "TownGachaTop");
    }

    /// The top is unloaded under other screens and comes back when they close.
    void UnloadUnderOtherScreens()
    {
        const int depth = static_cast<int>(ViewDirector::Current().Views().size());
        for (int times = 0; times < 3; ++times)
            game.Open(ViewNames::TemplateView);
        ASSERT_FALSE(ViewDirector::Current().Views()[depth - 1]->AreLayersLoaded());
        ViewDirector::Current().PopToDepth(depth);
        game.UntilView("TownGachaTop").Settle();
    }

    /// The list keeps the banner chosen last at its top: the first comes back into view by a drag.
    void TapFirstBanner()
    {
        game.Drag("sideMenu.scroll", {0, -900}).Settle();
        game.Tap("sideMenu.scroll[0]").Settle();
    }
};

} // namespace Orvel
