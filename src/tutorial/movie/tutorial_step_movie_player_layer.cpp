/*
 * Drives the first-run tutorial: StartStep plays the movie of the manager's current step or moves
 * on, the end of a movie or a confirmed skip runs the matching completion method, and
 * TransitionNextStep opens what follows. Two states run side by side. The manager's step says
 * where the player is in the tutorial, while `step` says what this screen is doing and decides
 * what a skip or the end of the background download does. Screens pushed on top hand control back
 * through OnLayerResumeFrom.
 */
#include "tutorial/movie/tutorial_step_movie_player_layer.h"

#include "base/log.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/downloads/dlc_utility.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "content/download/downloader.h"
#include "content/files/raw_asset.h"
#include "core/scenes/scene_transition.h"
#include "core/system/device_checker.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "media/scenario/scenario_properties.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"

namespace Orvel {
namespace {

using enum TutorialStepType;

Handle<TutorialManager> Manager()
{
    return TutorialManager::Instance();
}

/// The downloads go back to their full speed once no movie is playing beside them.
void DownloadAtFullSpeed()
{
    Downloader::InitializePerformance(DeviceChecker::IsHighSpec(), Downloader::HighSpecMaxParallels);
}

// Reverses the header and touch guard messages that StartStep sends at its end. TransitionNextStep
// calls it before it opens the home or the produce screen.
void ShowTheMenuAgain()
{
    Broker::Publish(GlobalHeaderButtonsActiveMessage{true});
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{true});
}

} // namespace

// The opening already plays under the step OpeningMovie, because PlayOpeningMovieIfNeedDownloaded
// moves the step on first. What this gives for OpeningMovie is therefore the movie that follows
// the opening, and the opening itself belongs to Start.
TutorialMoviePath TutorialStepMoviePlayerLayer::GetMoviePathInfo(TutorialStepType tutorialStep)
{
    switch (tutorialStep) {
    case Start: return ToPathInfo(TutorialMovieType::Opening);
    case OpeningMovie: return ToPathInfo(TutorialMovieType::BackgroundDownloadingMovie);
    case AfterDemoProduceMovie: return ToPathInfo(TutorialMovieType::AfterDemoProduceMovie);
    case AfterFullDownloadMovie: return ToPathInfo(TutorialMovieType::AfterFullDownloadMovie);
    case ProduceMovie: return ToPathInfo(TutorialMovieType::ProduceMovie);
    default: return {};
    }
}

TutorialStepMoviePlayerLayer::SkipAction TutorialStepMoviePlayerLayer::SkipActionOf(Step screenStep)
{
    switch (screenStep) {
    case Step::PlayingOpeningMovie: return SkipAction::CompleteOpeningMovie;
    case Step::PlayingMovie: return SkipAction::CompleteMovie;
    default: return SkipAction::None;
    }
}

// Movie0 marks the end of the movie after the opening, which runs while the step is still
// OpeningMovie. The opening itself sends no log, since OnCompleteOpeningMovie does not ask for
// one, and ProduceMovie has no point either.
std::optional<TutorialLogPassingPointType>
TutorialStepMoviePlayerLayer::PassingPointAfterMovie(TutorialStepType tutorialStep)
{
    switch (tutorialStep) {
    case OpeningMovie: return TutorialLogPassingPointType::Movie0;
    case AfterDemoProduceMovie: return TutorialLogPassingPointType::Movie1;
    case AfterFullDownloadMovie: return TutorialLogPassingPointType::Movie2;
    default: return std::nullopt;
    }
}

DownloadList TutorialStepMoviePlayerLayer::GetTutorialMinimamDownloadInformation()
{
    return ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcRequiredTimingType::TutorialMinimum);
}

bool TutorialStepMoviePlayerLayer::IsBackgroundDownloading()
{
    return Manager()->IsBackgroundDownloading;
}

void TutorialStepMoviePlayerLayer::InitializeOnce()
{
    TutorialMoviePlayerLayerBase::InitializeOnce();
    Broker::Receive<FinishBackgroundDownloadMessage>().Subscribe(this, [this] { OnFinishBackgroundDownload(); });
    // Hidden at first; ShowPlayerParts or the end of the background download turns it on.
    goSkip->SetActive(false);
}

void TutorialStepMoviePlayerLayer::OnLayerAppearOnce()
{
    if (!SceneTransition::IsCurrentLoading())
        return StartStep();
    // Entered with the scene: the movie waits for the curtain, so that its start is seen.
    Broker::Receive<FinishedCurtainRising>().Subscribe(this, [this] { StartStep(); });
}

void TutorialStepMoviePlayerLayer::StartStep()
{
    switch (const TutorialStepType tutorialStep = Manager()->CurrentStep()) {
    case Start:
        Broker::Publish(ActiveBackgroundColorMessage{true, Color(1, 1, 1, 1)});
        Run(PlayOpeningMovieIfNeedDownloaded());
        break;
    case AfterDemoProduceMovie:
    case AfterFullDownloadMovie:
    case ProduceMovie: Run(PlayMovie()); break;
    // While the background download runs, this branch sets nothing but `step`.
    // OnFinishBackgroundDownload later finds WaitingBackgroundDownload there and makes the
    // transition.
    default:
        LogInfo("No movie at step {}", tutorialStep);
        Hide();
        // A tutorial resumed at the name or the centre goes on to it, once the download behind it allows. A screen
        // that comes back from under others leaves the next move to what closed over it.
        if (IsBackgroundDownloading())
            step = Step::WaitingBackgroundDownload;
        else if (IsRestoredView())
            step = Step::Finish;
        else
            TransitionNextStep();
        break;
    }
    Broker::Publish(GlobalHeaderButtonsActiveMessage{false});
    Broker::Publish(ForceSwitchGlobalMenuMessage{false, false});
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{false});
}

void TutorialStepMoviePlayerLayer::Run(Routine routine)
{
    // A routine handed over while the screen is inactive is dropped and not queued, so nothing
    // starts it later.
    if (IsActiveInHierarchy())
        StartRoutine(std::move(routine));
}

Routine TutorialStepMoviePlayerLayer::PlayOpeningMovieIfNeedDownloaded()
{
    // Moved on before the opening plays: OnCompleteOpeningMovie and PlayMovie both look up the
    // next movie by the manager's step, and at Start they would get the opening again.
    Manager()->SetStep(OpeningMovie);
    if (IsBackgroundDownloading()) {
        // The movie must not stutter, so a device that has little to spare downloads slowly beside it.
        if (DeviceChecker::IsHighSpec())
            Downloader::InitializePerformance(true, TutorialConstants::MaxParallelsDownloadInMovie);
        else
            Downloader::SlowMode();
    }
    step = Step::PlayingOpeningMovie;
    const TutorialMoviePath opening = ToPathInfo(TutorialMovieType::Opening);
    // False means that the callback will not be called, so the completion is run by hand. One of
    // the two has to happen, and not both, or the tutorial would stop here or advance twice.
    if (!co_await PlayMovieIfNeedDownloaded(
            opening.path, opening.isPreInstall, [this] { OnCompleteOpeningMovie(); }, false))
        OnCompleteOpeningMovie();
}

Routine TutorialStepMoviePlayerLayer::PlayMovie()
{
    // Until the movie has started, a skip does nothing and the end of the background download
    // shows no skip button; the routine alone decides how the wait ends.
    step = Step::WaitingMovieDownload;
    const TutorialMoviePath movie = GetMoviePathInfo(Manager()->CurrentStep());
    if (co_await PlayMovieIfNeedDownloaded(movie.path, movie.isPreInstall, [this] { OnCompleteMovie(); }, false))
        step = Step::PlayingMovie;
    else
        OnCompleteMovie();
}

// The path and the callback are taken by value so that they live in the coroutine's frame; a
// reference to a caller's local could dangle across the waits.
RoutineOf<bool> TutorialStepMoviePlayerLayer::PlayMovieIfNeedDownloaded(std::string path, bool isPreInstall,
                                                                        std::function<void()> onComplete,
                                                                        bool isFitWidth)
{
    // A preinstalled movie plays from the path as given, without a file lookup. Others play from
    // the DevicePath of their file information.
    if (isPreInstall) {
        ShowPlayerParts();
        TutorialMoviePlayerLayerBase::PlayMovie(path, std::move(onComplete), isFitWidth);
        co_return true;
    }
    if (!RawAsset::GetFileInfo(path).Exists) {
        // It comes with the background download, however long that takes. Once that has ended without it, it is
        // fetched by itself; a movie that cannot be had must not hold the tutorial, which goes on without it.
        Broker::Publish(ActiveDownloadBackgroundImage{true});
        co_await WaitUntil(
            [path] { return RawAsset::GetFileInfo(path).Exists || Manager()->HasBackgroundDownloadEnded; });
        if (!RawAsset::GetFileInfo(path).Exists)
            co_await RawAsset::DownloadIfNeeded(path, this);
        // Taken down before the result is looked at, so that the image goes away whether the fetch
        // worked or not.
        Broker::Publish(ActiveDownloadBackgroundImage{false});
        if (!RawAsset::GetFileInfo(path).Exists) {
            LogWarning("The tutorial goes on without {0}, which could not be downloaded", path);
            co_return false;
        }
    }
    ShowPlayerParts();
    TutorialMoviePlayerLayerBase::PlayMovie(RawAsset::GetFileInfo(path).DevicePath, std::move(onComplete), isFitWidth);
    co_return true;
}

// If the background download is still running here, the skip button stays hidden and
// OnFinishBackgroundDownload shows it later, in the middle of the movie.
void TutorialStepMoviePlayerLayer::ShowPlayerParts()
{
    // The player may skip only once the tutorial's data is all there.
    goSkip->SetActive(!IsBackgroundDownloading());
    goBackground->SetActive(true);
}

void TutorialStepMoviePlayerLayer::OnCompleteOpeningMovie()
{
    // The opening plays again while the next movie is on its way; once the download has ended, that movie's own step
    // fetches it, or goes on without it.
    const TutorialMoviePath next = GetMoviePathInfo(Manager()->CurrentStep());
    // Checked again at each end of the opening. With the next movie absent and the download still
    // going, the opening restarts; as soon as the file is there or the download has ended, the
    // code below goes on to PlayMovie.
    if (!next.isPreInstall && !RawAsset::GetFileInfo(next.path).Exists && !Manager()->HasBackgroundDownloadEnded)
        return Run(PlayOpeningMovieIfNeedDownloaded());
    Broker::Publish(ActiveDownloadBackgroundImage{false});
    // Clears the opening's parts, since PlayMovie may have to wait before it shows its own.
    Hide();
    Run(PlayMovie());
}

void TutorialStepMoviePlayerLayer::OnCompleteMovie()
{
    // The log has to go first, because TransitionNextStep changes the step that it is derived
    // from. At AfterDemoProduceMovie this sends Movie1, and then the step becomes FullDownload or
    // AfterFullDownloadMovie.
    if (const auto point = PassingPointAfterMovie(Manager()->CurrentStep()))
        Manager()->SendPassingPointLog(*point);
    TransitionNextStep();
}

// A skip runs the same completion as a movie watched to its end, so the log and the next step are
// the same for both.
void TutorialStepMoviePlayerLayer::OnSkip()
{
    switch (SkipActionOf(step)) {
    case SkipAction::CompleteMovie: return OnCompleteMovie();
    case SkipAction::CompleteOpeningMovie: return OnCompleteOpeningMovie();
    case SkipAction::None: return;
    }
}

// The speed and the log do not depend on what the screen is doing; the rest does.
// WaitingMovieDownload needs nothing here, because PlayMovieIfNeedDownloaded itself watches for
// the file and for the end of the download.
void TutorialStepMoviePlayerLayer::OnFinishBackgroundDownload()
{
    DownloadAtFullSpeed();
    Manager()->SendPassingPointLog(TutorialLogPassingPointType::DownloadTutorialDlc);
    switch (step) {
    case Step::PlayingOpeningMovie:
    case Step::PlayingMovie: goSkip->SetActive(true); break;
    case Step::WaitingBackgroundDownload: TransitionNextStep(); break;
    default: break;
    }
}

// Switches on the step that is being left. Where a case changes the step, SetStep comes before the
// Push or Replace, so that the screen that opens finds the new one.
void TutorialStepMoviePlayerLayer::TransitionNextStep()
{
    step = IsBackgroundDownloading() ? Step::WaitingBackgroundDownload : Step::Finish;
    Broker::Publish(ActiveDownloadBackgroundImage{false});

    switch (Manager()->CurrentStep()) {
    case OpeningMovie:
        DownloadAtFullSpeed();
        SetBgmVolumeOn(true);
        Manager()->SetStep(InputName);
        Director().Push(ViewNames::TutorialInputNameDialog);
        break;
    case InputName:
        SetBgmVolumeOn(true);
        Director().Push(ViewNames::TutorialInputNameDialog);
        break;
    // Option leads to the centre as well: the name dialog sets that step before it opens the
    // options menu, so it is still current when the dialog has gone.
    case Option:
    case SelectCenter: {
        // Ends the white background that StartStep puts up at Start.
        Broker::Publish(ActiveBackgroundColorMessage{false, Color::Clear()});
        const auto select = New<CenterMemberSelectProperties>();
        select->SetIsTutorial(true);
        Director().Push(ViewNames::CommonCenterMemberSelect, select);
        break;
    }
    case AfterDemoProduceMovie: {
        const DownloadList minimum = GetTutorialMinimamDownloadInformation();
        // When the title content is already there, FullDownload is passed over: the step goes
        // straight to AfterFullDownloadMovie and the movie player is opened anew to play it.
        if (DlcUtility::CheckDlc(DlcRequiredTimingType::Title, minimum).isNeeded) {
            Manager()->SetStep(FullDownload);
            const auto download = New<DownloadProperties>();
            download->SetLoadMode(LoadMode::MultiRequired);
            download->SetRequiredTimingType(DlcRequiredTimingType::Title);
            // The entry of the full download's own arguments, which it reads from any bag.
            download->Set("KeyMinimamDownloadInfomation", minimum);
            Director().Replace(0, ViewNames::TutorialFullDownload, download);
        } else {
            Manager()->SetStep(AfterFullDownloadMovie);
            Director().Replace(0, ViewNames::TutorialStepMoviePlayer);
        }
        break;
    }
    case AfterFullDownloadMovie:
        ShowTheMenuAgain();
        Manager()->SetStep(MemberFragment);
        Director().Replace(0, ViewNames::TutorialHome);
        break;
    case ProduceMovie:
        ShowTheMenuAgain();
        Manager()->SetStep(Produce);
        Director().Replace(0, ViewNames::TutorialProduce);
        break;
    default: break;
    }
}

// Carries the tutorial on when a screen above has closed. After the name dialog the step is
// Option, which opens the centre selection; when that closes, the step becomes
// AfterSelectCenterAdv and the story scene is pushed; when the scene closes, the step becomes
// DemoProduce and the produce screen takes over.
void TutorialStepMoviePlayerLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    if (viewName == ViewNames::ScenarioPop) {
        if (Manager()->CurrentStep() == AfterSelectCenterAdv) {
            Manager()->SetStep(DemoProduce);
            Director().Replace(ViewNames::TutorialProduce);
        }
    } else if (viewName == ViewNames::TutorialInputNameDialog) {
        // The centre selection waits for the background download. If that still runs, the download
        // image covers the wait and the transition is left to OnFinishBackgroundDownload.
        if (!IsBackgroundDownloading())
            return TransitionNextStep();
        Broker::Publish(ActiveDownloadBackgroundImage{true});
        Hide();
    } else if (viewName == ViewNames::CommonCenterMemberSelect) {
        Manager()->SetStep(AfterSelectCenterAdv);
        const auto scenario = New<ScenarioProperties>();
        scenario->SetFileName(ResourcePath(TutorialAdvType::AfterSelectCenter));
        // Her scenes call her by the name that she gave.
        scenario->SetIsTutorial(true);
        Director().Push(ViewNames::ScenarioPop, scenario);
    }
}

// Touches the visible parts alone; `step` and the music volume stay as they are, for the caller to
// settle.
void TutorialStepMoviePlayerLayer::Hide()
{
    HideMoviePlayer();
    goSkip->SetActive(false);
    goBackground->SetActive(false);
}

REGISTER_COMPONENT(TutorialStepMoviePlayerLayer);

} // namespace Orvel
