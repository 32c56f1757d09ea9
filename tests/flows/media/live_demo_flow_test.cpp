/*
 * Drives live demos through the running game and checks what they do when the song loops, when the
 * player taps, skips or closes, and when the song's data is missing. A home demo is opened over a
 * town screen with an optional story and tips. The first loop or a skip then moves it on to the
 * story, to the tips or back to the screen beneath. The tests begin in town, start recording
 * messages before the step that should publish them, and then wait on views, objects or the
 * stage's loaded state. The recorded lists keep growing, so later counts include what came before.
 */
#include "base/containers/collections.h"
#include "common/dialogs/tips/tips_properties.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "masterdata/events/home_event.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "media/scenario/scenario_properties.h"
#include "messages/global_menu_messages.h"
#include "messages/home_broker_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "sound/sound_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/overlays/loading_screen.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// The sample's first event live demo loops the song's first 16 seconds.
constexpr double LoopSeconds = 16;

// Steps shared by the tests of home demos. Call StartInTown before OpenHomeDemo, as the demo is
// pushed over the screen that is already up and returns to it when it ends.
class LiveDemoFlow : public GameFlow {
public:
    /// Its one page, and the tap that ends it.
    void ReadTheStory()
    {
        // The page's text is awaited first, so that the tap meets the page and not the story's
        // opening. Returning only once the demo is the view again lets callers go straight on with
        // it.
        game.Until([&] { return game.Shows("That was quick!"); }, "the story's page");
        game.Tap("fullScreenTap");
        game.UntilView(ViewNames::CommonLiveDemoScene);
    }

    /// A home event's opening, followed by a story unless `story` is empty, or else by its tips, if it has any.
    void OpenHomeDemo(std::string story, bool hasTips = false)
    {
        const auto demo = New<LiveDemoSceneProperties>();
        demo->SetEventLiveDemoId(1);
        demo->SetIsHomeAdv(true);
        demo->ScenarioProperties = New<ScenarioProperties>();
        demo->ScenarioProperties->SetFileName(std::move(story));
        demo->HomeAdvTipsProperties = New<HomeAdvTipsProperties>();
        if (hasTips)
            demo->HomeAdvTipsProperties->Pages = ToListOf<Row<ITipsPage>>(Table<EventTipsData>().All());
        // So that they can be closed on their first page.
        demo->HomeAdvTipsProperties->IsCommon = true;
        game.Open(ViewNames::CommonLiveDemoScene, demo).UntilView(ViewNames::CommonLiveDemoScene);
        // The view is current before its stage has loaded, so both are awaited, and then the tap
        // area. Callers can count LoopSeconds or tap at once when this returns.
        game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage");
        UntilTheScreenTakesTaps();
    }

    void UntilTheScreenTakesTaps()
    {
        game.Until([&] { return game.FindOrNull("tapScreen") != nullptr; }, "the demo to take taps");
    }
};

TEST_F(LiveDemoFlow, TheFirstLoopOpensTheStoryOnceAndEachLoopResetsTheSwingingParts)
{
    game.StartInTown();
    // This message is recorded on the avatars' own broker, which has to be named here. The other
    // recordings in these tests use the default one.
    const auto& springs = Record<EnableSpringBoneMessage>(AvatarContext::Broker());
    const auto& stepIns = Record<HomeLiveDemoStepInTipsMessage>();
    OpenHomeDemo("Scenarios/Test/Short");

    game.Advance(LoopSeconds);
    game.UntilView(ViewNames::ScenarioPop);
    // The last message carries index 5, which fits six members counted from 0.
    ASSERT_EQ(springs.size(), 6u) << "one for each member placed from the group";
    EXPECT_FALSE(springs.back().IsEnable);
    EXPECT_EQ(springs.back().PositionIndex, 5);
    EXPECT_FLOAT_EQ(springs.back().DelayResetSeconds, 0.5f);

    // Recorded only now, with the story already open, so the last message tells of the menu's
    // state on the way back to the demo and not of the demo's opening.
    const auto& menus = Record<GlobalMenuActiveMessage>();
    ReadTheStory();
    game.UntilView(ViewNames::CommonLiveDemoScene);
    EXPECT_EQ(stepIns.size(), 1u);
    ASSERT_FALSE(menus.empty());
    EXPECT_FALSE(menus.back().IsActive) << "the demo goes on without the global menu";
    // The extra second carries the demo past the end of the second loop, since no view change
    // marks it. Six more resets then bring the total from 6 to 12, while the view stays the same.
    game.Advance(LoopSeconds + 1);
    EXPECT_EQ(game.TopView(), ViewNames::CommonLiveDemoScene) << "a second loop opens nothing more";
    EXPECT_EQ(springs.size(), 12u);
}

TEST_F(LiveDemoFlow, SkippingTwiceOpensTheStoryOnce)
{
    game.StartInTown();
    OpenHomeDemo("Scenarios/Test/Short");
    game.Tap("tapScreen").Tap("skipButton");
    game.UntilView(ViewNames::ScenarioPop);
    ReadTheStory();
    game.UntilView(ViewNames::CommonLiveDemoScene);
    // The demo is the top view again before it can be tapped, so the second skip has to wait for
    // the tap area.
    UntilTheScreenTakesTaps();

    game.Tap("tapScreen").Tap("skipButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonLiveDemoScene);
}

// The skip lands on the frame that the first loop closes, or on one of the frames after it, while the demo moves on by
// itself: to its story, or, without one, back to the screen under it.
TEST_F(LiveDemoFlow, ASkipAsTheFirstLoopClosesMovesOnOnce)
{
    game.StartInTown();
    // The archive lies between the demo and the town, so a demo that closed twice would show the
    // town and fail the check at the end of the round.
    game.Open(ViewNames::TownArchive).UntilView(ViewNames::TownArchive);
    const auto& loops = Record<RepeatedBgmMessage>();
    for (const std::string story : {"Scenarios/Test/Short", ""}) {
        for (const int framesAfter : {0, 1, 2, 4, 8}) {
            for (const bool isPressedBefore : {true, false}) {
                SCOPED_TRACE(fmt::format("{}, {} frames after, {}", story.empty() ? "no story" : "a story", framesAfter,
                                         isPressedBefore ? "pressed before" : "tapped"));
                // The list runs on through all 20 rounds (2 stories, 5 delays, 2 ways to press),
                // so a round's own loop is the first message beyond the count taken here.
                const size_t before = loops.size();
                OpenHomeDemo(story);
                // Stops at 14 of the 16 seconds, which leaves time to bring up the button and find
                // its place before the loop closes.
                game.Advance(LoopSeconds - 2);
                game.Tap("tapScreen");
                // The point is kept because the button may be gone by the time of the press, once
                // the demo has begun to move on.
                const Vector2 skip = game.PointOn("skipButton");
                // With framesAfter at 4, a press made before is held over the loop's end and let
                // go 4 frames later, while the other kind goes down and up only after those 4
                // frames.
                if (isPressedBefore)
                    game.Press(skip);
                game.Until([&] { return loops.size() > before; }, "the first loop", 5);
                game.Step(framesAfter);
                if (!isPressedBefore)
                    game.Press(skip);
                game.Release().Settle();

                if (!story.empty()) {
                    game.UntilView(ViewNames::ScenarioPop);
                    ReadTheStory();
                    game.Settle();
                    ASSERT_EQ(game.TopView(), ViewNames::CommonLiveDemoScene) << "the story came once";
                    // After a story the demo stays open, so the test closes it. Without one the
                    // demo has closed itself, and both paths meet on the archive, ready for the
                    // next round.
                    ViewDirector::Current().Pop();
                }
                game.UntilView(ViewNames::TownArchive);
                game.Settle();
                ASSERT_EQ(game.TopView(), ViewNames::TownArchive) << "one screen closed";
            }
        }
    }
}

TEST_F(LiveDemoFlow, WithNeitherStoryNorTipsTheFirstLoopEndsTheDemoAndLiftsTheSuppressions)
{
    game.StartInTown();
    const auto& rankUps = Record<PlayerRankUpSuppressMessage>();
    OpenHomeDemo("");
    game.Advance(LoopSeconds);
    game.UntilView(ViewNames::TownHome);

    ASSERT_FALSE(rankUps.empty());
    // Others may publish this message too, so only those from the first publisher are counted: one
    // that suppresses as the demo opens and one that lifts it at the end.
    const auto byDemo =
        Where(rankUps, [&](const auto& message) { return message.Publisher == rankUps.front().Publisher; });
    ASSERT_EQ(byDemo.size(), 2u);
    EXPECT_TRUE(byDemo.front().IsSuppress);
    EXPECT_FALSE(byDemo.back().IsSuppress);
    EXPECT_FALSE(ComponentLocator::Get<DanceSceneManager>()->IsLoaded());
}

TEST_F(LiveDemoFlow, WithoutAStoryTheTipsFollowAndClosingThemEndsTheDemo)
{
    game.StartInTown();
    // An empty story name sends the skip on to the tips.
    OpenHomeDemo("", true);
    game.Tap("tapScreen").Tap("skipButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
    game.Back();
    game.UntilView(ViewNames::TownHome);
}

// The title still fades off the stage when it has loaded: the tap that comes then is the player's first.
TEST_F(LiveDemoFlow, TheFirstTapAsTheStageComesInShowsTheButton)
{
    game.StartInTown();
    for (const bool isHomeAdv : {true, false}) {
        SCOPED_TRACE(isHomeAdv ? "a story's opening" : "a replay");
        const auto demo = New<LiveDemoSceneProperties>();
        demo->SetEventLiveDemoId(1);
        demo->SetIsHomeAdv(isHomeAdv);
        game.Open(ViewNames::CommonLiveDemoScene, demo).UntilView(ViewNames::CommonLiveDemoScene);
        game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage");

        // Taps the middle of the screen without waiting for the tap area, as a wait could hide a
        // first tap that was lost. The button must be active straight after it.
        game.TapAt(Screen::Size() / 2.0f);
        const auto shown = game.FindOrNull(isHomeAdv ? "skipButton" : "closeButton");
        ASSERT_TRUE(shown && shown->IsActiveInHierarchy());
        game.Tap(isHomeAdv ? "skipButton" : "closeButton");
        game.UntilView(ViewNames::TownHome);
    }
}

// The buttons do nothing until the stage is up, and the loading mark stands where they come meanwhile: a tap while it
// loads brings them once they can be used and the mark has gone.
TEST_F(LiveDemoFlow, ATapWhileTheStageLoadsBringsTheButtonOnceItCanBeUsed)
{
    game.StartInTown();
    const auto overlays = ComponentLocator::Get<CommonOverlayObjects>();
    const auto stage = ComponentLocator::Get<DanceSceneManager>();
    for (const bool isHomeAdv : {true, false}) {
        SCOPED_TRACE(isHomeAdv ? "a story's opening" : "a replay");
        const auto demo = New<LiveDemoSceneProperties>();
        demo->SetEventLiveDemoId(1);
        demo->SetIsHomeAdv(isHomeAdv);
        ViewDirector::Current().Push(ViewNames::CommonLiveDemoScene, demo);
        game.Until([&] { return game.FindOrNull("tapScreen") && overlays->IsIndicatorShowing(); },
                   "the loading mark over the title");
        // Makes sure that the tap below really comes during loading. Had the stage finished
        // already, the test would pass without trying the case.
        ASSERT_FALSE(stage->IsLoaded());
        game.Press(game.PointOn("tapScreen")).Release();

        const std::string button = isHomeAdv ? "skipButton" : "closeButton";
        const auto isShown = [&] {
            const auto shown = game.FindOrNull(button);
            return shown && shown->IsActiveInHierarchy();
        };
        game.Until(
            [&] {
                // Checked at each poll, not just at the end: a button that is active while the
                // stage is still loading fails the test even if the stage loads a moment later.
                EXPECT_TRUE(stage->IsLoaded() || !isShown()) << "shown while it can do nothing";
                return isShown();
            },
            "the button, once the stage is up", 10);
        // The loading screen may be absent altogether, which counts as gone just as an inactive
        // one does.
        const auto mark = ComponentLocator::GetOrNull<LoadingScreen>();
        EXPECT_FALSE(mark && mark->IsActiveInHierarchy()) << "it comes where the loading mark stood, once it has gone";
        game.Tap(button);
        game.UntilView(ViewNames::TownHome);
    }
}

TEST_F(LiveDemoFlow, ASongThatTheDataLacksClosesTheDemo)
{
    // The three expectations are named locals, so they last until the test ends and cover the
    // errors raised while the demo opens and closes.
    const ExpectedErrors missing("There is no song 999 for the live demo");
    const ExpectedErrors row("has no Id[999]");
    const ExpectedErrors title("Songs/Titles/999");
    game.StartInTown();
    const auto demo = New<LiveDemoSceneProperties>();
    demo->SetBattleMusicId(999);
    game.Open(ViewNames::CommonLiveDemoScene, demo);
    game.UntilView(ViewNames::TownHome, 10);
}

TEST_F(LiveDemoFlow, TheSongsEffectWaitsForItsCue)
{
    game.StartInTown();
    const auto demo = New<LiveDemoSceneProperties>();
    demo->SetEventLiveDemoId(1);
    game.Open(ViewNames::CommonLiveDemoScene, demo).UntilView(ViewNames::CommonLiveDemoScene);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Settle();
    // Looked for once the stage has loaded and settled, so the text's absence shows that loading
    // alone doesn't bring it. The test then publishes the cue itself instead of waiting for the
    // song to reach it.
    EXPECT_FALSE(game.Shows("Encore!"));

    Broker::Publish(UITimelineMessage{PublishMessageType::UIEvent, "cheer", {}});
    game.Until([&] { return game.Shows("Encore!"); }, "the cheer");
    EXPECT_TRUE(game.Shows("Encore!"));
}

} // namespace
} // namespace Orvel
