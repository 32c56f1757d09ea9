/*
 * Opens the tutorial's movie and name-entry views and takes a look at each, then tests how some of
 * them behave. Each test brings up its own view through the fixture's shared game driver. The step
 * movie's test goes furthest: it measures the control bar before, during and after its seek bar is
 * shown.
 */
#include "common/arguments/tutorial_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "engine/ui/graphics/hit_test.h"
#include "media/movie/common_movie_player.h"
#include "tests/support/every_view.h"
#include "tutorial/movie/movie_skip_state.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TutorialStepMoviePlayer)
{
    game.StartInTutorial();
    TutorialManager::Instance()->SetStep(TutorialStepType::Start);
    ViewDirector::Current().Replace(0, ViewNames::TutorialStepMoviePlayer);
    // Replace goes straight to the director, not through the driver, so the test itself waits for
    // the view before looking at it.
    game.UntilView(ViewNames::TutorialStepMoviePlayer);
    Look(ViewNames::TutorialStepMoviePlayer);

    // The busy sign comes over the movie while the tutorial asks the server: it and the movie's controls, which a touch
    // shows, stand apart.
    const Handle<EngineObject> controls = game.Find("controlBar");
    const auto player = controls->GetRectTransform()->GetComponentInParent<CommonMoviePlayer>();
    player->FadeOut(false, true);
    const Rect busy = ShowBusySign("TutorialStepMoviePlayerBusy");
    // A hidden bar would make the overlap check below meaningless, so the test stops here.
    ASSERT_TRUE(controls->IsActiveInHierarchy());
    EXPECT_FALSE(ScreenRect(*controls->GetRectTransform()).Overlaps(busy));
    EXPECT_TRUE(game.FindOrNull("playButton")) << "the bar keeps its button";
    HideBusySign();

    // With its seek bar again, it spans the foot as it did.
    const Rect compact = ScreenRect(*controls->GetRectTransform());
    player->SetTimelineActive(true);
    game.Settle();
    const Rect spanning = ScreenRect(*controls->GetRectTransform());
    EXPECT_EQ(spanning.x, compact.x);
    // With a player 1000 wide, the bar must be wider than 900, from the same left edge as the
    // compact one.
    EXPECT_GT(spanning.width, 0.9f * ScreenRect(*player->GetRectTransform()).width);
    player->SetTimelineActive(false);
    game.Settle();
    // The whole rectangle must match, so switching the seek bar on and off leaves no shift behind.
    EXPECT_EQ(ScreenRect(*controls->GetRectTransform()), compact);
}

TEST_F(EveryView, TutorialInputNameDialog)
{
    game.Open(ViewNames::TutorialInputNameDialog).Type("textField", "Producer");
    Look(ViewNames::TutorialInputNameDialog);
}

TEST_F(EveryView, TutorialMoviePlaybackConfirmDialog)
{
    Check(ViewNames::TutorialMoviePlaybackConfirmDialog, {}, "backButton");
    EXPECT_EQ(MovieSkipStates::Current(), MovieSkipState::Skip);
}

TEST_F(EveryView, TutorialMoviePlayer)
{
    const auto movie = New<TutorialMoviePlayerProperties>();
    movie->SetMovieRealPath("Movies/Tutorial/Opening.usm");
    game.Open(ViewNames::TutorialMoviePlayer, movie);
    Look(ViewNames::TutorialMoviePlayer);
    // Skipping takes two presses, and the player must be gone after the second.
    game.Tap("skipButton").Tap("primaryButton");
    EXPECT_FALSE(game.Stands(ViewNames::TutorialMoviePlayer));
}

} // namespace
} // namespace Orvel
