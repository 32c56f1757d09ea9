/*
 * Two layers that ask about content and then fetch it around the tutorial. The confirm layer opens
 * its dialog, notes an OK in a shared result and pops with it when the dialog closes. The download
 * layer first shows only the size of the minimum list; choosing it fills the list and raises the
 * bar, and the closing of the dialog then starts the download or, with the bar still hidden,
 * leaves. The end of the download marks the arguments as completed, waits a moment and pops with
 * them.
 */
#include "common/arguments/tutorial_properties.h"
#include "common/downloads/download_progress.h"
#include "common/title_character.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/dialogs/download_confirm_dialogs.h"
#include "common/widgets/dialogs/loading_widgets.h"
#include "common/widgets/members/character_slide.h"
#include "content/bundles/resource_disposable_manager.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "media/download/download_base_layer.h"
#include "tutorial/download/tutorial_download_rules.h"

namespace Orvel {
namespace {

/// Asks before the tutorial whether its content may be fetched, and says how large it is.
class TutorialDownloadConfirmDialogLayer final : public ViewLayerOf<TutorialDownloadConfirmProperties> {
    void OnLayerAppearOnce() override
    {
        // The result pops even when the dialog closes without an OK; `IsClickOk` then keeps the
        // value it was made with.
        const auto arguments = GetProperties();
        dialog->OnClickDialogOk.Subscribe(this, [this] { result->IsClickOk = true; });
        dialog->OnClosedDialog.Subscribe(this, [this] { PopOwnView(result); });
        dialog->Open(arguments->DownloadBytes(), arguments->IsHideBackButton(), "", false);
    }

    Handle<CommonDownloadConfirmDialog> dialog;
    FIELDS(dialog)

    Ref<PopTutorialDownloadConfirmProperties> result = New<PopTutorialDownloadConfirmProperties>();
};

/// For a player who skips the tutorial: offers the least that the town needs, and shows the members while it comes.
/// It pops with its arguments, whose `IsCompleted` tells whether the download ended.
class TutorialDownloadLayer final : public CommonDownloadBaseLayer {
    void InitializeOnce() override
    {
        downloadBar->SetActive(false);
        dialog->SetActive(false);
        closeButtonObject->SetActive(false);

        characterSlide->Initialize(CommonCharacterSlide::DownloadModeIds(), 0, true, TitleStart::StartCharacterId);
        characterSlide->UpdateUI();
        characterSlide->OnAnimation(CommonCharacterSlide::TransitionType::First, true);
        // The slide is set up in full before it is hidden, so that `OnClosedDialog` has only to
        // make it visible.
        characterSlide->SetVisible(false);
    }

    void OnLayerEnter() override
    {
        CommonDownloadBaseLayer::OnLayerEnter();
        const DownloadList minimum = Arguments()->MinimumDownloadInformation();
        // The list stays empty until the player chooses: the minimum is read here only for the
        // size that the dialog names.
        SetDownloadInfomation(LoadMode::MultiRequired, {});
        dialog->SetActive(true);
        dialog->OnClickButton.Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
        dialog->OnClosed.Subscribe(this, [this] { OnClosedDialog(); });
        dialog->Open(GetTotalSizeInBytes(minimum), false);
    }

    void OnLayerExit() override
    {
        CommonDownloadBaseLayer::OnLayerExit();
        // The slide lets go of its render texture before the unload is requested.
        characterSlide->ReleaseRenderTexture();
        ResourceDisposableManager::RequestUnload();
    }

    Ref<TutorialDownloadProperties> Arguments() const
    {
        return PropertiesAs<TutorialDownloadProperties>(GetProperties());
    }

    // The dialog has checked for room before it lets the minimum through.
    void OnClickButton(ButtonType type)
    {
        selectButtonType = type;
        if (type != TutorialDownloadRules::MinimumButtonType)
            return;
        // The list has to be in place before the dialog closes, since `OnClosedDialog` starts the
        // download from it.
        SetDownloadInfomation(LoadMode::MultiRequired, Arguments()->MinimumDownloadInformation());
        TutorialManager::Instance()->SendPassingPointLog(
            TutorialLogPassingPointType::SelectDownloadMinimumIfSkipTutorial);
        downloadBar->SetActive(true);
        downloadBar->UpdateProgress(0);
        downloadBar->SetDownloadState(false);
    }

    void OnClosedDialog()
    {
        // The bar doubles as the record of the choice: only the minimum button raises it, so a
        // hidden bar means that the player declined, and the arguments pop without `IsCompleted`
        // being set here.
        if (!downloadBar->IsActiveSelf())
            return PopOwnView(GetProperties());
        characterSlide->SetVisible(true);
        StartDownload();
    }

    void OnRenderUpdate() override { downloadBar->UpdateProgress(progress.Sample()); }

    void OnFinishDownload() override
    {
        // Set before the wait, so that the arguments already say so if the layer goes while the
        // full bar is still showing.
        GetProperties()->IsCompleted = true;
        downloadBar->UpdateProgress(1);
        downloadBar->SetDownloadState(true);
        RunAfter(
            this, afterFinishWaitTime,
            [this] {
                TutorialManager::Instance()->SendPassingPointLog(
                    TutorialLogPassingPointType::FinishDownloadMinimumIfSkipTutorial);
                Broker::Publish(DownloadFinishMessage{});
                PopOwnView(GetProperties());
            },
            TimeMode::Real);
    }

    Handle<CommonMinimumOrFullDownloadConfirmDialog> dialog;
    // How long the full bar stays up before the layer reports its end and pops.
    float afterFinishWaitTime = 0.5f;
    Handle<DownloadBar> downloadBar;
    Handle<CommonCharacterSlide> characterSlide;
    Handle<EngineObject> closeButtonObject;
    FIELDS(dialog, afterFinishWaitTime, downloadBar, characterSlide, closeButtonObject)

    DownloadProgress progress;
    ButtonType selectButtonType{};
};

REGISTER_COMPONENT(TutorialDownloadConfirmDialogLayer);
REGISTER_COMPONENT(TutorialDownloadLayer);

} // namespace
} // namespace Orvel
