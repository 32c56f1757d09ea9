#pragma once

#include "common/widgets/dialogs/dialog_frame.h"

namespace Orvel {

class UILocalizationText;

/// Tells how much is about to be downloaded, and asks. It stays open while the device has no room for that.
class CommonDownloadConfirmDialog : public Component {
public:
    /// An empty title keeps the frame's own.
    void Open(int64_t bytes, bool isHideBackButton, const std::string& title, bool isMountDialog);
    /// The key of a format whose one placeholder is the size. Call it before `Open`.
    void SetMessageLocalization(std::string_view localizationKey);

    /// Raised as the frame starts to close.
    Event<> OnClickDialogOk;
    /// After either button.
    Event<> OnClosedDialog;

    void OnWake() override;

private:
    void Accept(CommonUniqueDialog& dialog);

    Handle<CommonUniqueDialog> mountDialog;
    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<RectTransform> contents;
    Handle<UILocalizationText> dialogMessage;
    Handle<CommonPushButton> skipConfirmButton;
    FIELDS(mountDialog, uniqueDialog, contents, dialogMessage, skipConfirmButton)

    int64_t downloadBytes = 0;
};

/// The first run's choice between the least that the game needs and everything. Only the least is checked for room.
class CommonMinimumOrFullDownloadConfirmDialog : public Component {
public:
    void Open(int64_t bytes, bool isDisableBgButton);

    /// Raised as the frame starts to close.
    Event<ButtonType> OnClickButton;
    Event<> OnClosed;

    void OnWake() override;

private:
    void Answer(ButtonType type);

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> message;
    Handle<CommonPushButton> skipConfirmButton;
    ButtonType minimumDownloadButtonType = ButtonType::Normal2;
    bool isClickBackButtonAutoClose = true;
    FIELDS(dialog, message, skipConfirmButton, minimumDownloadButtonType, isClickBackButtonAutoClose)

    int64_t minimumDownloadBytes = 0;
};

} // namespace Orvel
