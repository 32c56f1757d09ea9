#pragma once

#include "common/arguments/tutorial_properties.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "masterdata/tables/guides/tutorials.h"
#include "tutorial/movie/tutorial_base_movie_player_layer.h"

namespace Orvel {

struct DownloadInformation;

/// Plays the first-run tutorial's movies and leads it from one screen to the next around them: from the opening movie
/// through the name, the options, the centre and the first story scene to the demonstration battle, and on after the
/// later movies to the downloads, the home and the produce battle.
class TutorialStepMoviePlayerLayer final : public TutorialBaseMoviePlayerLayer<TutorialStepMoviePlayerProperties> {
public:
    enum class Step { PlayingOpeningMovie, WaitingMovieDownload, PlayingMovie, WaitingBackgroundDownload, Finish };

    /// The movie of a tutorial step: an empty path for a step that has none.
    static TutorialMoviePath GetMoviePathInfo(TutorialStepType step);
    /// What skipping does at a point of the screen: nothing, or the end of that movie.
    enum class SkipAction { None, CompleteOpeningMovie, CompleteMovie };
    static SkipAction SkipActionOf(Step step);
    /// The log of a step movie that has been watched or skipped.
    static std::optional<TutorialLogPassingPointType> PassingPointAfterMovie(TutorialStepType step);
    /// The content that the town needs at the least, of what the device lacks.
    static std::vector<Ref<DownloadInformation>> GetTutorialMinimamDownloadInformation();

    Step CurrentScreenStep() const { return step; }

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnSkip() override;

    void StartStep();
    Routine PlayOpeningMovieIfNeedDownloaded();
    Routine PlayMovie();
    /// Answers whether the movie plays: one that the background download has not brought, when that has ended, is
    /// fetched by itself, and one that cannot be had is not.
    RoutineOf<bool> PlayMovieIfNeedDownloaded(std::string path, bool isPreInstall, std::function<void()> onComplete,
                                              bool isFitWidth);
    void OnCompleteOpeningMovie();
    void OnCompleteMovie();
    void OnFinishBackgroundDownload();
    void TransitionNextStep();
    void Hide();
    void ShowPlayerParts();
    /// Starts it only while the screen is shown.
    void Run(Routine routine);
    static bool IsBackgroundDownloading();

    Handle<EngineObject> goSkip;
    Handle<EngineObject> goBackground;
    FIELDS_WITH_BASE(TutorialMoviePlayerLayerBase, goSkip, goBackground)

    Step step = Step::PlayingOpeningMovie;
};

} // namespace Orvel
