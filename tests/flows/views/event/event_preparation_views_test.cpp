#include "tests/support/event_top.h"
#include "tests/support/every_view.h"
#include "town/event/preparation/corps_choice_properties.h"

namespace Orvel {
namespace {

void OpenQuestList(GameDriver& game, int raidId, RaidType type, RaidMode mode)
{
    OpenEventTop(game, raidId, type, mode);
    game.Tap("startButton");
}

// The event raid fought alone: the player is the only one in the panel.
TEST_F(EveryView, TownGameEventCorpsChoice)
{
    OpenQuestList(game, 2, RaidType::event_raid, RaidMode::single);
    game.Tap("gridScroll[0].questButton");
    Look(ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(game.Shows("Call and Response"));
    EXPECT_TRUE(game.Shows("Challenge"));
    game.Tap("memberMemoriaToggleButton");
    SavePicture("TownGameEventCorpsChoiceWithMemorias");
    Leave();
}

// The rooms of a multi-player quest: an open one, one behind a password, one asking more power, a full one.
TEST_F(EveryView, TownGameEventCorpsChoiceRoomList)
{
    OpenQuestList(game, 2, RaidType::event_raid, RaidMode::multi);
    game.Tap("gridScroll[0].questButton");
    Look(ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(game.Shows("Kanade's Room"));
    EXPECT_TRUE(game.Shows("Power 999,999 or more"));
    Leave();
}

// A room of the event raid's history: its one member and three empty places. Only a touch outside leaves it.
TEST_F(EveryView, TownGameEventCorpsChoiceReplay)
{
    OpenEventTop(game, 2, RaidType::event_raid, RaidMode::multi);
    const auto replay = New<GameEventCorpsChoiceProperties>();
    replay->SetRaidId(2);
    replay->SetRaidType(RaidType::event_raid);
    replay->SetRaidMode(RaidMode::multi);
    replay->SetRaidQuestId(2);
    replay->SetIsReplay(true);
    replay->SetReplayRoomId(1);
    game.Open(ViewNames::TownGameEventCorpsChoice, replay);
    Look(ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(game.Shows("Nobody took this place."));
    Leave();
}

// The event raid's costume lines, from its top.
TEST_F(EveryView, TownGameEventEffectStyleDialog)
{
    OpenEventTop(game, 2, RaidType::event_raid, RaidMode::multi);
    game.Tap("styleBonusButton");
    Look(ViewNames::TownGameEventEffectStyleDialog);
    EXPECT_TRUE(game.Shows("+10%"));
    Leave();
}

// Call and Response: its rewards at the sample player's promotion level, and three opponents.
TEST_F(EveryView, TownGameEventQuestInformationDialog)
{
    OpenQuestList(game, 2, RaidType::event_raid, RaidMode::multi);
    game.Tap("gridScroll[0].detailButton");
    Look(ViewNames::TownGameEventQuestInformationDialog);
    EXPECT_TRUE(game.Shows("Call and Response"));
    EXPECT_TRUE(game.Shows("Within 3 turns"));
    Leave();
}

} // namespace
} // namespace Orvel
