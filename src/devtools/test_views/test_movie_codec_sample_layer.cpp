/*
 * Plays the movie or movies named by the layer's properties and lets the tester start, stop, pause
 * and seek. When the layer first appears, the files are set on the player, and a routine waits
 * until it is ready, starts it and fades the picture in. The play button, clicked during playback,
 * fades the picture out and then stops the player. The update step turns the player's frame number
 * into the progress bar's position. The frame total ties these paths together: it is 0 until a
 * started movie has given its information, and until then neither the progress bar nor the seek
 * bar has an effect.
 */
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "devtools/test_views/back_key.h"
#include "devtools/test_views/movie_player_properties.h"
#include "engine/movie/movie_controller.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/canvas.h"
#include "view/view_layer.h"

namespace Orvel::Test {
namespace {

/// Drives the movie kit's own controller: a movie or a row of them, with fades, a pause, a progress bar and a seek bar.
class TestMovieCodecSampleLayer final : public ViewLayerOf<MoviePlayerProperties> {
    void InitializeOnce() override;
    void OnUpdate() override;
    void OnLayerAppearOnce() override;
    void OnLayerPause() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerExit() override;

    // The controller must be alive at the call: neither the handle nor its player is tested before
    // it is dereferenced.
    MovieStream& Player() const { return *movieController->Player(); }
    void InitializePlayer();
    void PlayMovie();
    void StopMovie();
    void DoAlphaFade(bool isShow, std::function<void(bool)> onCompleted = {});
    void OnChangeSeekSlider(float value);
    void UpdateMovieInfo(const MovieInfo& info);
    Routine DelayFadePlayMovie();
    Routine SeekPlayWaiter(float value);

    Handle<MovieController> movieController;
    Handle<RectTransform> movieRect;
    Handle<CanvasGroup> fader;
    float fadeDuration = 0.5f;
    Handle<CommonPushButton> playButton;
    Handle<CommonPushButton> pauseButton;
    Handle<Slider> progressSlider;
    Handle<Slider> seekSlider;
    FIELDS(movieController, movieRect, fader, fadeDuration, playButton, pauseButton, progressSlider, seekSlider)

    MovieStatus currentPlayerStatus = MovieStatus::Stop;
    uint32_t totalFrames = 0;
    bool isFading = false;
    bool isSeeking = false;
    Tween fade;
};

void TestMovieCodecSampleLayer::InitializeOnce()
{
    // The picture starts transparent, and DelayFadePlayMovie reveals it once the player has been
    // started.
    fader->SetAlpha(0);
    playButton->OnClickUp().Subscribe(this, [this] { PlayMovie(); });
    pauseButton->OnClickUp().Subscribe(this, [this] {
        if (movieController)
            Player().Pause(!Player().IsPaused());
    });
    seekSlider->OnValueChanged().Subscribe(this, [this](float value) { OnChangeSeekSlider(value); });
    OnChangeSeekSlider(seekSlider->Value());
}

void TestMovieCodecSampleLayer::OnUpdate()
{
    if (!movieController)
        return;
    currentPlayerStatus = Player().Status();
    if (currentPlayerStatus == MovieStatus::Playing && totalFrames > 0) {
        const std::optional<MovieFrameInfo> frame = Player().FrameInfo();
        // A player with no frame information yet puts the bar at 0.
        const int64_t number = frame ? frame->number : 0;
        // The remainder keeps the bar within its range if the number runs past the total: frame
        // 450 of a 300-frame movie gives 150 / 300, so 0.5. The slider is set without notifying,
        // as this is not a move made by the tester.
        progressSlider->SetValueWithoutNotify(static_cast<float>(number % totalFrames) /
                                              static_cast<float>(totalFrames));
    }
}

void TestMovieCodecSampleLayer::OnLayerAppearOnce()
{
    LogInfo("OnLayerAppearOnce: {}", GetObject()->Name());
    PopOnBackKey(*this);
    InitializePlayer();
    PlayMovie();
}

void TestMovieCodecSampleLayer::InitializePlayer()
{
    const Ref<MoviePlayerProperties> arguments = GetProperties();
    if (!arguments || !movieController)
        return;
    Player().SetLoop(arguments->IsLoopMovie());
    const std::vector<std::string> paths = arguments->MoviePathArray();
    if (paths.size() > 1) {
        // Only the first path goes in as New, and the rest take this mode. Three paths with the
        // repeating option give New, AppendRepeatedly, AppendRepeatedly.
        const auto later =
            arguments->IsAppendRepeatedly() ? MovieStream::SetMode::AppendRepeatedly : MovieStream::SetMode::Append;
        for (size_t index = 0; index < paths.size(); ++index) {
            Player().SetFile(paths[index], index == 0 ? MovieStream::SetMode::New : later);
            LogInfo("SetFile[{}]: {}", index, paths[index]);
        }
    } else {
        Player().SetFile(arguments->MoviePath(), MovieStream::SetMode::New);
        LogInfo("SetFile: {}", arguments->MoviePath());
    }
    Player().Prepare();
}

void TestMovieCodecSampleLayer::PlayMovie()
{
    if (!movieController)
        return;
    const MovieStatus status = Player().Status();
    LogInfo("PlayMovie: {}", status);
    switch (status) {
    case MovieStatus::Stop:
    case MovieStatus::DecodingHeader:
    case MovieStatus::Ready:
    case MovieStatus::StopProcessing:
        // The files are set and prepared again before the routine starts, as it waits for the
        // player to become Ready.
        InitializePlayer();
        StartRoutine(DelayFadePlayMovie());
        break;
    // The stop hangs on the end of the fade, so the picture is gone before the player halts. A
    // click during a running fade does nothing, because DoAlphaFade then drops the request.
    case MovieStatus::Playing: DoAlphaFade(false, [this](bool) { StopMovie(); }); break;
    case MovieStatus::Error: LogError("The movie player reports the status {}", status); break;
    default: break;
    }
}

void TestMovieCodecSampleLayer::StopMovie()
{
    // The status is read again because the fade has taken time, and the player may have left
    // Playing meanwhile.
    if (movieController && Player().Status() == MovieStatus::Playing)
        Player().Stop();
}

Routine TestMovieCodecSampleLayer::DelayFadePlayMovie()
{
    co_await WaitUntil([this] { return static_cast<bool>(movieController); });
    while (true) {
        if (Player().Status() == MovieStatus::Ready) {
            Player().Start();
            break;
        }
        // A player found stopped is prepared again, and each pass then updates it once and waits a
        // frame.
        if (Player().Status() == MovieStatus::Stop)
            Player().Prepare();
        Player().Update();
        co_await NextFrame();
    }
    // Without movie information the frame total and the size of the picture keep their earlier
    // values.
    if (Player().Info())
        UpdateMovieInfo(*Player().Info());
    DoAlphaFade(true);
}

void TestMovieCodecSampleLayer::UpdateMovieInfo(const MovieInfo& info)
{
    totalFrames = info.totalFrames;
    // One pixel of the movie becomes one unit of the rect: a 1280 by 720 movie gives a size delta
    // of 1280 by 720.
    movieRect->SetSizeDelta({static_cast<float>(info.width), static_cast<float>(info.height)});
}

void TestMovieCodecSampleLayer::DoAlphaFade(bool isShow, std::function<void(bool)> onCompleted)
{
    // One fade runs at a time. A request made meanwhile is dropped along with its callback, which
    // is then never called.
    if (isFading)
        return;
    isFading = true;
    fade = Tweens::Fade(this, fader, isShow ? 1.0f : 0.0f, fadeDuration)
               .OnComplete([this, isShow, onCompleted = std::move(onCompleted)] {
                   // Cleared before the callback runs, so that the callback could itself begin
                   // another fade.
                   isFading = false;
                   if (onCompleted)
                       onCompleted(isShow);
               });
}

void TestMovieCodecSampleLayer::OnChangeSeekSlider(float value)
{
    // A change that comes during a seek is dropped, not queued.
    if (totalFrames == 0 || isSeeking)
        return;
    StartRoutine(SeekPlayWaiter(value));
    LogInfo("OnChangeSeekSlider: {0}", currentPlayerStatus);
}

Routine TestMovieCodecSampleLayer::SeekPlayWaiter(float value)
{
    isSeeking = true;
    Player().Stop();
    // The new position waits for the player to report Stop, since the call above may return before
    // it has halted.
    co_await WaitUntil([this] { return Player().Status() == MovieStatus::Stop; });
    // The slider's value is taken as a share of the movie: 0.25 of 400 frames seeks to frame 100.
    Player().SetSeekPosition(static_cast<int64_t>(value * static_cast<float>(totalFrames)));
    Player().Start();
    isSeeking = false;
}

void TestMovieCodecSampleLayer::OnLayerPause()
{
    LogInfo("OnLayerPause: {}", GetObject()->Name());
    if (movieController)
        Player().Pause(true);
}

void TestMovieCodecSampleLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    LogInfo("OnLayerResumeFrom: {}, {}", GetObject()->Name(), viewName);
    if (movieController)
        Player().Pause(false);
}

void TestMovieCodecSampleLayer::OnLayerExit()
{
    LogInfo("OnLayerExit: {}", GetObject()->Name());
    if (movieController) {
        // The player is reached through the controller, so it is disposed of before the controller
        // is destroyed.
        Player().Dispose();
        Destroy(movieController);
    }
}

REGISTER_COMPONENT(TestMovieCodecSampleLayer);

} // namespace
} // namespace Orvel::Test
