/*
 * Asks for consent to a download and checks for free space before a consent counts. `Open` stores
 * the byte count and fills in the question, and a later button press is judged against that stored
 * count. `ShowQuestion` and `TryAgree` serve both dialogs, so the saved choice about being asked
 * again is read at opening and written at consent in the same way. A consent without enough room
 * changes nothing: the frame stays open and no answer is raised.
 */
#include "common/widgets/dialogs/download_confirm_dialogs.h"

#include "common/downloads/dlc_utility.h"
#include "content/index/file_entry.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "masterdata/localization_text.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

constexpr int SizeDecimals = 2;

void ShowQuestion(UILocalizationText& message, CommonPushButton& skipConfirmButton, int64_t bytes)
{
    message.Format(FileEntry::ReadableFormatSize(bytes, SizeDecimals));
    skipConfirmButton.SetIsOn(DlcUtility::IsSkipConfirmed());
}

/// Answers whether there is room, and only then keeps the player's choice about being asked again.
bool TryAgree(const CommonPushButton& skipConfirmButton, int64_t bytes)
{
    // The space check comes first, so a failed attempt leaves the saved choice as it was.
    if (!DlcUtility::CheckAvailableSpace(bytes))
        return false;
    DlcUtility::SetIsSkipConfirmed(skipConfirmButton.IsOn());
    return true;
}

} // namespace

void CommonDownloadConfirmDialog::OnWake()
{
    // Both frames are wired alike, since `Open` picks one of them per call. The lambda holds its
    // own copy of the handle, because the loop variable is gone by the time a button is pressed.
    for (const Handle<CommonUniqueDialog>& dialog : {mountDialog, uniqueDialog}) {
        dialog->SetActive(false);
        dialog->OnClosed().Subscribe(this, [this] { OnClosedDialog.Invoke(); });
        dialog->OnClickButton().Subscribe(this, [this, dialog](ButtonType type) {
            if (type == ButtonType::Normal1)
                Accept(*dialog);
        });
    }
}

void CommonDownloadConfirmDialog::SetMessageLocalization(std::string_view localizationKey)
{
    dialogMessage->SetLocalizationKey(localizationKey);
}

void CommonDownloadConfirmDialog::Open(int64_t bytes, bool isHideBackButton, const std::string& title,
                                       bool isMountDialog)
{
    downloadBytes = bytes;
    CommonUniqueDialog& dialog = *(isMountDialog ? mountDialog : uniqueDialog);

    CommonUniqueDialog::Parameters parameters{.title = title, .contentParameters = {{contents}}};
    // This must be read before `Open` hands the frame its new parameters.
    if (title.empty())
        parameters.titleLocalization = dialog.CurrentParameters().titleLocalization;
    if (!isHideBackButton)
        parameters.buttonParameters.push_back({ButtonType::Back, LocalizationText::Get("dialog_button_cancel")});
    parameters.buttonParameters.push_back({ButtonType::Normal1, LocalizationText::Get("dialog_button_ok")});

    // A dialog without a back button must not be dismissed through its background either.
    dialog.IsDisableBgButton = isHideBackButton;
    dialog.Open(parameters);
    ShowQuestion(*dialogMessage, *skipConfirmButton, bytes);
}

void CommonDownloadConfirmDialog::Accept(CommonUniqueDialog& dialog)
{
    if (TryAgree(*skipConfirmButton, downloadBytes)) {
        dialog.Close();
        OnClickDialogOk.Invoke();
    }
}

void CommonMinimumOrFullDownloadConfirmDialog::OnWake()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { Answer(type); });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed.Invoke(); });
}

void CommonMinimumOrFullDownloadConfirmDialog::Open(int64_t bytes, bool isDisableBgButton)
{
    minimumDownloadBytes = bytes;
    dialog->IsDisableBgButton = isDisableBgButton;
    dialog->IsClickBackButtonAutoClose = isClickBackButtonAutoClose;
    dialog->Open();
    ShowQuestion(*message, *skipConfirmButton, bytes);
}

void CommonMinimumOrFullDownloadConfirmDialog::Answer(ButtonType type)
{
    // For any other button the first test already fails, so space is not checked and the skip
    // choice is not saved. The dialog then closes and reports the type.
    if (type == minimumDownloadButtonType && !TryAgree(*skipConfirmButton, minimumDownloadBytes))
        return;
    dialog->Close();
    OnClickButton.Invoke(type);
}

REGISTER_COMPONENT(CommonDownloadConfirmDialog);
REGISTER_COMPONENT(CommonMinimumOrFullDownloadConfirmDialog);

} // namespace Orvel
