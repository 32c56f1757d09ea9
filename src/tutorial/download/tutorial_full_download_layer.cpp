/*
 * Offers the choice between the minimum and the full download, then fetches the chosen list behind
 * a looping movie. Entering the layer pushes the confirm dialog, and its answer starts everything
 * else: the transfer limit, the silenced music, the movie and the download itself. The limit
 * changes on the way: after the movie's first loop on a high-spec device, and again when the
 * download ends. Only then does the way on appear, and taking it gives the music back and moves
 * the tutorial to its next step.
 */
#include "common/arguments/tutorial_properties.h"
#include "common/downloads/download_progress.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/download_confirm_dialogs.h"
#include "common/widgets/dialogs/loading_widgets.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "core/reports/attribution_event_tracker.h"
#include "core/system/device_checker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/guides/tutorials.h"
#include "media/download/download_base_layer.h"
#include "media/movie/common_movie_player.h"
#include "sound/sound_manager.h"
#include "tutorial/download/tutorial_download_rules.h"

namespace Orvel {
namespace {

using AttributionEventTracker::EventStatus;

constexpr int FullBgmVolume = 100;

/// Lets the player choose between the least that the tutorial needs and everything.
class TutorialFullDownloadConfirmDialogLayer final : public ViewLayerOf<TutorialFullDownloadConfirmProperties> {
    void OnLayerAppearOnce() override
    {
        // Each click overwrites the answer, so the button clicked last before the dialog closes
        // decides.
        dialog->OnClickButton.Subscribe(
            this, [this](ButtonType type) { result->IsFullDownload = type == TutorialDownloadRules::FullButtonType; });
        dialog->OnClosed.Subscribe(this, [this] { PopOwnView(result); });
        dialog->Open(GetProperties()->MinimumDownloadBytes(), true);
    }

    Handle<CommonMinimumOrFullDownloadConfirmDialog> dialog;
    FIELDS(dialog)

    Ref<PopTutorialFullDownloadConfirmProperties> result = New<PopTutorialFullDownloadConfirmProperties>();
};

/// Fetches the rest of what the game starts with while a movie loops, after the demonstration battle. Its next button
/// leads on to the movie that follows.
class TutorialFullDownloadLayer final : public CommonDownloadBaseLayer {
    void InitializeOnce() override
    {
        nextButton->OnClickUp().Subscribe(this, [this] { OnClickNext(); });
        goNext->SetActive(false);
        downloadBar->SetActive(false);
        moviePlayer->SetIsPause(false);
        moviePlayer->SetTimelineActive(false);
        moviePlayer->FadeOut(true, true);
    }

    void OnUpdate() override
    {
        CommonDownloadBaseLayer::OnUpdate();
        const int loops = moviePlayer->LoopCount();
        // Acts once: at 0 loops the exchange is not reached, the first update at 1 turns
        // `seenLoopCount` from 0 to 1 and passes, and later updates at 1 find it already 1.
        // Without the record the limit would be set again on each update of the second round.
        if (loops == 1 && std::exchange(seenLoopCount, loops) != 1) {
            if (const auto performance = TutorialDownloadRules::AfterFirstLoop(DeviceChecker::IsHighSpec()))
                Apply(*performance);
        }
    }

    void OnLayerEnter() override
    {
        const DownloadList minimum =
            TutorialDownloadRules::JoinRequired(requiredTimingType, Arguments()->MinimamDownloadInfomation());
        const auto confirm = New<TutorialFullDownloadConfirmProperties>();
        // A file wanted by both lists counts once: 30 bytes required and 50 in the minimum, with a
        // file of 10 in common, make 70.
        confirm->SetMinimumDownloadBytes(GetTotalSizeInBytes(minimum));
        Director()
            .Push(ViewNames::TutorialFullDownloadConfirmDialog, confirm)
            .OnResult(this, [this](const PopTutorialFullDownloadConfirmProperties& choice) {
                StartDownloadAndMovie(choice.IsFullDownload);
            });
    }

    Ref<TutorialFullDownloadProperties> Arguments() const
    {
        return PropertiesAs<TutorialFullDownloadProperties>(GetProperties());
    }

    void StartDownloadAndMovie(bool isFull)
    {
        isFullDownload = isFull;
        // The limit is set before the download starts, so that the movie does not have to compete
        // with it at full speed.
        Apply(TutorialDownloadRules::WhileMoviePlays(DeviceChecker::IsHighSpec()));
        ComponentLocator::Get<SoundManager>()->SetSubVolume(SoundType::Bgm, 0);
        // The movie may itself be part of what is missing; it comes first.
        RawAsset::DownloadIfNeeded(ToPath(TutorialMovieType::FullDownloadingMovie), this,
                                   [this](const std::optional<std::string>& devicePath) {
                                       // Without a path no movie plays, but the download below
                                       // does not wait for it and goes on all the same.
                                       if (devicePath)
                                           moviePlayer->Play(*devicePath, true);
                                   });

        // The list goes into the view's own bag, which the download reads: the one that reads the minimum may be a
        // copy of it.
        const DownloadList minimum = Arguments()->MinimamDownloadInfomation();
        GetProperties()->SetDownloadInfomation(isFull ? TutorialDownloadRules::FullChoice(minimum) : minimum);
        // Reads the list that the line above has just stored, so the two cannot change places.
        InitializeDownloadInfomation(LoadMode::MultiRequired);

        AttributionEventTracker::SendEvent(EventStatus::SecondaryDLStart);
        StartDownload();
        downloadBar->SetActive(true);
        downloadBar->UpdateProgress(0);
        downloadBar->SetDownloadState(false);
    }

    void OnRenderUpdate() override { downloadBar->UpdateProgress(progress.Sample()); }

    void OnFinishDownload() override
    {
        // Ends the slow mode of a device that is not high-spec, which `AfterFirstLoop` left alone.
        Apply(TutorialDownloadRules::AfterDownload(DeviceChecker::IsHighSpec()));
        TutorialManager::Instance()->SendPassingPointLog(TutorialDownloadRules::FinishedPoint(isFullDownload));
        AttributionEventTracker::SendEvent(EventStatus::SecondaryDLEnd);
        downloadBar->UpdateProgress(1);
        downloadBar->SetDownloadState(true);
        goNext->SetActive(true);
    }

    void OnClickNext()
    {
        // `StartDownloadAndMovie` set the music to 0, and here is where it comes back.
        ComponentLocator::Get<SoundManager>()->SetSubVolume(SoundType::Bgm, FullBgmVolume);
        // The step is set first, so that it already holds when the next view takes this one's
        // place.
        TutorialManager::Instance()->SetStep(TutorialStepType::AfterFullDownloadMovie);
        Director().Replace(0, ViewNames::TutorialStepMoviePlayer);
    }

    Handle<DownloadBar> downloadBar;
    Handle<CommonPushButton> nextButton;
    Handle<EngineObject> goNext;
    Handle<CommonMoviePlayer> moviePlayer;
    DlcRequiredTimingType requiredTimingType = DlcRequiredTimingType::Title;
    FIELDS(downloadBar, nextButton, goNext, moviePlayer, requiredTimingType)

    DownloadProgress progress;
    // Kept from the choice until `OnFinishDownload`, which needs it to pick the passing point to
    // log.
    bool isFullDownload = false;
    int seenLoopCount = 0;
};

REGISTER_COMPONENT(TutorialFullDownloadConfirmDialogLayer);
REGISTER_COMPONENT(TutorialFullDownloadLayer);

} // namespace
} // namespace Orvel
