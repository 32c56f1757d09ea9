#pragma once

#include "engine/movie/movie_controller.h"
#include "engine/reactive/event.h"
#include "engine/tween/tween.h"

namespace Orvel {

class CanvasGroup;

using OnPlayEvent = Event<Ref<MovieStream>>;

/// The movie of a screen. Set it up with a path on the device or among the built-in assets, then play it. Its sound is
/// at the music's main volume.
class MoviePlayerBase : public Component {
public:
    void SetupPlayer(const std::string& path, bool isLoop);
    /// Looping plays the first once and repeats the rest.
    void SetupPlayer(const std::vector<std::string>& paths, bool isLoop);

    /// From the beginning, a few frames from now. `OnPlay` tells when, or `OnError` that it will not.
    void Play();
    void PlayImmediately();
    void StopMovie();
    /// `isDelayed` gives a play that was just asked for a few frames to begin.
    void PauseOrResume(bool isPause, bool isDelayed = false);
    /// See `MovieStream::SetReleasesWhilePaused`.
    void SetReleasesWhilePaused(bool value);
    /// Pauses at once, and one that releases while paused lets go of its decoders now: for a movie taken out of sight,
    /// which has no update of its own to do it by.
    void PauseOutOfSight();
    /// Shows the first picture of a movie that is ready.
    void PrepareForRendering();
    void ResetLoopCount();
    void SetVolume();

    OnPlayEvent& OnPlay() { return onPlay; }
    /// The movie has played to its end, and is being prepared again.
    Event<>& OnComplete() { return onComplete; }
    /// A movie that was asked to play could not start, or broke off.
    Event<>& OnError() { return onError; }

    /// From 0 to below 1.
    float Progress() const { return progress; }
    bool IsPlaying() const { return HasStatus(MovieStatus::Playing); }
    bool IsReady() const { return HasStatus(MovieStatus::Ready); }
    bool IsError() const { return isSetupError || HasStatus(MovieStatus::Error); }
    /// The file name of the single path that was last set up.
    const std::string& CurrentFile() const { return currentFile; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::string SingleMoviePath;
    std::vector<std::string> MultiMoviePaths;
    bool IsLoopMovie = false;
    /// How often a looping movie has wrapped since it was played.
    int LoopCount = 0;

protected:
    /// Runs before each new set-up.
    virtual void PrepareSetupPlayer() {}

    /// Empty when there is no controller.
    Ref<MovieStream> Player() const;
    void UpdateMovieInfo(const MovieInfo& info) { totalFrames = info.totalFrames; }

    /// That of this object, made if need be, unless the layout names another.
    OptionalHandle<MovieController> movieController;
    bool pauseOrResumeOnDisable = false;
    OnPlayEvent onPlay;
    Event<> onComplete;
    FIELDS(movieController, pauseOrResumeOnDisable, onPlay, onComplete)

    MovieStatus currentPlayerStatus = MovieStatus::Stop;
    /// Of the movie last started.
    uint32_t totalFrames = 0;

private:
    bool HasStatus(MovieStatus status) const;
    void FindController();
    bool SetFile(const std::string& path, MovieStream::SetMode mode);
    void BeginRequest();
    void ReportError();
    void OnApplicationPauseCallback(bool appPause);
    Routine PlayMovie();
    Routine PauseRoutine(bool pause, bool isDelayed);

    Event<> onError;
    RoutineHandle playRoutine;
    std::string currentFile;
    float progress = 0;
    bool isPlayWait = false;
    bool isSetupError = false;
    /// Whether it was paused already when the application went to the background.
    bool isPause = false;
    bool needUpdateIsPause = true;
};

/// A movie that can be faded in and out. `<Node script="UIMoviePlayer"/>` is all that a layout needs.
class UIMoviePlayer : public MoviePlayerBase {
public:
    void SetAlpha(bool isShow);
    /// Does nothing, and calls nothing, while a fade runs.
    void DoAlphaFade(bool isShow, std::function<void(bool)> onCompleted = {});

    void OnDestroy() override;

protected:
    /// That of this object, made if need be, unless the layout names another.
    OptionalHandle<CanvasGroup> fader;
    float fadeDuration = 0.3f;
    FIELDS_WITH_BASE(MoviePlayerBase, fader, fadeDuration)

private:
    Handle<CanvasGroup> Fader();

    Tween faderTweener;
    bool isFading = false;
};

} // namespace Orvel
