#pragma once

#include "tests/support/game_flow.h"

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

    /// The list keeps the banner chosen last at its top: the first comes back into view by a drag.
    void TapFirstBanner()
    {
        game.Drag("sideMenu.scroll", {0, -900}).Settle();
        game.Tap("sideMenu.scroll[0]").Settle();
    }
};

} // namespace Orvel
