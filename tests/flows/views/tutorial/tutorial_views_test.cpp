#include "common/arguments/tutorial_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "tests/support/every_view.h"
#include "tutorial/movie/movie_skip_state.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TutorialStepMoviePlayer)
{
    game.StartInTutorial();
    TutorialManager::Instance()->SetStep(TutorialStepType::Start);
    ViewDirector::Current().Replace(0, ViewNames::TutorialStepMoviePlayer);
    game.UntilView(ViewNames::TutorialStepMoviePlayer);
    Look(ViewNames::TutorialStepMoviePlayer);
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
    game.Tap("skipButton").Tap("primaryButton");
    EXPECT_FALSE(game.Stands(ViewNames::TutorialMoviePlayer));
}

} // namespace
} // namespace Orvel
