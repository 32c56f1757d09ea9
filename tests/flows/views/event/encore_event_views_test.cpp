#include "base/json/json_value.h"
#include "common/arguments/memoria_edit_properties.h"
#include "tests/support/every_view.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/shared/game_event_properties.h"

namespace Orvel {
namespace {

/// The encore's top, and its map by the start button. The top's tips come over it the first time.
void OpenTheMap(GameDriver& game)
{
    const auto top = New<GameEventTopProperties>();
    top->SetRaidId(6);
    top->SetRaidType(RaidType::encore_event);
    top->SetRaidMode(RaidMode::single);
    game.Open(ViewNames::TownGameEventTop, top);
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
    game.Tap("startButton");
}

// The sample run is on normal, with floor 1 cleared, floor 2 to fight and the rest locked.
TEST_F(EveryView, TownGameEventEncoreEventMap)
{
    OpenTheMap(game);
    // Pictured a second in: the next floor pulses on a loop, and the locked reset's button fades out meanwhile.
    game.Advance(1);
    Look(ViewNames::TownGameEventEncoreEventMap);
    EXPECT_TRUE(game.Shows("One More Song"));
    EXPECT_TRUE(game.Shows("Next stage"));
    // The run's bonus memorias raise the medals' drop by 20% and 10%, compounded, and the money's: the medals stand
    // for both.
    EXPECT_EQ(game.TextOf("eventBonus.bonusDropPercentageText"), "+32% and more");
    // Each zone fills the screen: the next zone's floors wait beyond its edge.
    game.Tap("rightButton");
    SavePicture("TownGameEventEncoreEventMapOfTheSecondZone");
    game.Tap("leftButton");
    Leave();
}

// The deck of a run under way, from its member select: the run's centre memoria and skills, which cannot change.
TEST_F(EveryView, CommonAllUnitDeckEditWhenFixed)
{
    OpenTheMap(game);
    game.Tap("Lights Back On");
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
    game.Tap("deckButton");
    Look(ViewNames::CommonAllUnitDeckEdit);
    EXPECT_FALSE(game.Shows("Edit"));

    game.Tap("subUnitMemoriaEditButton");
    const auto opened = ViewDirector::Current().TopView()->Properties.As<SubUnitMemoriaEditProperties>();
    EXPECT_EQ(opened->EditDeckType(), EditDeckType::NotEditable);
    Leave();
    Leave();
}

// The run's own difficulty alone, its cleared floor marked.
TEST_F(EveryView, TownGameEventEncoreEventRewardDialog)
{
    OpenTheMap(game);
    game.Tap("rewardButton");
    Look(ViewNames::TownGameEventEncoreEventRewardDialog);
    EXPECT_TRUE(game.Shows("Cleared"));
    EXPECT_FALSE(game.Shows("Hard")) << "no tabs";
    Leave();
}

// Both difficulties, from the difficulty select's arguments: normal first, nothing marked.
TEST_F(EveryView, TownGameEventEncoreEventRewardDialogOfBothDifficulties)
{
    const auto both = New<EncoreEventRewardProperties>();
    both->SetEncoreEventId(6);
    game.Open(ViewNames::TownGameEventEncoreEventRewardDialog, both);
    Look(ViewNames::TownGameEventEncoreEventRewardDialog);
    EXPECT_FALSE(game.Shows("Cleared"));
    game.Tap("Hard");
    SavePicture("TownGameEventEncoreEventRewardDialogHard");
    EXPECT_TRUE(game.Shows("One More Song")) << "with nothing cleared it opens at the lowest floors";
    Leave();
}

// Sorted by HP: the member who is out of the run closes the list, greyed.
TEST_F(EveryView, TownGameEventEncoreEventMemberSelect)
{
    OpenTheMap(game);
    game.Tap("Lights Back On");
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
    Look(ViewNames::TownGameEventEncoreEventMemberSelect);
    game.Tap("autoEditButton");
    SavePicture("TownGameEventEncoreEventMemberSelectAuto");
    Leave();
}

// A won floor 2 with the eleven who can perform: their HP and SP after it, the drops that the run's bonuses raised, the
// total-point gauge.
TEST_F(EveryView, TownGameEventEncoreEventLiveResult)
{
    OpenTheMap(game);
    game.Tap("Lights Back On");
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
    game.Tap("autoEditButton").Tap("battleButton");
    game.UntilView(ViewNames::Battle);
    // The battle is skipped, which ends it as playing it would; the encore's flow plays one through.
    game.Until([&] { return bool(game.FindOrNull("skipButton")); }, "the skip button").Tap("skipButton");
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's result").Advance(2);
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownGameEventEncoreEventLiveResult, 5).Advance(3);
    EXPECT_TRUE(game.Shows("Items received: 1")) << "the total-point rung that the win reached";
    // The toast stands over the whole screen until it is tapped away; the picture is of the result under it.
    game.Tap("backgroundButton");
    EXPECT_TRUE(game.Shows("+32%")) << "the run's bonus on the medals";
    Look(ViewNames::TownGameEventEncoreEventLiveResult);
    EXPECT_TRUE(game.Shows("Floor cleared!"));
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
}

TEST_F(EveryView, TownGameEventEncoreEventDifficultySelect)
{
    server.EditDocument("/api/game_event/encore_event/", [](JsonValue& run) { run["difficulty"] = 0; });
    OpenTheMap(game);
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
    Look(ViewNames::TownGameEventEncoreEventDifficultySelect);
    EXPECT_TRUE(game.Shows("Members with 1+ breakthroughs"));
    // Both the back key and the close button lead to the event top, past the map.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// From the difficulty select: the sample's members below one breakthrough close the list, marked.
TEST_F(EveryView, TownGameEventEncoreEventMemberBrowse)
{
    server.EditDocument("/api/game_event/encore_event/", [](JsonValue& run) { run["difficulty"] = 0; });
    OpenTheMap(game);
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
    game.Tap("memberButton");
    Look(ViewNames::TownGameEventEncoreEventMemberBrowse);
    EXPECT_TRUE(game.Shows("Hard takes members with 1 or more breakthroughs."));
    Leave();
}

// From the difficulty select's deck edit: the encore deck's centre cards, with the memoria area's recommendation.
TEST_F(EveryView, TownGameEventEncoreEventMemoriaEdit)
{
    server.EditDocument("/api/game_event/encore_event/", [](JsonValue& run) { run["difficulty"] = 0; });
    OpenTheMap(game);
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
    game.Tap("editButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonAllUnitDeckEdit);
    game.Tap("centerMemoriaEditButton");
    Look(ViewNames::TownGameEventEncoreEventMemoriaEdit);
    EXPECT_TRUE(game.Shows("Encore Center Cards"));
    Leave();
}

// A locked floor's rival: the main unit first, with the HP and SP earlier battles have left.
TEST_F(EveryView, TownGameEventEncoreEventRivalInformation)
{
    OpenTheMap(game);
    game.Tap("Acoustic Hour");
    Look(ViewNames::TownGameEventEncoreEventRivalInformation);
    EXPECT_TRUE(game.Shows("Acoustic Hour"));
    EXPECT_TRUE(game.Shows("48,000")) << "the third floor's rival, four members' power in all";
    Leave();
}

// From the map's bonus panel: the run's bonus memorias, the cards that she holds whose skills act in the encore (two
// raising attack, one the drops of both money and medals, one the medals' drop), and its style theme.
TEST_F(EveryView, TownGameEventEncoreEventBonusDialog)
{
    OpenTheMap(game);
    game.Tap("bonusButton");
    EXPECT_TRUE(game.Shows("Sakura: Ribbon Day"));
    EXPECT_TRUE(game.Shows("Drops +10%"));
    EXPECT_TRUE(game.Shows("Noa: Moon Viewing"));
    Look(ViewNames::TownGameEventEncoreEventBonusDialog);
    Leave();
}

} // namespace
} // namespace Orvel
