/*
 * Takes a download from the question to the result: it measures what is to be fetched, asks the
 * player unless the amount is small enough to skip that, shows progress, and pops its view. Both
 * ways in show the bar first and then meet in `Begin`, which hands over to the base class; the
 * base calls back each frame and once at the end. The dialog's two events share no flag of their
 * own: agreeing shows the bar, and closing looks at whether the bar is shown. The bar must
 * therefore stay hidden until the player agrees.
 */
#include "base/containers/collections.h"
#include "common/downloads/dlc_utility.h"
#include "common/downloads/download_progress.h"
#include "common/title_character.h"
#include "common/widgets/dialogs/download_confirm_dialogs.h"
#include "common/widgets/dialogs/loading_widgets.h"
#include "common/widgets/members/character_slide.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "media/download/download_base_layer.h"

namespace Orvel {
namespace {

/// Asks, unless the download is small, and then shows its progress. It pops with the arguments that it was given.
class CommonDownloadLayer final : public CommonDownloadBaseLayer {
    void OnWake() override;
    void OnLayerEnter() override;
    void OnLayerExit() override;
    void OnRenderUpdate() override { downloadBar->UpdateProgress(progress.Sample()); }
    void OnFinishDownload() override;

    void Ask(int64_t downloadBytes);
    void InitializeDownloadBar();
    void OnClosedDialog();
    void Begin();

    Handle<CommonDownloadConfirmDialog> dialog;
    // In seconds: how long the full bar stays on screen before the view pops.
    float afterFinishWaitTime = 0.5f;
    Handle<DownloadBar> downloadBar;
    /// Stands in for the members until their pictures have come.
    Handle<EngineObject> backdrop;
    Handle<CommonCharacterSlide> characterSlide;
    FIELDS(dialog, afterFinishWaitTime, downloadBar, backdrop, characterSlide)

    DownloadProgress progress;
};

void CommonDownloadLayer::OnWake()
{
    // `OnClosedDialog` reads an active bar as consent, so it has to start inactive.
    downloadBar->SetActive(false);
    dialog->SetActive(false);
    backdrop->SetActive(false);

    characterSlide->Initialize(CommonCharacterSlide::DownloadModeIds(), 0, true, TitleStart::StartCharacterId);
    characterSlide->UpdateUI();
    characterSlide->OnAnimation(CommonCharacterSlide::TransitionType::First, true);
    characterSlide->SetVisible(false);
}

void CommonDownloadLayer::OnLayerEnter()
{
    // The base call builds the download list from the arguments, so it has to come before the size
    // is taken.
    CommonDownloadBaseLayer::OnLayerEnter();
    const int64_t downloadBytes = GetTotalSize();
    if (DlcUtility::IsSkipDownloadConfirm(downloadBytes)) {
        InitializeDownloadBar();
        Begin();
    } else {
        Ask(downloadBytes);
    }
}

void CommonDownloadLayer::OnLayerExit()
{
    CommonDownloadBaseLayer::OnLayerExit();
    characterSlide->ReleaseRenderTexture();
}

void CommonDownloadLayer::Ask(int64_t downloadBytes)
{
    dialog->SetActive(true);
    // Agreeing only shows the bar. The download itself waits for the dialog to close, so the two
    // never run over each other.
    dialog->OnClickDialogOk.Subscribe(this, [this] { InitializeDownloadBar(); });
    dialog->OnClosedDialog.Subscribe(this, [this] { OnClosedDialog(); });

    const auto options = PropertiesAs<CommonDownloadProperties>(GetProperties());
    // An empty key leaves the dialog's message as it is.
    if (const std::string key = options->ConfirmDialogMessageLocalization(); !key.empty())
        dialog->SetMessageLocalization(key);
    const std::string titleKey = options->ConfirmDialogTitleLocalization();
    dialog->Open(downloadBytes, options->IsHideBackButton(), titleKey.empty() ? "" : LocalizationText::Get(titleKey),
                 options->IsMountDialog());
}

void CommonDownloadLayer::InitializeDownloadBar()
{
    downloadBar->SetActive(true);
    downloadBar->UpdateProgress(0);
    downloadBar->SetDownloadState(false);
}

void CommonDownloadLayer::OnClosedDialog()
{
    // Closing the dialog in any way but the OK button leaves the bar hidden, which counts as a
    // refusal: the view pops and nothing is fetched.
    const bool hasAgreed = downloadBar->IsActiveSelf();
    if (hasAgreed)
        Begin();
    else
        PopOwnView(GetProperties());
}

void CommonDownloadLayer::Begin()
{
    backdrop->SetActive(true);
    characterSlide->SetVisible(true);
    StartDownload();
}

void CommonDownloadLayer::OnFinishDownload()
{
    // Set on the same arguments that are popped, so whoever gets them back can tell a finished
    // download from a refused one.
    GetProperties()->IsCompleted = true;
    // Sampling runs only while downloading, and its last value need not have been 1.
    downloadBar->UpdateProgress(1);
    downloadBar->SetDownloadState(true);
    RunAfter(this, afterFinishWaitTime, [this] {
        Broker::Publish(DownloadFinishMessage{});
        PopOwnView(GetProperties());
    });
}

REGISTER_COMPONENT(CommonDownloadLayer);

} // namespace
} // namespace Orvel
