/*
 * Checks when the limited bonus board may be closed and how often it asks the server for its grand
 * stage. Every test starts in town through SetUp and opens the board with OpenBoard, and
 * BonusRequests counts what the server has received so far.
 */
#include "engine/scene/time.h"
#include "tests/support/game_flow.h"
#include "town/limited_bonus/limited_bonus_properties.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class LimitedBonusFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    void OpenBoard(LimitedBonusTabType tab)
    {
        const auto arguments = New<LimitedBonusProperties>();
        arguments->SetTabType(tab);
        game.Open(ViewNames::TownLimitedBonus, arguments);
    }
    size_t BonusRequests() const { return server.Requests("/api/pvp_ex/bonus_unit").size(); }
};

TEST_F(LimitedBonusFlow, TheGrandStageIsAskedOnceAndTheBoardClosesOnlyAfterItsWait)
{
    OpenBoard(LimitedBonusTabType::Member);
    game.Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownLimitedBonus) << "closing waits a moment";
    EXPECT_TRUE(game.Shows("Aoi Kirisawa"));
    // The members' tab needs no request of its own; the first goes out when the grand stage is
    // opened.
    EXPECT_EQ(BonusRequests(), 0u);

    game.Tap("Grand stage");
    EXPECT_EQ(BonusRequests(), 1u);
    EXPECT_TRUE(game.Shows("Ranking points +300"));
    // Leaves the tab and comes back to it, which would send a second request if the answer were
    // not kept.
    game.Tap("Members").Tap("Grand stage");
    EXPECT_EQ(BonusRequests(), 1u) << "the answer is kept";

    // Longer than the 1.2 seconds that the guard further down takes as the wait.
    game.Advance(1.3).Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);

    // The back key clicks the same button, so it waits as long. Each settling runs the clock on, so only the first
    // gesture after opening comes inside the wait.
    const double pushed = Time::Now();
    OpenBoard(LimitedBonusTabType::Member);
    ASSERT_LT(Time::Now() - pushed, 1.2) << "the back key would come after the wait, and prove nothing";
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownLimitedBonus);
    game.Advance(1.3).Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(LimitedBonusFlow, TheMemoriaTabShowsTheRunningEvents)
{
    OpenBoard(LimitedBonusTabType::Member);
    game.Tap("Memoria");
    EXPECT_TRUE(game.Shows("Starfall Festival"));
}

} // namespace
} // namespace Orvel
