#include "tests/support/arena.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownPvpTop)
{
    PrepareArenas(*this);
    game.Open(ViewNames::TownPvpTop);
    Look(ViewNames::TownPvpTop);
    // Registering the unit starts the wait before the next, shown whole over the dimmed button.
    game.Tap("syncButton");
    // The wait counts down by the wall clock, which the settle after the tap may have moved on by some seconds.
    EXPECT_TRUE(game.Shows("Ready in 00:2"));
    SavePicture("TownPvpTopRegistered");
    Leave();
}

TEST_F(EveryView, TownPvpRecordDialog)
{
    PrepareArenas(*this);
    Check(ViewNames::TownPvpHistoryDialog);
}

TEST_F(EveryView, TownPvpRankingRewardDialog)
{
    PrepareArenas(*this);
    Check(ViewNames::TownPvpRankingRewardDialog);
}

TEST_F(EveryView, TownPvpExTop)
{
    PrepareArenas(*this);
    Check(ViewNames::TownPvpExTop);
}

TEST_F(EveryView, TownPvpExHistory)
{
    PrepareArenas(*this);
    Check(ViewNames::TownPvpExHistory);
}

TEST_F(EveryView, TownPvpExRanking)
{
    PrepareArenas(*this);
    Check(ViewNames::TownPvpExRanking);
}

TEST_F(EveryView, TownPvpExReward)
{
    PrepareArenas(*this);
    Check(ViewNames::TownPvpExReward);
}

TEST_F(EveryView, TownPvpExPointInformation)
{
    PrepareArenas(*this);
    Check(ViewNames::TownPvpExPointInformation);
}

} // namespace
} // namespace Orvel
