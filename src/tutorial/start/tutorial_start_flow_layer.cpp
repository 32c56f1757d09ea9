/*
 * Leads into the tutorial scene by one of three ways: a movie alone, a movie with a download under
 * it, or a download alone. OnLayerEnter chooses by isMovieOnly and the return point. Movie and
 * download end independently, so OnCompleteMovie and OnFinishDownload each look at the flag that
 * the other keeps, and the later of the two calls NextStep. A confirmed skip gets there sooner.
 */
#include "common/arguments/tutorial_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/downloads/download_progress.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/loading_widgets.h"
#include "content/download/downloader.h"
#include "core/objects/component_locator.h"
#include "core/reports/attribution_event_tracker.h"
#include "core/scenes/scene_transition.h"
#include "core/system/device_checker.h"
#include "core/tasks/task_queue.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/guides/tutorials.h"
#include "media/download/download_base_layer.h"
#include "media/movie/common_movie_player.h"
#include "sound/sound_manager.h"
#include "tutorial/tasks/tutorial_initialize_task.h"
#include "view/scene_names.h"

namespace Orvel {
namespace {

using AttributionEventTracker::EventStatus;

/// Once the first content is there nothing else is playing, and the downloads may take the whole line.
constexpr int MaxParallelsDownloadAfterMovie = 16;

/// Between the title and the tutorial scene: fetches what the tutorial needs first while the movie that ships with the
/// client plays, then readies the tutorial player and enters the tutorial. A player who resumes sees the download
/// alone.
class TutorialStartFlowLayer final : public CommonDownloadBaseLayer {
    void InitializeOnce() override;
    void OnLayerEnter() override;
    void OnRenderUpdate() override { downloadAnimation->SetProgress(progress.Sample()); }
    void OnFinishDownload() override;

    void PlayMovie();
    void StartDownloadForJasracMusic();
    void StartDownloadForJasracMusicAndTutorial();
    void OnSkipAnswered(const PopCommonDialogProperties& answer);
    static void NextStep();
    void OnClickSkip();
    void OnCompleteMovie();

    Handle<CommonMoviePlayer> moviePlayer;
    Handle<CommonPushButton> skipButton;
    Handle<EngineObject> goSkip;
    Handle<EngineObject> goBackground;
    Handle<BackgroundDownloadAnimation> downloadAnimation;
    Handle<EngineObject> goComment;
    FIELDS(moviePlayer, skipButton, goSkip, goBackground, downloadAnimation, goComment)

    DownloadProgress progress;
    bool isFinishDownload = false;
    bool isPlayingMovie = false;
    bool isMovieOnly = false;
};

void TutorialStartFlowLayer::InitializeOnce()
{
    const auto arguments = PropertiesAs<TutorialStartFlowProperties>(GetProperties());
    // Null arguments count as a start with a download, not as movie only.
    isMovieOnly = arguments && arguments->IsMovieOnly();
    // A movie shown alone has no download to wait for, so it can be skipped at once; otherwise
    // OnFinishDownload brings the button up.
    goSkip->SetActive(isMovieOnly);
    moviePlayer->SetTimelineActive(false);
    downloadAnimation->SetActive(!isMovieOnly);
    goComment->SetActive(false);
    skipButton->OnClickUp().Subscribe(this, [this] { OnClickSkip(); });
}

void TutorialStartFlowLayer::OnLayerEnter()
{
    AttributionEventTracker::SendEvent(EventStatus::TutorialStart);
    if (isMovieOnly)
        return PlayMovie();
    // At Start the movie covers the download. At any other return point no movie plays,
    // isPlayingMovie stays false, and the end of the download goes straight to NextStep.
    if (TutorialManager::Instance()->GetReturnPointStep() == TutorialStepType::Start)
        StartDownloadForJasracMusic();
    else
        StartDownloadForJasracMusicAndTutorial();
}

void TutorialStartFlowLayer::PlayMovie()
{
    ComponentLocator::Get<SoundManager>()->SetSubVolume(SoundType::Bgm, 0);
    moviePlayer->SetActive(true);
    moviePlayer->SetTimelineActive(false);
    moviePlayer->Play(ToPath(TutorialMovieType::PreInstall), false, {.onComplete = [this] { OnCompleteMovie(); }});
    isPlayingMovie = true;
}

void TutorialStartFlowLayer::StartDownloadForJasracMusic()
{
    // The movie plays during this download, so the load is held to MaxParallelsDownloadInMovie, or
    // to SlowMode on a device that is not high-spec. Whichever of movie and download ends first
    // sets the higher limit.
    if (DeviceChecker::IsHighSpec())
        Downloader::InitializePerformance(true, TutorialConstants::MaxParallelsDownloadInMovie);
    else
        Downloader::SlowMode();
    const auto arguments = GetProperties();
    arguments->SetLoadMode(LoadMode::Required);
    arguments->SetRequiredTimingType(DlcRequiredTimingType::JasracMusic);
    InitializeDownloadInfomation(LoadMode::Required);
    // Started before the download, so that isPlayingMovie is already true if the download finishes
    // at once; otherwise OnFinishDownload would call NextStep and cut the movie off.
    PlayMovie();
    AttributionEventTracker::SendEvent(EventStatus::PrimaryDLStart);
    // This download asks for the music's content alone and is shown as step 1 of 2. The one for a
    // resumed player takes in the tutorial's content as well and is shown as 1 of 1.
    downloadAnimation->SetStep(1, 2);
    StartDownload();
}

void TutorialStartFlowLayer::StartDownloadForJasracMusicAndTutorial()
{
    moviePlayer->SetActive(false);
    goComment->SetActive(true);
    goBackground->SetActive(false);
    // The music comes first, and the tutorial's content joins it with each file once.
    const auto arguments = GetProperties();
    arguments->SetLoadMode(LoadMode::MultiRequired);
    arguments->SetRequiredTimingType(DlcRequiredTimingType::JasracMusic);
    arguments->SetDownloadInfomation(
        ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcRequiredTimingType::Tutorial));
    InitializeDownloadInfomation(LoadMode::MultiRequired);
    AttributionEventTracker::SendEvent(EventStatus::PrimaryDLStart);
    downloadAnimation->SetStep(1, 1);
    StartDownload();
}

void TutorialStartFlowLayer::OnFinishDownload()
{
    AttributionEventTracker::SendEvent(EventStatus::PrimaryDLEnd);
    downloadAnimation->SetActive(false);
    isFinishDownload = true;
    Downloader::InitializePerformance(DeviceChecker::IsHighSpec(), MaxParallelsDownloadAfterMovie);
    // If the download ends at 20 seconds of a 60-second movie, the skip button appears at 20 and
    // NextStep waits for the movie's end or a skip. If the movie has ended first, this is the
    // later event and leads on itself.
    if (isPlayingMovie)
        goSkip->SetActive(true);
    else
        NextStep();
}

void TutorialStartFlowLayer::OnCompleteMovie()
{
    isPlayingMovie = false;
    // isFinishDownload is not set when the movie runs alone, so isMovieOnly has to be asked too,
    // or the layer would wait for a download that was not started.
    if (isMovieOnly || isFinishDownload)
        return NextStep();
    // Only the progress stays, and the end of the download leads on.
    Downloader::InitializePerformance(DeviceChecker::IsHighSpec(), MaxParallelsDownloadAfterMovie);
    moviePlayer->SetActive(false);
    goBackground->SetActive(false);
    goSkip->SetActive(false);
}

void TutorialStartFlowLayer::OnClickSkip()
{
    // Paused while the dialog is open: a movie that ran out beneath it would reach NextStep before
    // she has answered.
    moviePlayer->SetIsPause(true);
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TutorialMovieLayer-02"));
    box->SetMessage(LocalizationText::Get("TutorialMovieLayer-03"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("TutorialMovieLayer-04"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        OnSkipAnswered(answer);
    });
}

void TutorialStartFlowLayer::OnSkipAnswered(const PopCommonDialogProperties& answer)
{
    // Back alone resumes the movie; an answer of any other button type counts as a skip.
    if (answer.ClickButtonType() == ViewButtonType::Back)
        return moviePlayer->SetIsPause(false);
    // Hidden so that another tap cannot queue the task and the scene switch twice. The movie stays
    // paused, so its completion does not queue them either.
    goSkip->SetActive(false);
    NextStep();
}

void TutorialStartFlowLayer::NextStep()
{
    // Queued ahead of the scene switch, so that the player is rebuilt before the scene that needs
    // her.
    AddToTaskQueue(New<TutorialInitializeTask>());
    QueueSceneSwitchTo(Names::Scenes::Tutorial);
}

REGISTER_COMPONENT(TutorialStartFlowLayer);

} // namespace
} // namespace Orvel
