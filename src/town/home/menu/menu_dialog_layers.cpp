/*
 * Shows three small dialogs of the town's menu: outside links and account matters, the coin
 * balance, and the legal texts. The shared base class opens the dialog frame when the layer
 * appears and pops the view once the frame has closed, so the derived classes add just their own
 * wiring or values in InitializeOnce. Buttons either go straight to another view or text, or first
 * ask through a common dialog whose primary button alone goes on.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/terms_dialog.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/environment.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "masterdata/localization_text.h"
#include "messages/application_messages.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "town/town_director.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// A small dialog of the menu, which has no result.
class MenuDialogLayer : public ViewLayer {
protected:
    // Looked up at each call and not kept, so a button handler reads the ids that hold when it is
    // tapped.
    static Ref<PlayerEntity> Player() { return EntityRepository::Get<PlayerEntity>(); }

    void OnLayerAppearOnce() override
    {
        // The view goes only after the frame reports that it has closed, and the subscription
        // stands before Open so that no report is missed.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    FIELDS(dialog)
};

/// Links out of the game, and to the dialogs about the account.
class TownHomeMenuOthersDialogLayer final : public MenuDialogLayer {
    void InitializeOnce() override
    {
        officialSiteButton->OnClickUp().Subscribe(
            this, [] { AskToBrowse("OpenOfficialWebsite", Environment::RealRewardBaseUrl()); });
        contactButton->OnClickUp().Subscribe(
            this, [] { AskToBrowse("TitleTopLayer-InquiryConfirm", PlayerEntity::GetPlayerContactInfo(false)); });
        dataTransferButton->OnClickUp().Subscribe(this,
                                                  [] { Director().Push(ViewNames::CommonIdPasswordRegisterDialog); });
        coinButton->OnClickUp().Subscribe(this, [] { Director().Push(ViewNames::TownHomeMenuCoin); });
        noteButton->OnClickUp().Subscribe(this, [] { Director().Push(ViewNames::TownHomeMenuNote); });
        titleBackButton->OnClickUp().Subscribe(this, [] {
            const auto question = Question("BackToTitle");
            // It stays open on the way to the title.
            question->SetIsLockOpened(true);
            // Bound to Forever and not to this layer, and it captures nothing, so the answer does
            // not depend on the dialog that asked. Cancelling publishes nothing.
            question->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
                if (button == ViewButtonType::Primary)
                    Broker::Publish(ResetApplicationMessage{});
            });
            Director().Push(ViewNames::CommonDialog, question);
        });
    }

    // Builds the question without showing it; the caller pushes it. The prefix BackToTitle reads
    // the texts BackToTitle-Title and BackToTitle-Message, so a new prefix needs both.
    static Ref<CommonDialogProperties> Question(const std::string& keyPrefix)
    {
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get(keyPrefix + "-Title"));
        box->SetMessage(LocalizationText::Get(keyPrefix + "-Message"));
        box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
        box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
        box->SetIsMountDialog(true);
        return box;
    }

    // The answer comes after this has returned, so the callback holds its own copy of the address.
    // An answer other than the primary button opens nothing.
    static void AskToBrowse(const std::string& keyPrefix, std::string url)
    {
        Director()
            .Push(ViewNames::CommonDialog, Question(keyPrefix))
            .OnResult(Forever, [url](const PopCommonDialogProperties& answer) {
                if (answer.ClickButtonType() == ViewButtonType::Primary)
                    Application::OpenUrl(url);
            });
    }

    Handle<CommonPushButton> officialSiteButton, dataTransferButton, coinButton, noteButton, contactButton,
        titleBackButton;
    FIELDS_WITH_BASE(MenuDialogLayer, officialSiteButton, dataTransferButton, coinButton, noteButton, contactButton,
                     titleBackButton)
};

/// The player's coins, by how they were had.
class TownHomeMenuCoinDialogLayer final : public MenuDialogLayer {
    void InitializeOnce() override
    {
        // Read once, so the amounts do not follow a change made while the dialog is open.
        const Ref<Coin> coin = Player()->Coin;
        totalCoinText->Set(coin->Total());
        paidCoinText->Set(coin->paid_coin);
        freeCoinText->Set(coin->free_coin);
        commonCoinText->Set(coin->common_coin);
    }

    Handle<UILocalizationText> totalCoinText, paidCoinText, freeCoinText, commonCoinText;
    FIELDS_WITH_BASE(MenuDialogLayer, totalCoinText, paidCoinText, freeCoinText, commonCoinText)
};

/// The legal texts.
class TownHomeMenuNoteDialogLayer final : public MenuDialogLayer {
    static Handle<TownDirector> Town() { return ComponentLocator::Get<TownDirector>(); }

    void InitializeOnce() override
    {
        termsOfServiceButton->OnClickUp().Subscribe(
            this, [this] { TermsUtility::OpenAgreement(this, Player()->AgreementId); });
        privacyPolicyButton->OnClickUp().Subscribe(
            this, [this] { TermsUtility::OpenPrivacyPolicy(this, Player()->PrivacyPolicyId); });
        rightNoticeButton->OnClickUp().Subscribe(this, [] {
            // The town and not this dialog is handed to the request, and the callback captures
            // nothing, so showing the text does not need this dialog to be there still.
            TermsUtility::RequestText(Town(), "RightNotice.txt",
                                      [](const std::string& header, const std::string& body) {
                                          TermsUtility::PushTermsDialog("RightNoticeDialog-Title", header, body);
                                      });
        });
        specialCommercialCodeButton->OnClickUp().Subscribe(
            this, [] { Town()->OpenSpecialCommercialTransaction(false, false); });
        actOnSettlementButton->OnClickUp().Subscribe(this, [] { Town()->OpenActOnSettlement(false); });
    }

    Handle<CommonPushButton> termsOfServiceButton, privacyPolicyButton, rightNoticeButton, specialCommercialCodeButton,
        actOnSettlementButton;
    FIELDS_WITH_BASE(MenuDialogLayer, termsOfServiceButton, privacyPolicyButton, rightNoticeButton,
                     specialCommercialCodeButton, actOnSettlementButton)
};

// The classes sit in an unnamed namespace, so no other file can name them; registration is what
// makes them available. MenuDialogLayer is left out, since it serves just as a base.
REGISTER_COMPONENT(TownHomeMenuOthersDialogLayer);
REGISTER_COMPONENT(TownHomeMenuCoinDialogLayer);
REGISTER_COMPONENT(TownHomeMenuNoteDialogLayer);

} // namespace
} // namespace Orvel
