#include "base/io/files.h"
#include "base/json/json_value.h"
#include "common/widgets/members/character_slide.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "messages/application_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/player_messages.h"
#include "tests/support/arena.h"
#include "tests/support/directories.h"
#include "tests/support/event_top.h"
#include "tests/support/game_flow.h"
#include "town/archive/archive_properties.h"
#include "town/menu/battle_list.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "tutorial/sequence/sequence_kinds.h"
#include "tutorial/sequence/tutorial_sequence.h"
#include "tutorial/sequence/tutorial_sequence_manager.h"
#include "view/view_messages.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// Shows a line of the guide, and reports its tutorial finished when the player has tapped on.
class SayEvent final : public BaseEvent {
public:
    explicit SayEvent(std::string startPoint) { SetStartPointViewName(std::move(startPoint)); }

    TutorialEventType EventType() const override { return {}; }

    Routine OnDoing() override
    {
        ++runs;
        Broker::Receive<TutorialMessageReadMessage>()
            .Where([](const TutorialMessageReadMessage& read) { return read.MessageId == 1; })
            .Subscribe(listening, [this] { isRead = true; });
        Broker::Publish(ShowTutorialMessageWindowMessage{1});
        co_await WaitUntil([this] { return isRead; });
        Broker::Publish(UpdatePlayerTutorialEntityMessage{ToInt(TutorialAfterSignupType::Archive)});
    }

    int runs = 0;
    bool isRead = false;
    Lifetime listening;
};

class TutorialSequenceFlow : public GameFlow {
public:
    /// The player has yet to go through that tutorial of the sample content.
    void Unfinish(TutorialAfterSignupType type)
    {
        server.EditDocument("shared/initialize/player", [&](JsonValue& player) {
            std::erase(player["player_tutorial_ids"].Items(), JsonValue(ToInt(type)));
        });
    }

    /// Puts two buttons on the home, of which a guide "Guided" points at the first.
    void ShowGuidedButtons()
    {
        const auto buttons = Layouts::Build(Markup::Parse(R"(
            <Node>
              <Row at="center" gap="40">
                <PushButton id="guidedButton" text="Here"/>
                <PushButton id="otherButton" text="Not here"/>
              </Row>
              <TutorialGuide focusId="Guided" targetButton="guidedButton"/>
            </Node>)",
                                                          "guided.xml"),
                                            "GuidedButtons");
        buttons->GetTransform()->SetParent(game.Find("switchRouter")->GetTransform());
    }

    /// The arrow to tap on shows once the whole line is there.
    void UntilTypedOut()
    {
        game.Until([] { return EngineObject::Find("goNextArrow") != nullptr; }, "the line to be typed out");
    }

    /// Waits for the guide's line to be typed out, and taps on.
    void ReadLine(std::string_view line, std::string_view picture = {})
    {
        UntilTypedOut();
        EXPECT_TRUE(game.Shows(line));
        if (!picture.empty())
            SavePicture(picture);
        game.Tap("TutorialMessageWindow.button");
    }

    /// Opens the Live list for the first time over that screen, the home or a guild event's room list, and reads the
    /// guide's two lines, so that the guide holds the Versus Live card.
    void GuideVersusLiveOver(std::string_view screen)
    {
        Unfinish(TutorialAfterSignupType::Pvp);
        server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 20; });
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        game.StartInTown();
        if (screen == ViewNames::TownGameEventCorpsChoice) {
            OpenEventTop(game, 5, RaidType::guild_event, RaidMode::multi);
            game.Tap("startButton").UntilView(ViewNames::TownGameEventQuestList);
            game.Tap("gridScroll[0].questButton");
            ASSERT_EQ(game.TopView(), screen);
            game.Tap("menu");
        }
        game.Tap("live");
        ASSERT_TRUE(Manager()->IsPlaying());
        ReadLine("Lives are where your unit takes the stage");
        ReadLine("Start with Versus Live");
        ASSERT_TRUE(game.FindOrNull("goGuideArrow"));
    }

    /// The card's "+", which buys challenges, lies on the lit card: a press on it opens the card, as a press anywhere
    /// on the card does, and buys nothing under the cover. Then the back key takes her to `backTo`, which takes her
    /// taps, and the "+" buys challenges again.
    void PressThePlusOfTheLitCardOver(std::string_view screen, std::string_view backTo, std::string_view tappable)
    {
        GuideVersusLiveOver(screen);
        std::vector<std::string> entered;
        Broker::Receive<ViewEnter>().Subscribe(
            this, [&entered](const ViewEnter& enter) { entered.push_back(enter.View->Name()); });
        // Lifted above the cover, the card lies under the guide's root.
        game.Tap("replaceRoot.countPlusButton");
        game.UntilView(ViewNames::TutorialTipsDialog);
        EXPECT_THAT(entered, testing::Not(testing::Contains(ViewNames::CommonAddCountUsingCoinDialog)));
        game.Tap("dialog.backButton").UntilView(ViewNames::TownPvpTop).Settle();
        EXPECT_FALSE(Manager()->IsPlaying());

        game.Back().UntilView(backTo).Settle();
        EXPECT_NO_THROW(game.PointOn(tappable));
        if (backTo != ViewNames::TownHome)
            game.Tap("menu");
        game.Tap("live").Tap("pvp.countPlusButton");
        EXPECT_EQ(game.TopView(), ViewNames::CommonAddCountUsingCoinDialog) << "once the guide is over, it buys";
        EXPECT_NO_THROW(game.PointOn("Cancel"));
    }

    static Handle<TutorialSequenceManager> Manager() { return ComponentLocator::Get<TutorialSequenceManager>(); }

    static Ref<TutorialSequence> SequenceOf(Ref<BaseEvent> event, int priority)
    {
        const auto sequence = New<TutorialSequence>();
        sequence->tutorialType = TutorialAfterSignupType::Archive;
        sequence->priority = priority;
        sequence->AddEvent(std::move(event));
        return sequence;
    }
};

TEST_F(TutorialSequenceFlow, TheHighestPriorityWaitsForItsScreenAndPlaysUntilFinished)
{
    const auto low = New<SayEvent>("");
    const auto high = New<SayEvent>(std::string(ViewNames::TownMember));
    game.StartInTown();
    Manager()->AddSequences({SequenceOf(low, 5), SequenceOf(high, 10)});
    Broker::Publish(TriggerCheckConditionsMessage{});
    game.Settle();
    EXPECT_TRUE(Manager()->IsPlaying());
    EXPECT_EQ(high->runs, 0);

    game.Open(ViewNames::TownMember).Tap("TutorialMessageWindow.button");
    EXPECT_FALSE(high->isRead) << "The line was still being typed";
    UntilTypedOut();
    SavePicture("TutorialMessageWindow");
    game.Tap("TutorialMessageWindow.button");
    EXPECT_EQ(high->runs, 1);
    EXPECT_EQ(low->runs, 0);
    EXPECT_FALSE(Manager()->IsPlaying());
}

TEST_F(TutorialSequenceFlow, CancellingTakesTheCoverAway)
{
    game.StartInTown();
    Manager()->AddSequences({SequenceOf(New<SayEvent>(std::string(ViewNames::TemplateView)), 0)});
    Broker::Publish(TriggerCheckConditionsMessage{});
    Broker::Publish(FocusTutorialGuideMessage{"Nothing"});
    game.Settle();
    EXPECT_THROW(game.Tap("visualMenuButton"), DriverError);

    Broker::Publish(TutorialSequenceCancelMessage{});
    EXPECT_FALSE(Manager()->IsPlaying());
    EXPECT_NO_THROW(game.Step().PointOn("visualMenuButton"));
}

// A sequence that waits for its screen leaves the player free to go elsewhere, and the back key takes her back from
// there; on its step's screen the sequence holds the key, but not on a screen that she opens over it; stopped, it
// gives the key back.
TEST_F(TutorialSequenceFlow, TheBackKeyIsHersWhileASequenceWaitsForItsScreenAndOnceItStops)
{
    const auto event = New<SayEvent>(std::string(ViewNames::TownPresentDialog));
    game.StartInTown();
    Manager()->AddSequences({SequenceOf(event, 0)});
    Broker::Publish(TriggerCheckConditionsMessage{});
    game.Settle();
    ASSERT_TRUE(Manager()->IsPlaying());

    game.Open(ViewNames::TownArchive);
    game.Back().UntilView(ViewNames::TownHome);

    game.Open(ViewNames::TownPresentDialog);
    game.Until([&] { return event->runs == 1; }, "the step on its screen");
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownPresentDialog) << "the step holds the key on its screen";
    game.Open(ViewNames::TownArchive);
    game.Back().UntilView(ViewNames::TownPresentDialog);

    Broker::Publish(ApiErrorHandlingGoHomeMessage{});
    game.Settle();
    EXPECT_FALSE(Manager()->IsPlaying());
    game.Back().UntilView(ViewNames::TownHome);
}

TEST_F(TutorialSequenceFlow, AGuideLiftsItsButtonAboveTheCoverAndPutsItBack)
{
    game.StartInTown();
    ShowGuidedButtons();
    std::vector<std::string> clicks;
    ComponentLocator::Get<TutorialGuideTaps>()->OnTapped().Subscribe(
        this, [&clicks](const std::string& id) { clicks.push_back(id); });
    const Vector2 place = game.Step(2).PointOn("guidedButton");

    Broker::Publish(FocusTutorialGuideMessage{"Guided"});
    EXPECT_THROW(game.Step(2).Tap("otherButton"), DriverError);
    game.Tap("guidedButton");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], "Guided");

    Broker::Publish(HideTutorialGuideMessage{});
    EXPECT_NEAR(game.Step(2).PointOn("guidedButton").x, place.x, 1);
    game.Tap("guidedButton");
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TutorialSequenceFlow, TheLiveTabTeachesVersusLiveOnceAndTellsTheServer)
{
    Unfinish(TutorialAfterSignupType::Pvp);
    // At the rank that opens Versus Live, the first at which the guide plays.
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 8; });
    game.StartInTown();
    game.Tap("live");
    ASSERT_TRUE(Manager()->IsPlaying());
    ReadLine("Lives are where your unit takes the stage");
    ReadLine("Start with Versus Live", "TutorialSequenceLine");

    EXPECT_THROW(game.Step(2).Tap("closeButton"), DriverError) << "only the guided button takes a tap";
    EXPECT_FALSE(game.Shows("Tap to close")) << "nothing asks for the tap that the cover takes";
    EXPECT_NO_THROW(game.PointOn("pvpRankingText")) << "the card keeps its figures above the cover";
    SavePicture("TutorialSequenceGuide");
    // Its tips teach it once: a text dialog before them told the same again.
    std::vector<std::string> lessons;
    Lifetime watching;
    Broker::Receive<LayerEnter>().Subscribe(&watching, [&lessons](const LayerEnter& enter) {
        if (enter.View && (enter.View->Name() == ViewNames::TutorialTextDialog ||
                           enter.View->Name() == ViewNames::TutorialTipsDialog))
            lessons.push_back(enter.View->Name());
    });
    game.Tap("pvpButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
    SavePicture("TutorialSequenceDialog");
    game.Tap("dialog.backButton");
    game.Settle();
    EXPECT_EQ(lessons, std::vector<std::string>{std::string(ViewNames::TutorialTipsDialog)});

    const auto reports = server.Requests("/api/player/tutorial/progress");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(JsonValue::Parse(reports[0].body)["tutorial_id"], JsonValue(ToInt(TutorialAfterSignupType::Pvp)));
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
    EXPECT_FALSE(Manager()->IsPlaying());

    game.Back();
    game.Tap("live");
    EXPECT_FALSE(Manager()->IsPlaying()) << "a finished tutorial does not play again";
    EXPECT_TRUE(game.Shows("Tap to close"));
    EXPECT_NO_THROW(game.Tap("closeButton"));
}

// A lit card is one that a tap opens. While the line that tells of Versus Live is read, the window takes every tap, so
// the card waits under the cover with the rest; then the first tap on the lit card, at once, opens it.
TEST_F(TutorialSequenceFlow, TheFirstTapOnTheLitVersusLiveCardOpensIt)
{
    Unfinish(TutorialAfterSignupType::Pvp);
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 8; });
    game.StartInTown();
    game.Tap("live");
    ReadLine("Lives are where your unit takes the stage");
    UntilTypedOut();
    ASSERT_TRUE(game.Shows("Start with Versus Live"));
    const auto isReachable = [&] {
        try {
            game.PointOn("pvpButton");
            return true;
        } catch (const DriverError&) {
            return false;
        }
    };
    EXPECT_FALSE(isReachable()) << "the window takes the tap";
    EXPECT_FALSE(game.FindOrNull("goGuideArrow")) << "so nothing points at the card";

    game.Tap("TutorialMessageWindow.button");
    EXPECT_TRUE(game.FindOrNull("goGuideArrow"));
    game.Tap("pvpButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
}

// Below the rank that opens Versus Live the guide would point at a locked card, wait for a screen that never opens and
// hold the back key for the rest of the session: it waits for that rank.
TEST_F(TutorialSequenceFlow, TheLiveTabKeepsItsGuideUntilVersusLiveIsOpen)
{
    Unfinish(TutorialAfterSignupType::Pvp);
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 5;
        player["exp"] = 1200;
    });
    // A unit of that rank has a place fewer.
    server.EditDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& deck : decks.Items())
            deck["player_deck_units"].Items().resize(4);
    });
    game.StartInTown();
    game.Tap("live").Settle();
    EXPECT_FALSE(Manager()->IsPlaying());
    game.Back().Settle();
    EXPECT_FALSE(game.Shows("You can't go back right now.")) << "the back key is hers";
    EXPECT_FALSE(FindComponent<BattleList>(Inactive::Include)->IsCurrentOpen()) << "the list closed";
}

// The sample player has fought in Versus Live for weeks (her history and her place in its ranking say so): the Live
// tab's guide, which waits for a player who has yet to meet it, is behind her, and the tab is hers from the first tap.
TEST_F(TutorialSequenceFlow, TheSamplePlayerHasLongBeenThroughTheLiveTabsGuide)
{
    // Her finished lessons as the sample ships them, without those that the suite adds for every test.
    const JsonValue shipped =
        JsonValue::Parse(ReadFile(SourceDirectory() / "assets/server/shared/initialize/player.json"));
    server.EditDocument("shared/initialize/player",
                        [&](JsonValue& player) { player["player_tutorial_ids"] = shipped["player_tutorial_ids"]; });
    ASSERT_FALSE(server.Document("/api/pvp/history")["pvp_histories"].Items().empty());
    game.StartInTown();
    game.Tap("live").Settle();
    EXPECT_FALSE(Manager()->IsPlaying());
    EXPECT_FALSE(game.Shows("Start with Versus Live"));
    game.Tap("Versus Live").UntilView(ViewNames::TownPvpTop);
}

TEST_F(TutorialSequenceFlow, ThePlusOnTheLitVersusLiveCardOpensTheCardOverTheHome)
{
    PressThePlusOfTheLitCardOver(ViewNames::TownHome, ViewNames::TownHome, "visualMenuButton");
}

TEST_F(TutorialSequenceFlow, ThePlusOnTheLitVersusLiveCardOpensTheCardOverARoomList)
{
    // Versus Live, opened from the menu, takes the room list's place.
    PressThePlusOfTheLitCardOver(ViewNames::TownGameEventCorpsChoice, ViewNames::TownGameEventQuestList,
                                 "gridScroll[0].questButton");
}

// The list that holds the lit card may close under the guide, as when the menu is switched from elsewhere: no tap on
// the card can come then, so the tutorial gives up for now, and the cover and the hold on the back key go with it. It
// is still to be played.
TEST_F(TutorialSequenceFlow, TheLiveGuideGivesUpWhenItsListClosesUnderIt)
{
    GuideVersusLiveOver(ViewNames::TownGameEventCorpsChoice);
    Broker::Publish(OpenBattleListMessage{false});
    game.Settle();
    EXPECT_FALSE(Manager()->IsPlaying());
    EXPECT_FALSE(game.FindOrNull("goGuideArrow"));
    EXPECT_NO_THROW(game.PointOn("cancelButton")) << "nothing covers the room list";
    game.Back().UntilView(ViewNames::TownGameEventQuestList);
    EXPECT_TRUE(server.Requests("/api/player/tutorial/progress").empty());
}

TEST_F(TutorialSequenceFlow, AStepThatFindsTheTutorialPointlessFinishesItAndStopsTheSequence)
{
    game.StartInTown();
    const auto sequence = New<TutorialSequence>();
    sequence->tutorialType = TutorialAfterSignupType::Archive;
    for (const std::string_view step :
         {R"({"kind": "CheckItemPossession", "itemType": 111, "itemId": 1, "needQuantity": 1000000})",
          R"({"kind": "Guide", "focusId": "never"})"})
        sequence->AddEvent(SequenceKinds::ReadEvent(JsonValue::Parse(step)));
    const auto& focuses = Record<FocusTutorialGuideMessage>();
    Manager()->AddSequences({sequence});
    Broker::Publish(TriggerCheckConditionsMessage{});
    game.Settle();

    const auto reports = server.Requests("/api/player/tutorial/progress");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(JsonValue::Parse(reports[0].body)["tutorial_id"], JsonValue(ToInt(TutorialAfterSignupType::Archive)));
    EXPECT_FALSE(Manager()->IsPlaying());
    EXPECT_TRUE(focuses.empty()) << "the sequence went no further";

    Broker::Publish(TriggerCheckConditionsMessage{});
    game.Settle();
    EXPECT_FALSE(Manager()->IsPlaying()) << "it is finished now";
    EXPECT_NO_THROW(game.Tap("visualMenuButton"));
}

TEST_F(TutorialSequenceFlow, AGuideThatReportsTheTutorialEndsWhenTheServerHasAnswered)
{
    game.StartInTown();
    ShowGuidedButtons();
    const auto sequence = New<TutorialSequence>();
    sequence->tutorialType = TutorialAfterSignupType::Archive;
    sequence->AddEvent(SequenceKinds::ReadEvent(
        JsonValue::Parse(R"({"kind": "GuideAndClickRequestCompletedTutorial", "focusId": "Guided"})")));
    Manager()->AddSequences({sequence});
    Broker::Publish(TriggerCheckConditionsMessage{});
    game.Step(2);

    server.HoldNext("/api/player/tutorial/progress");
    game.Tap("guidedButton");
    EXPECT_TRUE(Manager()->IsPlaying()) << "the tap alone does not end it";
    server.Release();
    game.Settle();
    EXPECT_FALSE(Manager()->IsPlaying());
    EXPECT_EQ(server.Requests("/api/player/tutorial/progress").size(), 1u);
}

TEST_F(TutorialSequenceFlow, AwardLiveIsExplainedWhenItsTopFirstOpens)
{
    Unfinish(TutorialAfterSignupType::PvpEx);
    PrepareArenas(*this);
    game.Open(ViewNames::TownPvpExTop);
    game.UntilView(ViewNames::TutorialTipsDialog);
    EXPECT_EQ(game.TextOf("titleText"), "Award Live") << "the tip goes by the name of the mode";
    SavePicture("TutorialSequenceTips");
    game.Tap("dialog.backButton");
    game.UntilView(ViewNames::TownPvpExTop);
    EXPECT_FALSE(Manager()->IsPlaying());
    EXPECT_EQ(server.Requests("/api/player/tutorial/progress").size(), 1u);
}

// A replay of a cut-off challenge that the next start takes up opens the Award Live's top over the home. Its tip closes
// the menu's lists as any sequence does, and leaves the top as it found it: the home's header, side buttons and footer
// stay on the home, under the top, whether or not the tip has been closed.
TEST_F(TutorialSequenceFlow, AwardLivesTipOverTheHomeLeavesTheHomesMenuOnTheHome)
{
    Unfinish(TutorialAfterSignupType::PvpEx);
    PrepareArenas(*this);
    ASSERT_EQ(game.Stack(), std::vector<std::string>{std::string(ViewNames::TownHome)});
    game.Open(ViewNames::TownPvpExTop);
    game.UntilView(ViewNames::TutorialTipsDialog).Settle();
    for (const char* moment : {"under the tip", "once it is closed"}) {
        SCOPED_TRACE(moment);
        for (const char* homes : {"Presents", "Missions", "Audition", "Archive"})
            EXPECT_FALSE(game.Shows(homes)) << homes << " of the home's menu over the top";
        if (game.TopView() == ViewNames::TutorialTipsDialog)
            game.Tap("dialog.backButton").UntilView(ViewNames::TownPvpExTop).Settle();
    }
    game.Back().UntilView(ViewNames::TownHome).Settle();
    EXPECT_TRUE(game.Shows("Presents") && game.Shows("Audition")) << "the home's header and footer, on the home";
}

TEST_F(TutorialSequenceFlow, TheArchiveStepGoesOnOnceTheMemberPageHasSlidIn)
{
    game.StartInTown();
    const auto sequence = New<TutorialSequence>();
    sequence->tutorialType = TutorialAfterSignupType::Archive;
    for (const std::string_view step :
         {R"({"kind": "WaitArchiveAnimation", "startPointViewName": "TownArchiveMember"})",
          R"({"kind": "Guide", "focusId": "afterSlide"})"})
        sequence->AddEvent(SequenceKinds::ReadEvent(JsonValue::Parse(step)));
    sequence->AddCondition(SequenceKinds::ReadCondition(
        JsonValue::Parse(R"({"kind": "TransitionView", "viewNames": ["TownArchiveMember"]})")));
    std::vector<bool> wasSlideCompleted;
    Broker::Receive<FocusTutorialGuideMessage>().Subscribe(this, [&](const FocusTutorialGuideMessage&) {
        wasSlideCompleted.push_back(game.Find<CommonCharacterSlide>("characterSlide")->IsCompleted());
    });
    Manager()->AddSequences({sequence});

    const auto archive = New<TownArchiveProperties>();
    archive->SetCharacterId(4);
    archive->IsFocusOnAnyBadge = false;
    game.Open(ViewNames::TownArchive, archive);
    game.Tap("desideButton");
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_THAT(wasSlideCompleted, testing::ElementsAre(true));
}

} // namespace
} // namespace Orvel
