#pragma once

#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"

namespace Orvel {

/// What "CommonTerms", the dialog for long texts, is to show.
struct TermsProperties : Properties {
    /// The caller's own tag, which comes back in the result.
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    BAG_ENTRY(std::string, DialogTitleLocalization, "KeyDialogTitleLocalization")
    /// A line above the body, if it is not empty.
    BAG_ENTRY(std::string, Title, "KeyTitle")
    BAG_ENTRY(std::string, Body, "KeyBody")
    BAG_ENTRY(bool, IsFrontTop, "KeyIsFrontTop")
    BAG_ENTRY(bool, IsHideWalletBar, "KeyHideWalletBar")

    /// The primary button does nothing until the player has read to the end and ticked a box. Then it says so on
    /// `OnConfirmed`, and leaves the dialog open.
    BAG_ENTRY(bool, IsEnabledCheckBoxButton, "KeyIsEnabledCheckBox")
    BAG_ENTRY(std::string, CheckBoxText, "KeyCheckBoxText")
    /// Each press of the primary button once the text has been read and the box ticked.
    Stream<> OnConfirmed() const { return confirmed; }
    /// For the dialog.
    void TellConfirmed() const { confirmed.Publish({}); }

    /// In place of the one that closes it.
    std::optional<std::vector<CommonDialogBase::ButtonParameters>> Buttons;

private:
    Subject<> confirmed;
};

struct PopTermsDialogProperties : Properties {
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    BAG_ENTRY(ViewButtonType, ClickButtonType, "KeyOnClickButtonType")
};

/// Opens the legal texts, which are enciphered files of the content whose first line is their header.
namespace TermsUtility {

using TextCallback = std::function<void(const std::string& header, const std::string& body)>;

/// Taps are blocked meanwhile. Nothing is called when the file cannot be read, or once `component` is gone.
void RequestText(Handle<Component> component, std::string path, TextCallback onComplete);

void OpenAgreement(Handle<Component> component, int agreementId);
void OpenPrivacyPolicy(Handle<Component> component, int privacyPolicyId);
void PushTermsDialog(std::string dialogTitleLocalization, std::string header, std::string body,
                     bool isFrontTopCanvas = false, bool isHideWalletBar = false);

} // namespace TermsUtility

} // namespace Orvel
