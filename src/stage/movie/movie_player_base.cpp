/*
 * Plays one movie or a chain of them through a controller's stream, and fades the picture for a
 * screen. Setting up hands the paths to the stream; `Play` then runs a coroutine that drives the
 * stream until it is ready, starts it and stores its frame count. From there the update watches
 * the status, raises the end and error events, and works out progress and loops from that count.
 * With no path stored, `Play` raises only the error event.
 */
#include "stage/movie/movie_player_base.h"

#include "base/log.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/render/material.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "sound/sound_manager.h"

namespace Orvel {
namespace {

constexpr int PauseDelayFrames = 3;

using SetMode = MovieStream::SetMode;

} // namespace

REGISTER_COMPONENT(MoviePlayerBase);
REGISTER_COMPONENT(UIMoviePlayer);

void MoviePlayerBase::FindController()
{
    if (!movieController)
        movieController = GetOrAddComponent<MovieController>();
}

Ref<MovieStream> MoviePlayerBase::Player() const
{
    return movieController ? movieController->Player() : nullptr;
}

bool MoviePlayerBase::HasStatus(MovieStatus status) const
{
    return Player() && Player()->Status() == status;
}

void MoviePlayerBase::OnWake()
{
    FindController();
    // The controller may sit on another object and outlive this component, so the callback is tied
    // to this one's lifetime.
    movieController->OnApplicationPauseCallback =
        Owner(this).Guard([this](bool paused) { OnApplicationPauseCallback(paused); });
}

void MoviePlayerBase::OnEnable()
{
    if (pauseOrResumeOnDisable)
        PauseOrResume(false);
}

void MoviePlayerBase::OnDisable()
{
    if (pauseOrResumeOnDisable && Player())
        Player()->Pause(true);
}

void MoviePlayerBase::OnDestroy()
{
    if (Player())
        Player()->Dispose();
}

void MoviePlayerBase::OnUpdate()
{
    const Ref<MovieStream> player = Player();
    if (!player)
        return;
    // The previous status is needed because an error is raised here only when playing breaks off;
    // `PlayMovie` reports those met while preparing.
    const MovieStatus before = std::exchange(currentPlayerStatus, player->Status());
    if (currentPlayerStatus == MovieStatus::PlayEnd) {
        player->Prepare();
        onComplete.Invoke();
    } else if (currentPlayerStatus == MovieStatus::Error && before == MovieStatus::Playing) {
        onError.Invoke();
    } else if (currentPlayerStatus != MovieStatus::Stop && totalFrames != 0) {
        const std::optional<MovieFrameInfo> at = player->FrameInfo();
        const int64_t frame = at.value_or(MovieFrameInfo()).number;
        // With 100 frames in all, frame 190 gives 0.9 and frame 205 gives 0.05, a drop that counts
        // as one loop. The test for zero frames above guards this division.
        const float newProgress = static_cast<float>(frame % totalFrames) / static_cast<float>(totalFrames);
        // A movie that is being prepared again, as after it was hidden, has not wrapped.
        if (IsLoopMovie && at && newProgress < progress)
            ++LoopCount;
        progress = newProgress;
    }
}

void MoviePlayerBase::SetupPlayer(const std::string& path, bool isLoop)
{
    // Stands until the path checks pass, so `IsError` also answers for a path that never reached
    // the stream.
    isSetupError = true;
    if (path.empty())
        return LogError("The movie's path is empty");
    if (!MovieStream::Locate(path))
        return LogError("The movie file does not exist\n{}", path);

    isSetupError = false;
    FindController();
    PrepareSetupPlayer();
    currentFile = std::filesystem::path(path).filename();
    SingleMoviePath = path;
    IsLoopMovie = isLoop;
    if (SetFile(path, SetMode::New)) {
        Player()->SetLoop(isLoop);
        Player()->Prepare();
    }
}

void MoviePlayerBase::SetupPlayer(const std::vector<std::string>& paths, bool isLoop)
{
    MultiMoviePaths = paths;
    IsLoopMovie = isLoop;
    FindController();
    // A single path takes the other overload, which also records the file name and prepares at
    // once. A longer list is only queued here, and `PlayMovie` prepares it.
    if (paths.size() == 1) {
        SetupPlayer(paths.front(), isLoop);
    } else if (!paths.empty()) {
        isSetupError = false;
        PrepareSetupPlayer();
        const SetMode append = isLoop ? SetMode::AppendRepeatedly : SetMode::Append;
        for (size_t index = 0; index < paths.size(); ++index) {
            SetFile(paths[index], index == 0 ? SetMode::New : append);
            LogInfo("SetFile[{0}]: {1}\n", index, paths[index]);
        }
    }
    Player()->SetLoop(isLoop);
}

bool MoviePlayerBase::SetFile(const std::string& path, SetMode mode)
{
    if (Player()->SetFile(path, mode))
        return true;
    isSetupError = true;
    LogError("{}: the setup failed", path);
    return false;
}

void MoviePlayerBase::BeginRequest()
{
    playRoutine.Stop();
    SetVolume();
    isPlayWait = true;
    ResetLoopCount();
}

void MoviePlayerBase::Play()
{
    if (SingleMoviePath.empty() && MultiMoviePaths.empty()) {
        LogError("The movie's path is not set.");
        return onError.Invoke();
    }
    FindController();
    BeginRequest();
    Player()->Stop();
    if (HasStatus(MovieStatus::Error))
        return ReportError();
    playRoutine = CoroutineRunner::Run(PlayMovie());
}

Routine MoviePlayerBase::PlayMovie()
{
    // A stopped stream is asked to prepare, then moved on by hand once a frame. The controller may
    // go during a wait, so it is tested again after each.
    while (movieController && !IsReady()) {
        if (HasStatus(MovieStatus::Error))
            co_return ReportError();
        if (HasStatus(MovieStatus::Stop)) {
            Player()->DisposeRendererResource();
            Player()->Prepare();
        }
        movieController->UpdatePlayer();
        co_await NextFrame();
    }
    if (!movieController)
        co_return;
    Player()->Start();
    co_await NextFrame();
    if (!movieController || !Player()->Info())
        co_return;
    UpdateMovieInfo(*Player()->Info());
    onPlay.Invoke(Player());
}

void MoviePlayerBase::ReportError()
{
    LogError("PlayMovie: movie.player.status => Error!");
    onError.Invoke();
}

// Skips the wait for readiness and raises `onPlay` within the call. It makes no controller, so
// without one it does nothing.
void MoviePlayerBase::PlayImmediately()
{
    if (!Player())
        return;
    BeginRequest();
    movieController->Play();
    if (const auto& info = Player()->Info())
        UpdateMovieInfo(*info);
    onPlay.Invoke(Player());
}

void MoviePlayerBase::StopMovie()
{
    // Comes first: a start still waiting would otherwise play the movie once it is ready.
    playRoutine.Stop();
    if (movieController)
        movieController->Stop();
}

void MoviePlayerBase::PauseOrResume(bool pause, bool isDelayed)
{
    CoroutineRunner::Run(PauseRoutine(pause, isDelayed));
}

void MoviePlayerBase::SetReleasesWhilePaused(bool value)
{
    FindController();
    Player()->SetReleasesWhilePaused(value);
}

void MoviePlayerBase::PauseOutOfSight()
{
    if (!Player())
        return;
    Player()->Pause(true);
    movieController->UpdatePlayer();
}

Routine MoviePlayerBase::PauseRoutine(bool pause, bool isDelayed)
{
    // Once a delayed pause has waited its 3 frames, later ones apply at once until the next play
    // sets the flag again.
    if (isDelayed && isPlayWait) {
        co_await WaitFrames(PauseDelayFrames);
        isPlayWait = false;
    }
    if (Player())
        Player()->Pause(pause);
}

void MoviePlayerBase::OnApplicationPauseCallback(bool appPause)
{
    if (appPause) {
        // Read only on the first pause since the last resume, as a repeated one would see the
        // pause made below. A movie paused beforehand stores true here, and so stays paused on
        // return.
        if (std::exchange(needUpdateIsPause, false))
            isPause = Player()->IsPaused();
        PauseOrResume(true);
    } else {
        PauseOrResume(std::exchange(isPause, false));
        needUpdateIsPause = true;
    }
}

void MoviePlayerBase::PrepareForRendering()
{
    if (IsReady())
        Player()->PrepareForRendering();
}

void MoviePlayerBase::ResetLoopCount()
{
    LoopCount = 0;
    // Left at 0.9, it would make the first frames of a new play look like a wrap.
    progress = 0;
}

void MoviePlayerBase::SetVolume()
{
    if (Player())
        Player()->SetVolume(ComponentLocator::Get<SoundManager>()->BgmMainVolume());
}

Handle<CanvasGroup> UIMoviePlayer::Fader()
{
    if (!fader)
        fader = GetOrAddComponent<CanvasGroup>();
    return fader;
}

void UIMoviePlayer::SetAlpha(bool isShow)
{
    Fader()->SetAlpha(isShow ? 1 : 0);
}

void UIMoviePlayer::DoAlphaFade(bool isShow, std::function<void(bool)> onCompleted)
{
    if (std::exchange(isFading, true))
        return;
    faderTweener = Tweens::Fade(this, Fader(), isShow ? 1 : 0, fadeDuration);
    faderTweener.OnComplete([this, isShow, onCompleted = std::move(onCompleted)] {
        // Cleared before the callback, so that the callback may start the next fade.
        isFading = false;
        if (onCompleted)
            onCompleted(isShow);
    });
}

void UIMoviePlayer::OnDestroy()
{
    // The completion holds a bare `this`, so the fade must end before the component does.
    faderTweener.Kill();
    MoviePlayerBase::OnDestroy();
}

} // namespace Orvel
