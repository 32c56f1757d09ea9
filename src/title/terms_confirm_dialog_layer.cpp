/*
 * Asks for consent to the terms and the privacy policy, and reports the outcome through the bag
 * that it was opened with. Each document has a button that opens it and a box that refuses a tick
 * until then, and each tap on a box works out again whether the agree button is usable. Agreeing
 * sends a request. Its response sets the result and closes the dialog, and the closing pops the
 * view.
 */
#include "common/dialogs/terms_dialog.h"
#include "common/toast/toast.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "network/api_request_task.h"
#include "network/apis/agreement.h"
#include "title/title_properties.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Has the player open the terms and the privacy policy, tick both and agree.
class TitleTermsConfirmDialogLayer final : public ViewLayerOf<TermsConfirmProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    /// The box stays unticked, with that toast, until the text has been opened.
    void RequireReading(Handle<CommonPushButton> openButton, Handle<CommonPushButton> box, std::string toastKey,
                        std::function<void()> open);
    void UpdateAgreeButton();
    void OnClickAgreeButton();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButton> termsButton;
    Handle<CommonPushButton> policyButton;
    Handle<CommonPushButton> agreeTermsRadioButton;
    Handle<CommonPushButton> agreePolicyRadioButton;
    Handle<Text> dialogBodyText;
    std::string dialogBodyFirstLocalizationKey;
    std::string dialogBodyNotFirstLocalizationKey;
    std::string termsConfirmToastLocalizationKey;
    std::string policyConfirmToastLocalizationKey;
    FIELDS(dialog, termsButton, policyButton, agreeTermsRadioButton, agreePolicyRadioButton, dialogBodyText,
           dialogBodyFirstLocalizationKey, dialogBodyNotFirstLocalizationKey, termsConfirmToastLocalizationKey,
           policyConfirmToastLocalizationKey)
};

void TitleTermsConfirmDialogLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        // Back must not sign anything, so it is kept away from the request. Other buttons count as
        // agreement.
        if (type != ButtonType::Back)
            OnClickAgreeButton();
    });
    // The same bag goes back however the dialog was closed, so the caller has to look at IsAgreed
    // and not at the mere return.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(GetProperties()); });
    dialogBodyText->SetText(LocalizationText::Get(GetProperties()->IsFirstAgree() ? dialogBodyFirstLocalizationKey
                                                                                  : dialogBodyNotFirstLocalizationKey));
}

void TitleTermsConfirmDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
    RequireReading(termsButton, agreeTermsRadioButton, termsConfirmToastLocalizationKey,
                   [this] { TermsUtility::OpenAgreement(this, GetProperties()->LatestAgreementId()); });
    RequireReading(policyButton, agreePolicyRadioButton, policyConfirmToastLocalizationKey,
                   [this] { TermsUtility::OpenPrivacyPolicy(this, GetProperties()->LatestPrivacyPolicyId()); });
    // No box has been tapped yet, so the agree button needs this first call to take its state from
    // the boxes.
    UpdateAgreeButton();
}

void TitleTermsConfirmDialogLayer::RequireReading(Handle<CommonPushButton> openButton, Handle<CommonPushButton> box,
                                                  std::string toastKey, std::function<void()> open)
{
    // Shared by both handlers below, which outlive this call. Each call makes its own flag, so
    // reading the terms does not free the policy's box.
    const auto isRead = New<bool>(false);
    box->SetColor(false);
    openButton->OnClickUp().Subscribe(this, [box, isRead, open] {
        open();
        *isRead = true;
        box->SetColor(true);
    });
    box->OnClickUp().Subscribe(this, [this, box, isRead, toastKey] {
        if (!*isRead) {
            // Puts the box back to unticked before UpdateAgreeButton reads it, or a tick without
            // reading could enable the agree button.
            box->SetIsOn(false);
            ShowLocalizedToast(this, toastKey);
        }
        UpdateAgreeButton();
    });
}

void TitleTermsConfirmDialogLayer::UpdateAgreeButton()
{
    // Both boxes are needed: with the terms ticked and the policy not, true && false keeps the
    // button off. Unticking either one later turns it off again.
    dialog->GetCommonDialogButton(ButtonType::Normal1)
        ->SetInteractable(agreeTermsRadioButton->IsOn() && agreePolicyRadioButton->IsOn());
}

void TitleTermsConfirmDialogLayer::OnClickAgreeButton()
{
    AgreementSignRequest request;
    // The ids come from the bag that also chose the texts to open, so the versions signed are
    // those offered to the player.
    request.agreement_id = GetProperties()->LatestAgreementId();
    request.privacy_policy_id = GetProperties()->LatestPrivacyPolicyId();
    QueueRequest(request, this, [this](const auto&) {
        // Set before Close, whose handler returns the bag. Until the response comes, the dialog
        // stays open and the result is not set.
        GetProperties()->SetIsAgreed(true);
        dialog->Close();
    });
}

REGISTER_COMPONENT(TitleTermsConfirmDialogLayer);

} // namespace
} // namespace Orvel
