/*
 * Opens the event screens by way of properties, in which the raid type chooses what the shared top
 * and schedule views show. The ranking panel, the guild ranking and the guild's reward dialog are
 * reached by taps from the top, while the prizes and the schedules go straight to Check.
 * Advance(1) between taps gives each step game time to play before the next.
 */
#include "tests/support/every_view.h"
#include "town/event/ranking/real_reward_entry.h"
#include "town/event/shared/game_event_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGameEventTop)
{
    Check(ViewNames::TownGameEventTop, New<GameEventTopProperties>());
}

TEST_F(EveryView, TownGameEventTopWithTheRankingEventPanel)
{
    const auto ranking = New<GameEventTopProperties>();
    ranking->SetRaidId(3);
    ranking->SetRaidType(RaidType::ranking_event);
    ranking->SetRaidMode(RaidMode::multi);
    game.Open(ViewNames::TownGameEventTop, ranking).Advance(1).Tap("startButton").Advance(1);
    Look(ViewNames::TownGameEventTop);
    // The back key closes the panel first.
    game.Back().Advance(1);
    // The panel is part of the top and not a view of its own, so the top view's name stays the
    // same and only the missing close button tells that the panel has gone.
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_FALSE(game.FindOrNull("rankingEvent.closeButton"));
}

// The sample player's guild is in the second of two groups.
TEST_F(EveryView, TownGameEventGuildEventRanking)
{
    const auto guild = New<GameEventTopProperties>();
    guild->SetRaidId(5);
    guild->SetRaidType(RaidType::guild_event);
    guild->SetRaidMode(RaidMode::multi);
    game.Open(ViewNames::TownGameEventTop, guild).Advance(1).Tap("guildRanking.detailButton").Advance(1);
    Look(ViewNames::TownGameEventGuildEventRanking);
    Leave();
}

TEST_F(EveryView, TownGameEventGuildEventRewardDialog)
{
    const auto guild = New<GameEventTopProperties>();
    guild->SetRaidId(5);
    guild->SetRaidType(RaidType::guild_event);
    guild->SetRaidMode(RaidMode::multi);
    game.Open(ViewNames::TownGameEventTop, guild).Advance(1).Tap("rewardButton").Advance(1);
    Look(ViewNames::TownGameEventGuildEventRewardDialog);
    // The tap stays within the dialog, so the second picture needs a name of its own beside the
    // view's.
    game.Tap("By Points").Advance(1);
    SavePicture("TownGameEventGuildEventRewardDialogByPoints");
    Leave();
}

TEST_F(EveryView, TownRealRewardDialog)
{
    const auto prizes = New<RealRewardProperties>();
    prizes->SetRankingEventId(3);
    Check(ViewNames::TownRealRewardDialog, prizes);
}

TEST_F(EveryView, TownGameEventScheduleDialog)
{
    const auto ranking = New<GameEventScheduleProperties>();
    ranking->SetRaidType(RaidType::ranking_event);
    ranking->SetRaidId(3);
    Check(ViewNames::TownGameEventScheduleDialog, ranking);
}

TEST_F(EveryView, TownGameEventScheduleDialogOfTheRegularRaid)
{
    const auto regular = New<GameEventScheduleProperties>();
    // No raid id is set here, unlike the ranking event's schedule above: the type alone picks the
    // regular raid.
    regular->SetRaidType(RaidType::regular_raid);
    Check(ViewNames::TownGameEventScheduleDialog, regular);
}

} // namespace
} // namespace Orvel
