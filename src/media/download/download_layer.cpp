#include "common/widgets/download_confirm_dialogs.h"
#include "common/widgets/loading_widgets.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "media/download/dlc_utility.h"
#include "media/download/download_base_layer.h"
#include "media/download/download_progress.h"

namespace Orvel {
namespace {

/// Asks, unless the download is small, and then shows its progress. It pops with the arguments that it was given.
class CommonDownloadLayer final : public CommonDownloadBaseLayer {
    void OnWake() override;
    void OnLayerEnter() override;
    void OnRenderUpdate() override { downloadBar->UpdateProgress(progress.Sample()); }
    void OnFinishDownload() override;

    void Ask(int64_t downloadBytes);
    void InitializeDownloadBar();
    void OnClosedDialog();
    void Begin();

    Handle<CommonDownloadConfirmDialog> dialog;
    float afterFinishWaitTime = 0.5f;
    Handle<DownloadBar> downloadBar;
    // TODO(character_slide): put a CommonCharacterSlide in this node. On waking, initialise it in download mode, at
    // TitleLoader::StartCharacterId, with the members that are IsBrowseForSelfPlayer, IsOpenArchive and not OgFlag,
    // ordered by IsJoin (first), GraduateAtForSort, Generation and Phonetic; update it, play its first transition and
    // keep it invisible until Begin. Release its render texture in OnLayerExit.
    Handle<EngineObject> characterSlide;
    FIELDS(dialog, afterFinishWaitTime, downloadBar, characterSlide)

    DownloadProgress progress;
};

void CommonDownloadLayer::OnWake()
{
    downloadBar->SetActive(false);
    dialog->SetActive(false);
    characterSlide->SetActive(false);
}

void CommonDownloadLayer::OnLayerEnter()
{
    CommonDownloadBaseLayer::OnLayerEnter();
    const int64_t downloadBytes = GetTotalSize();
    if (DlcUtility::IsSkipDownloadConfirm(downloadBytes)) {
        InitializeDownloadBar();
        Begin();
    } else {
        Ask(downloadBytes);
    }
}

void CommonDownloadLayer::Ask(int64_t downloadBytes)
{
    dialog->SetActive(true);
    dialog->OnClickDialogOk.Subscribe(this, [this] { InitializeDownloadBar(); });
    dialog->OnClosedDialog.Subscribe(this, [this] { OnClosedDialog(); });

    const auto options = PropertiesAs<CommonDownloadProperties>(GetProperties());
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
    const bool hasAgreed = downloadBar->IsActiveSelf();
    if (hasAgreed)
        Begin();
    else
        Director().Pop(GetProperties());
}

void CommonDownloadLayer::Begin()
{
    characterSlide->SetActive(true);
    StartDownload();
}

void CommonDownloadLayer::OnFinishDownload()
{
    GetProperties()->IsCompleted = true;
    downloadBar->UpdateProgress(1);
    downloadBar->SetDownloadState(true);
    RunAfter(this, afterFinishWaitTime, [this] {
        Broker::Publish(DownloadFinishMessage{});
        Director().Pop(GetProperties());
    });
}

REGISTER_COMPONENT(CommonDownloadLayer);

} // namespace
} // namespace Orvel
