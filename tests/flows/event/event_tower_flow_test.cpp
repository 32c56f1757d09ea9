#include "common/toast/toast.h"
#include "core/settings/launch_information.h"
#include "core/system/server_date_time.h"
#include "network/apis/events/battle_response.h"
#include "tests/flows/event/event_top_flow.h"
#include "tests/support/first_tap.h"
#include "tests/support/game_flow.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "view/view.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

// The sample tower has cleared its first two stages: stages 1 to 4 are shown, the fourth locked; the fifth waits for
// the third to be cleared before it is shown at all.
class EventTowerFlow : public GameFlow {
protected:
    void OpenTower()
    {
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        game.StartInTown();
        game.Tap("live").Tap("Events");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        SelectEventBanner(game, 5);
        game.Tap("startButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    }
};

TEST_F(EventTowerFlow, TheTowerListsItsStagesTopFloorFirstAndALockedOneNamesTheStageThatOpensIt)
{
    OpenTower();
    EXPECT_EQ(server.Requests("/api/game_event/tower/").size(), 1u);
    EXPECT_EQ(game.TextOf("challengeCount"), "3");
    EXPECT_EQ(game.TextOf("gridScroll[0].questName"), "4F Moonlit Terrace");
    EXPECT_EQ(game.TextOf("gridScroll[3].questName"), "1F The Lobby");
    EXPECT_EQ(game.TextOf("gridScroll[0].description"), "The city listens from far below.");
    EXPECT_TRUE(game.FindOrNull("gridScroll[0].lockButton"));
    EXPECT_FALSE(game.FindOrNull("gridScroll[1].lockButton"));
    EXPECT_TRUE(game.FindOrNull("gridScroll[2].clearTag"));
    EXPECT_FALSE(game.FindOrNull("gridScroll[1].clearTag"));
    SavePicture("TownGameEventQuestListOfATower");

    game.Tap("gridScroll[0].lockButton");
    game.Until([&] { return game.Toasted("Clear \"3F The Radio Booth\" to open this stage."); }, "the lock's notice",
               3);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    game.Until([] { return !IsShowingToast(); }, "the notice to go");

    // A stage's details come from the tower's own tables: its clear rewards, its chances and its opponents.
    game.Tap("gridScroll[1].detailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestInformationDialog);
    EXPECT_EQ(game.TextOf("questName"), "3F The Radio Booth");
    EXPECT_FALSE(game.FindOrNull("scoreItemRoot"));
    EXPECT_TRUE(game.FindOrNull("randomRewardRoot"));
    SavePicture("TownGameEventQuestInformationDialogOfATowerStage");
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    game.Tap("gridScroll[1].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    const auto tower = ViewDirector::Current().TopView()->Properties.As<GameEventTowerCorpsChoiceProperties>();
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->StageId(), 3);
    EXPECT_EQ(tower->RaidId(), 4);
}

// A hidden screen's hold on taps went only with the next frame's update, after that frame's presses: the first tap on
// Challenge as the room had opened was lost, and the second played the battle.
TEST_F(EventTowerFlow, ARoomsChallengeTakesTheTapMadeTheMomentTheRoomHasOpened)
{
    OpenTower();
    TapAndGoOn(game, "gridScroll[1].questButton");
    TapTheMomentItIsReady(game, ViewNames::TownGameEventCorpsChoice, "okButton");
    EXPECT_EQ(server.Requests("/api/game_event/tower/quick_start").size(), 1u);
    EXPECT_NE(game.TopView(), ViewNames::TownGameEventCorpsChoice);
}

TEST_F(EventTowerFlow, AFirstClearReturnsToTheListWithItsResultAndOpensTheNextFloor)
{
    OpenTower();
    game.Tap("battlePlayButton");
    game.Tap("gridScroll[1].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(game.TextOf("questNameText"), "3F The Radio Booth");
    EXPECT_EQ(game.TextOf("challengeCountText"), "3");
    game.Tap("okButton");
    EXPECT_EQ(server.LastBody("/api/game_event/tower/quick_start"), JsonValue::Parse(R"({"stage_id":3})"));

    // A first clear leaves the preparation: the list below shows the result.
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_THAT(game.Stack(), testing::Not(testing::Contains(std::string(ViewNames::TownGameEventCorpsChoice))));
    const auto live = ViewDirector::Current().TopView()->Properties.As<GameEventLiveResultProperties>();
    ASSERT_TRUE(live && live->BattleResponse);
    EXPECT_TRUE(live->BattleResponse->BattleResult()->is_first_clear_reward);
    EXPECT_EQ(live->QuestName(), "3F The Radio Booth");
    ViewDirector::Current().Pop(ViewDirector::Current().TopView()->Properties);
    game.Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_EQ(game.TextOf("challengeCount"), "2");
    // The fifth floor shows now that the third is cleared, and the fourth is open.
    EXPECT_EQ(game.TextOf("gridScroll[0].questName"), "5F Glass Garden");
    EXPECT_FALSE(game.FindOrNull("gridScroll[1].lockButton"));
    EXPECT_TRUE(game.FindOrNull("gridScroll[2].clearTag"));

    // A floor cleared before keeps the player on the preparation, with the result over it.
    game.Tap("gridScroll[3].questButton").Tap("okButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    ViewDirector::Current().Pop(ViewDirector::Current().TopView()->Properties);
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(game.TextOf("challengeCountText"), "1");
}

TEST_F(EventTowerFlow, TheDeckPowerHiddenByTheDecksReadAfterARankUpIsAskedForAndShown)
{
    OpenTower();
    ExpectTheDeckPowerAskedForAfterARankUp(game, server, "partyTotalPower");
}

TEST_F(EventTowerFlow, LostTowerBattlesCountTowardsTheDaysLimitAndThenNoneIsSent)
{
    struct Limit {
        const int usual = std::exchange(LaunchInformation::LimitChallengeCount, 2);
        ~Limit() { LaunchInformation::LimitChallengeCount = usual; }
    } limit;
    server.EditDocument("shared/events/tower_stages", [](JsonValue& stages) {
        stages["stages"].At(2)["recommended_deck_total_battle_point"] = 90000;
    });
    OpenTower();
    game.Tap("battlePlayButton");
    game.Tap("gridScroll[1].questButton");
    for (int lost = 0; lost < 2; ++lost) {
        game.Tap("okButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
        ViewDirector::Current().Pop(ViewDirector::Current().TopView()->Properties);
        game.Settle();
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    }
    EXPECT_EQ(server.Requests("/api/game_event/tower/quick_start").size(), 2u);
    game.Tap("okButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You have reached today's limit of challenges."));
    EXPECT_EQ(server.Requests("/api/game_event/tower/quick_start").size(), 2u);
}

// The histories have one battle each, the player's own: the tower's on stage 2, the area's on quest 2.
TEST_F(EventTowerFlow, AHistorysBattleOfATowerOrAnAreaIsShownReadOnlyAndReplays)
{
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.StartInTown();
    game.Tap("live").Tap("Events");
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    SelectEventBanner(game, 5);
    game.Tap("historyButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    game.Tap("scroll[0].detailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(server.LastBody("/api/game_event/tower/history/detail"), JsonValue::Parse(R"({"history_id":1})"));
    EXPECT_EQ(game.TextOf("questNameText"), "2F Mirror Studio");
    EXPECT_EQ(game.TextOf("okButton"), "Replay");
    EXPECT_FALSE(game.FindOrNull("cancelButton"));
    game.Tap("okButton");
    game.UntilView(ViewNames::Battle);
    EXPECT_EQ(server.LastBody("/api/game_event/tower/history/replay"), JsonValue::Parse(R"({"history_id":1})"));
    game.Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
    game.Tap("speedButton").Tap("speedButton");
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's end", 120).Settle();
    game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    game.Back();

    // The back key closes the replay as a tap beside it does, and the history dialog is still there; the area
    // event's is reached the same way.
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    game.Back();
    SelectEventBanner(game, 4);
    game.Tap("historyButton");
    game.Tap("scroll[0].detailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(server.LastBody("/api/game_event/area_event/history/detail"), JsonValue::Parse(R"({"history_id":1})"));
    EXPECT_EQ(game.TextOf("questNameText"), "Market Day");
    SavePicture("TownGameEventCorpsChoiceReplayOfAnArea");
    game.Tap("okButton");
    game.UntilView(ViewNames::Battle);
    EXPECT_EQ(server.LastBody("/api/game_event/area_event/history/replay"), JsonValue::Parse(R"({"history_id":1})"));
}

} // namespace
} // namespace Orvel
