/*
 * Plays a movie over the scene and publishes EndMovieMessage when it ends, fails or is skipped.
 * PlayMovie sets the file with the picture transparent, DelayFadePlay starts it and fades it in
 * once it is playing, and OnUpdate watches for the end. isDone keeps that watch from ending the
 * same movie twice.
 */
#include "media/scenario/scenario_movie.h"

#include "base/log.h"
#include "engine/movie/movie_controller.h"
#include "engine/movie/movie_stream.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "media/scenario/scenario_messages.h"

namespace Orvel {

REGISTER_COMPONENT(ScenarioMovie);

void ScenarioMovie::PlayMovie(const std::string& path)
{
    // Lets OnUpdate watch again after an earlier movie.
    isDone = false;
    InitFaderAlpha();
    const Ref<MovieStream>& player = movieController->Player();
    player->SetLoop(false);
    player->SetFile(path, MovieStream::SetMode::New);
    PlayMovie();
}

void ScenarioMovie::PlayMovie()
{
    const MovieStatus status = movieController->Player()->Status();
    LogInfo("PlayMovie: {0}", ToString(status));
    if (status == MovieStatus::Stop || status == MovieStatus::Ready || status == MovieStatus::StopProcessing ||
        status == MovieStatus::DecodingHeader || status == MovieStatus::WaitingForPreparation) {
        StartRoutine(DelayFadePlay());
    } else if (status == MovieStatus::Error) {
        LogError("PlayMovie: movie.player.status => {}", ToString(status));
        // Nothing else would end the movie's command: the scene goes on without it.
        SendFinish();
    }
}

Routine ScenarioMovie::DelayFadePlay()
{
    const Ref<MovieStream> player = movieController->Player();
    // The start is held back until an earlier stop has gone through.
    co_await WaitUntil([player] { return player->Status() != MovieStatus::StopProcessing; });
    player->Start();
    // Looks once a frame until the movie really plays, and gives up if the stream is stopped
    // meanwhile. An error is left to OnUpdate.
    while (true) {
        const MovieStatus status = player->Status();
        if (status == MovieStatus::Playing) {
            isMoviePlaying = true;
            if (const auto& info = player->Info())
                UpdateMovieInfo(*info);
            DoAlphaFade(true);
            co_return;
        }
        if (status == MovieStatus::Stop || status == MovieStatus::StopProcessing)
            co_return;
        co_await NextFrame();
    }
}

void ScenarioMovie::OnUpdate()
{
    const MovieStatus status = movieController->Player()->Status();
    if (isDone)
        return;
    if (status == MovieStatus::PlayEnd || status == MovieStatus::Error) {
        isDone = true;
        SendFinish();
    }
}

void ScenarioMovie::Pause()
{
    movieController->Player()->Pause(true);
}

void ScenarioMovie::Resume()
{
    movieController->Player()->Pause(false);
}

void ScenarioMovie::DisposePlayer()
{
    movieController->Player()->Dispose();
}

void ScenarioMovie::SendFinish()
{
    // Set before the stop, so that OnUpdate does not publish a second end.
    isDone = true;
    movieController->Stop();
    isMoviePlaying = false;
    Broker::Publish(EndMovieMessage{});
}

// A fade asked for while another runs is dropped, and its onCompleted is not called.
void ScenarioMovie::DoAlphaFade(bool isShow, std::function<void(bool)> onCompleted)
{
    if (isFading)
        return;
    isFading = true;
    Tweens::Fade(this, fader, isShow ? 1 : 0, fadeDuration).OnComplete([this, isShow, onCompleted] {
        isFading = false;
        if (onCompleted)
            onCompleted(isShow);
    });
}

void ScenarioMovie::InitFaderAlpha()
{
    fader->SetAlpha(0);
}

} // namespace Orvel
