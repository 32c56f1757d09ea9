/*
 * Confirms a movie download with the user, runs it and passes the result to whoever opened the
 * view. A click only records the choice and closes the dialog; the closing then either pops the
 * view or starts the download, and its end pops the view or, in the tutorial, replaces it. One
 * result object is filled in along the way, first with the button and later with the path.
 */
#include "common/arguments/movie_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/dialogs/loading_widgets.h"
#include "content/files/raw_asset.h"
#include "content/index/file_entry.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Asks whether to fetch a movie that the device lacks, shows the download's progress, and gives its path back. In the
/// tutorial it makes way for the tutorial's own player instead.
class CommonMovieDownloadLayer final : public ViewLayerOf<CommonMovieDownloadProperties> {
    void OnWake() override;
    void InitializeOnce() override;
    void OnUpdate() override;

    void OnClickButton(ButtonType type);
    void OnClosed();
    void OnFinish(const std::optional<std::string>& devicePath);

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> dialogMessage;
    float afterFinishWaitTime = 0.5f;
    Handle<DownloadBar> downloadBar;
    std::string downloadKey = "TownArchiveAlbumDialogLayer-Download";
    FIELDS(dialog, dialogMessage, afterFinishWaitTime, downloadBar, downloadKey)

    Ref<PopMovieDownloadProperties> popProperties = New<PopMovieDownloadProperties>();
    // Carries the choice from the click to the dialog's closing, and then, while the download
    // runs, lets OnUpdate move the bar.
    bool isDownload = false;
};

void CommonMovieDownloadLayer::OnWake()
{
    downloadBar->SetActive(false);
    dialog->SetActive(false);
}

void CommonMovieDownloadLayer::InitializeOnce()
{
    const Ref<CommonMovieDownloadProperties> options = GetProperties();
    const RawAsset::FileInfo file = RawAsset::GetFileInfo(options->MoviePath());
    const std::string sizeText = FileEntry::ReadableFormatSize(file.Size, 0);

    dialog->SetActive(true);
    dialog->IsClickBackButtonAutoClose = false;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });

    CommonUniqueDialog::Parameters& parameters = dialog->CurrentParameters();
    if (options->IsTutorial()) {
        parameters.buttonParameters = {
            {.buttonType = ButtonType::Back,
             .labelName = LocalizationText::Get("TutorialMovieDownloadConfirmDialog-Button-Skip")},
            {.buttonType = ButtonType::Normal1, .labelName = LocalizationText::Get("dialog_button_ok")},
        };
        parameters.title = LocalizationText::Get("TutorialMovieDownloadConfirmDialog-Title");
        // Cleared so that the title set above is the only one given.
        parameters.titleLocalization.clear();
        dialogMessage->SetText(LocalizationText::Format("TutorialMovieDownloadConfirmDialog-Message", sizeText));
        dialog->IsDisableBgButton = true;
    } else {
        const std::string& message = options->DialogMessage();
        // A caller's own message is shown as it stands, without the size; an empty one gives way
        // to the text of `downloadKey`, which takes the size.
        dialogMessage->SetText(message.empty() ? LocalizationText::Format(downloadKey, sizeText) : message);
    }
    // Opened last, once the buttons, title and message are in place.
    dialog->Open();
}

void CommonMovieDownloadLayer::OnUpdate()
{
    if (isDownload)
        downloadBar->UpdateProgress(RawAsset::Progress());
}

void CommonMovieDownloadLayer::OnClickButton(ButtonType type)
{
    // Any button but Normal1 counts as a refusal. This is set before Close, because OnClosed
    // decides by it.
    isDownload = type == ButtonType::Normal1;
    popProperties->SetClickButtonType(type);
    dialog->Close();
}

void CommonMovieDownloadLayer::OnClosed()
{
    // After a refusal the result holds the button that was clicked, but no path.
    if (!isDownload)
        return PopOwnView(popProperties);
    downloadBar->SetActive(true);
    downloadBar->UpdateProgress(0);
    downloadBar->SetDownloadState(false);
    RawAsset::DownloadIfNeeded(GetProperties()->MoviePath(), this,
                               [this](const std::optional<std::string>& devicePath) { OnFinish(devicePath); });
}

void CommonMovieDownloadLayer::OnFinish(const std::optional<std::string>& devicePath)
{
    // Cleared first, so that OnUpdate does not overwrite the full bar with the download's progress
    // during the wait below.
    isDownload = false;
    downloadBar->UpdateProgress(1);
    downloadBar->SetDownloadState(true);
    // Leaves the finished bar in view for a moment, half a second by default. The path is captured
    // by value, as the reference may not outlive this call.
    RunAfter(this, afterFinishWaitTime, [this, devicePath] {
        // A movie that could not be fetched goes back without a path, so that no caller plays nothing.
        if (!devicePath)
            return PopOwnView(popProperties);
        // The tutorial's player takes this view's place and gets the path directly, so
        // `popProperties` is not handed back on this way out.
        if (GetProperties()->IsTutorial()) {
            const auto player = New<CommonMoviePlayerProperties>();
            player->SetMovieRealPath(*devicePath);
            return Director().Replace(ViewNames::TutorialMoviePlayer, player);
        }
        popProperties->SetMovieRealPath(*devicePath);
        PopOwnView(popProperties);
    });
}

REGISTER_COMPONENT(CommonMovieDownloadLayer);

} // namespace
} // namespace Orvel
