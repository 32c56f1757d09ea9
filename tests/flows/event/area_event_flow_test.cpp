#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/scene/engine.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/events/game_mode.h"
#include "network/entities/player/item_possession.h"
#include "sound/sound_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "tests/flows/event/event_top_flow.h"
#include "tests/support/game_flow.h"
#include "town/event/area/area_event_progress.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The sample area event has cleared the harbour's two quests: the harbour is open from the start, the boardwalk has
// opened by its condition, the point waits for the boardwalk's quests and the cove for its date; the ferry terminal
// has closed.
class AreaEventFlow : public GameFlow {
protected:
    void OpenTheMap()
    {
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        game.StartInTown();
        game.Tap("live").Tap("Events");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        SelectEventBanner(game, 4);
        game.Tap("startButton");
    }

    /// Taps through the stories on screen until the map is on top again.
    void ReadTheStories()
    {
        game.Until(
            [&] {
                if (game.TopView() == ViewNames::TownGameEventAreaEventQuestSelect && !Stories()->IsRunning())
                    return true;
                if (game.FindOrNull("fullScreenTap"))
                    game.Tap("fullScreenTap");
                return false;
            },
            "the stories' end", 120);
    }

    void WaitForTheToastToGo()
    {
        game.Until([] { return !IsShowingToast(); }, "the toast to go");
    }

    /// With battle play off, the result comes over the map; closing it refreshes everything.
    void FirstClear(std::string_view questCell)
    {
        game.Tap(questCell);
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
        game.Tap("okButton");
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
        CloseTheResult();
    }

    /// Once its timeline has run out and the rungs reached have been announced, one tap closes the result.
    void CloseTheResult()
    {
        const auto director = game.Find("areaDirector")->GetComponent<TimelineDirector>();
        game.Until([&] { return !IsShowingItemToast() && director->Time() >= director->Duration(); },
                   "the result's end", 30);
        game.Tap("Tap to close");
        game.Until([&] { return game.TopView() != ViewNames::TownGameEventLiveResultLayer; }, "the result to close",
                   30);
    }

    static Handle<AreaEventsAdvManager> Stories() { return ComponentLocator::Create<AreaEventsAdvManager>(); }
    static Handle<AreaEventOpenAreaManager> Openings() { return ComponentLocator::Create<AreaEventOpenAreaManager>(); }
};

// With a memoria slot empty the map first offers the event's bonus cards. A refused fill, or a refused copy to the
// arena deck, is told by its request, and the map then goes on with its stories as after any answer to the offer.
class AreaEventDeckBonusFlow : public AreaEventFlow {
protected:
    AreaEventDeckBonusFlow()
    {
        server.EditDocument("shared/units/decks",
                            [](JsonValue& decks) { decks.At(0)["player_deck_memorias"].At(0)["memoria_id"] = 0; });
    }

    void MakeTheRaidDeckTheArenaDeck()
    {
        server.EditDocument("shared/units/assignments", [](JsonValue& assignments) {
            for (JsonValue& assignment : assignments.Items())
                if (assignment["game_mode"].Int() == static_cast<int>(GameMode::pvp_attack))
                    assignment["deck_number"] = 1;
        });
    }

    /// The refusal's box, closed by its Back; then the stories that the map had waited with.
    void CloseTheRefusalAndReadTheStories()
    {
        EXPECT_TRUE(game.Shows("This unit can't be changed while it is on tour."));
        game.Tap("Back");
        ReadTheStories();
        EXPECT_THAT(Stories()->Viewed().ViewedIds(), ElementsAre(2, 3));
    }
};

TEST_F(AreaEventDeckBonusFlow, ARefusedFillIsToldAndTheMapGoesOn)
{
    server.FailNext("/api/deck/edit", 400, "Orvel.Deck.InGvgDeckFixedTermError");
    OpenTheMap();
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("OK");
    CloseTheRefusalAndReadTheStories();
}

TEST_F(AreaEventDeckBonusFlow, ARefusedArenaCopyIsToldAndTheMapGoesOn)
{
    MakeTheRaidDeckTheArenaDeck();
    server.FailNext("/api/pvp/deck/sync", 400, "Orvel.Deck.InGvgDeckFixedTermError");
    OpenTheMap();
    game.Tap("OK");
    ASSERT_TRUE(game.Shows("This deck is also your Versus Live deck."));
    game.Tap("OK");
    CloseTheRefusalAndReadTheStories();
}

// A refusal that leads home leaves no map to go on with: no story follows the player there.
TEST_F(AreaEventDeckBonusFlow, AnArenaCopyRefusedForMaintenanceLeadsHomeWithNoStory)
{
    MakeTheRaidDeckTheArenaDeck();
    server.FailNext("/api/pvp/deck/sync", 400, "Orvel.Maintenance.PvpMaintenanceError");
    OpenTheMap();
    game.Tap("OK").Tap("OK");
    ASSERT_TRUE(game.Shows("Versus Live is under maintenance."));
    game.Tap("To home");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_FALSE(Stories()->IsRunning());
    EXPECT_THAT(Stories()->Viewed().ViewedIds(), testing::IsEmpty());
}

TEST_F(AreaEventFlow, TheMapTellsItsStoriesOnceOpensNewAreasAndToastsWhyOthersAreShut)
{
    OpenTheMap();
    ReadTheStories();
    EXPECT_THAT(Stories()->Viewed().ViewedIds(), ElementsAre(2, 3));
    // The boardwalk opened since the last look: it is presented, then remembered.
    game.Until([] { return !ComponentLocator::Get<TapBlocker>()->IsBlocking(); }, "the opening's end", 5);
    EXPECT_THAT(Openings()->Viewed().ViewedIds(), ElementsAre(2));
    EXPECT_EQ(game.TextOf("questSelector.gridScroll[1].questName"), "Shaved Ice Social");
    EXPECT_TRUE(game.FindOrNull("questSelector.gridScroll[0].lockButton"));

    // A locked quest names the quest that opens it.
    game.Tap("questSelector.gridScroll[0].lockButton");
    game.Until([&] { return game.Toasted("Clear Shaved Ice Social in The Boardwalk to open this."); }, "the lock toast",
               3);
    WaitForTheToastToGo();

    // A locked area says why, naming the area whose quests are still to clear, and shows its quests locked.
    game.Tap("Lighthouse Point");
    game.Until([&] { return game.Toasted("Clear every quest in The Boardwalk to open this area."); },
               "the area's lock toast", 3);
    EXPECT_TRUE(game.FindOrNull("questSelector.gridScroll[0].lockButton"));
    WaitForTheToastToGo();

    // The harbour's story button tells its stories again.
    game.Tap("Harbor Square");
    game.Tap("Story");
    EXPECT_EQ(game.TopView(), ViewNames::ScenarioPop);
    ReadTheStories();

    // The ferry terminal, beside the harbour, has closed: it says so.
    game.Tap("Ferry Terminal");
    game.Until([&] { return game.Toasted("This area has closed."); }, "the closed area's toast", 3);
    SavePicture("TownGameEventAreaEventQuestSelectOfAClosedArea");
    WaitForTheToastToGo();

    // Coming again tells nothing more and presents nothing.
    game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    game.Tap("startButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventAreaEventQuestSelect);
    EXPECT_FALSE(Stories()->IsRunning());
    EXPECT_THAT(Openings()->Viewed().ViewedIds(), ElementsAre(2));
}

TEST_F(AreaEventFlow, TheDeckPowerHiddenByTheDecksReadAfterARankUpIsAskedForAndShown)
{
    OpenTheMap();
    ReadTheStories();
    game.Until([] { return !ComponentLocator::Get<TapBlocker>()->IsBlocking(); }, "the opening's end", 5);
    ExpectTheDeckPowerAskedForAfterARankUp(game, server, "totalBattlePointText");
}

TEST_F(AreaEventFlow, AFirstClearOpensTheNextAreaWithItsStoryAndAnOpeningThatHoldsTaps)
{
    OpenTheMap();
    ReadTheStories();
    game.Until([] { return !ComponentLocator::Get<TapBlocker>()->IsBlocking(); }, "the opening's end", 5);
    game.Tap("battlePlayButton");

    FirstClear("questSelector.gridScroll[1].questButton");
    // The social's own story follows its first clear; the duet opens.
    EXPECT_EQ(game.TopView(), ViewNames::ScenarioPop);
    ReadTheStories();
    game.Settle();
    EXPECT_FALSE(game.FindOrNull("questSelector.gridScroll[0].lockButton")) << "the duet opened";

    // The duet opens the point: taps are held while the carousel moves to it and the point is shown opening.
    bool wasBlocked = false;
    const auto blocker = ComponentLocator::Get<TapBlocker>();
    const Subscription watch = EveryFrame(blocker, FramePhase::Update, [&] {
        wasBlocked = wasBlocked || (blocker->IsBlocking() && !Stories()->IsRunning() &&
                                    game.TopView() == ViewNames::TownGameEventAreaEventQuestSelect);
    });
    FirstClear("questSelector.gridScroll[0].questButton");
    game.Until(
        [&] {
            if (game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            const bool isBlocking = ComponentLocator::Get<TapBlocker>()->IsBlocking();
            wasBlocked = wasBlocked || (isBlocking && !Stories()->IsRunning());
            return !isBlocking && Openings()->Viewed().Contains(3);
        },
        "the point's opening", 120);
    EXPECT_TRUE(wasBlocked);
    EXPECT_THAT(Openings()->Viewed().ViewedIds(), UnorderedElementsAre(2, 3));
    EXPECT_EQ(game.TextOf("questSelector.gridScroll[1].questName"), "Sunset Rehearsal") << "the point is selected";
    EXPECT_FALSE(game.FindOrNull("questSelector.gridScroll[1].lockButton"));
    SavePicture("TownGameEventAreaEventQuestSelectAfterAnOpening");
}

TEST_F(AreaEventFlow, AWonBattleShowsTheNextRungAndAnnouncesTheOnesReachedBeforeItLeadsBackToTheMap)
{
    OpenTheMap();
    ReadTheStories();
    game.Until([] { return !ComponentLocator::Get<TapBlocker>()->IsBlocking(); }, "the opening's end", 5);
    EXPECT_EQ(game.TextOf("nextReward.pointText"), "140 pt to go");
    const int64_t coins = ToPossession(ItemType::coin, 0);

    // Battles played: the battle takes the preparation's place, and the map opens the result over itself.
    game.Tap("questSelector.gridScroll[1].questButton");
    game.Tap("okButton");
    game.UntilView(ViewNames::Battle).Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
    game.Tap("speedButton").Tap("speedButton");
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's end", 120).Settle();
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownGameEventLiveResultLayer);
    const auto stack = game.Stack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], ViewNames::TownGameEventAreaEventQuestSelect);
    // An area's quests pay no gold: the result has no gold row to read "0".
    EXPECT_FALSE(game.Shows("Gold"));

    // A tap before the end only goes on to the announcement. The social's 300 points make 560: past the rung of 400,
    // whose coins are announced while the result waits.
    const auto director = game.Find("areaDirector")->GetComponent<TimelineDirector>();
    game.Until([&] { return director->Time() > 0.7; }, "the result's start", 3);
    game.Tap("Tap to close");
    EXPECT_GE(director->Time(), 1.4);
    game.Until([] { return IsShowingItemToast(); }, "the rung's toast", 1).Settle();
    EXPECT_TRUE(game.Shows("Coins") && game.Shows("×40"));
    EXPECT_TRUE(game.Shows("340 pt to go"));
    EXPECT_FALSE(director->IsPlaying()) << "held at the toast";
    CloseTheResult();
    // Back on the map, which tells the social's story and shows the new total.
    ReadTheStories();
    EXPECT_EQ(game.TextOf("nextReward.pointText"), "340 pt to go");

    // The rung's coins are hers at once, beside the social's first clear, as the list of rungs tells.
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins + 45 + 40);
    game.Tap("nextReward.pointRewardButton").UntilView(ViewNames::CommonPointRewardDialog);
    EXPECT_TRUE(game.Shows("Each reward is yours as soon as you reach its points."));
}

// The point's story is its live demo alone, which closes by itself at the end of the song's first loop, and it plays
// when the map opens after the point's last quest: a skip let go on the frame after that end closes it once and leaves
// the player on the map.
TEST_F(AreaEventFlow, ASkipAsThePointsLiveDemoEndsByItselfLeavesThePlayerOnTheMap)
{
    server.EditDocument("/api/game_event/index", [](JsonValue& index) {
        for (JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_id"].Int() == 7)
                raid["area_event"]["cleared_quest_ids"] = JsonValue::Array{1, 2, 3, 4, 5, 6};
    });
    OpenTheMap();
    game.Until(
        [&] {
            if (game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            return game.TopView() == ViewNames::CommonLiveDemoScene;
        },
        "the point's live demo", 120);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage");

    // The point's song loops its first 32 seconds.
    const auto& loops = Record<RepeatedBgmMessage>();
    game.Advance(29);
    game.Tap("tapScreen").Press(game.PointOn("skipButton"));
    game.Until([&] { return !loops.empty(); }, "the first loop's end", 5);
    game.Release().Settle();
    game.Until([&] { return game.TopView() != ViewNames::CommonLiveDemoScene; }, "the demo to close");
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventAreaEventQuestSelect);
}

TEST_F(AreaEventFlow, AnAreaClosedMeanwhileGivesTheRefreshDialogWhichLeavesTheMap)
{
    OpenTheMap();
    ReadTheStories();
    game.Until([] { return !ComponentLocator::Get<TapBlocker>()->IsBlocking(); }, "the opening's end", 5);
    server.EditDocument("shared/events/area_event",
                        [](JsonValue& areas) { areas["closed_area_ids"] = JsonValue::Array{2}; });
    game.Tap("questSelector.gridScroll[1].questButton");
    game.Tap("okButton");
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("The areas have changed."));
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

} // namespace
} // namespace Orvel
