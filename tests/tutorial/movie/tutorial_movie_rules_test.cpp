/*
 * Checks the movie layer's static rules, which say for a step or a state of the layer what to
 * play, what a skip ends and what to log, without opening the layer itself. The last test covers
 * the stored answer to the movie question, which is read and written through whichever world is
 * current.
 */
#include "core/settings/world_settings.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "tutorial/movie/movie_skip_state.h"
#include "tutorial/movie/tutorial_step_movie_player_layer.h"

namespace Orvel {
namespace {

using enum TutorialStepType;
using Layer = TutorialStepMoviePlayerLayer;

class TutorialMovieRules : public ApiTest {};

TEST_F(TutorialMovieRules, EachStepPlaysItsOwnMovieAndOnlyTheOpeningShipsWithTheClient)
{
    LoadSampleMasterData();
    struct Case {
        TutorialStepType step;
        const char* path;
        bool isPreInstall;
    };
    // Start and OpeningMovie are separate steps with separate files. The pre-installed one belongs
    // to Start, while OpeningMovie plays the file for the background download.
    for (const Case& test : {
             Case{Start, "Movies/Tutorial/Opening.usm", true},
             Case{OpeningMovie, "Movies/Tutorial/BackgroundDownloading.usm", false},
             Case{AfterDemoProduceMovie, "Movies/Tutorial/AfterDemoProduce.usm", false},
             Case{AfterFullDownloadMovie, "Movies/Tutorial/AfterFullDownload.usm", false},
             Case{ProduceMovie, "Movies/Tutorial/Produce.usm", false},
             Case{InputName, "", false},
             Case{MemberFragment, "", false},
         }) {
        const TutorialMoviePath movie = Layer::GetMoviePathInfo(test.step);
        EXPECT_EQ(movie.path, test.path) << ToInt(test.step);
        EXPECT_EQ(movie.isPreInstall, test.isPreInstall) << ToInt(test.step);
    }
}

TEST_F(TutorialMovieRules, SkippingEndsOnlyAMovieThatIsPlaying)
{
    using enum Layer::Step;
    EXPECT_EQ(Layer::SkipActionOf(PlayingOpeningMovie), Layer::SkipAction::CompleteOpeningMovie);
    EXPECT_EQ(Layer::SkipActionOf(PlayingMovie), Layer::SkipAction::CompleteMovie);
    // While the layer waits for a download, or has finished, there is no movie to complete, so a
    // skip must do nothing.
    for (const Layer::Step step : {WaitingMovieDownload, WaitingBackgroundDownload, Finish})
        EXPECT_EQ(Layer::SkipActionOf(step), Layer::SkipAction::None);
}

TEST_F(TutorialMovieRules, ThreeOfTheMoviesAreLoggedWhenTheyEnd)
{
    using enum TutorialLogPassingPointType;
    EXPECT_EQ(Layer::PassingPointAfterMovie(OpeningMovie), Movie0);
    EXPECT_EQ(Layer::PassingPointAfterMovie(AfterDemoProduceMovie), Movie1);
    EXPECT_EQ(Layer::PassingPointAfterMovie(AfterFullDownloadMovie), Movie2);
    // Having a movie does not imply a log entry: ProduceMovie plays one and still has no passing
    // point.
    EXPECT_EQ(Layer::PassingPointAfterMovie(ProduceMovie), std::nullopt);
}

TEST_F(TutorialMovieRules, TheAnswerAboutMoviesIsKeptForEachWorld)
{
    WorldSettings::SetCurrentWorldId(1);
    EXPECT_EQ(MovieSkipStates::Current(), MovieSkipState::None);
    MovieSkipStates::SetCurrent(MovieSkipState::Play);

    WorldSettings::SetCurrentWorldId(2);
    // World 1 already holds Play at this point, so None shows that the answer does not leak into
    // another world.
    EXPECT_EQ(MovieSkipStates::Current(), MovieSkipState::None);
    MovieSkipStates::SetCurrent(MovieSkipState::Skip);

    // Going back to world 1 shows that the Skip stored under world 2 did not overwrite its answer.
    WorldSettings::SetCurrentWorldId(1);
    EXPECT_EQ(MovieSkipStates::Current(), MovieSkipState::Play);
}

} // namespace
} // namespace Orvel
