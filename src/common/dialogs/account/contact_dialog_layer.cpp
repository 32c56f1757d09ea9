/*
 * Opens the support form in response to one button and deletes the account in response to the
 * other. Deletion is a chain in which each step starts only from the answer to the one before: a
 * first warning, a second one with a check box, a last dialog, then the server request and the
 * clearing of local data. The first two steps belong to the layer and use its director. From the
 * last dialog on, free functions subscribe with `Forever` and use the current director, so they do
 * not depend on the layer.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/terms_dialog.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/app_service.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "masterdata/localization_text.h"
#include "messages/application_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/account.h"
#include "network/entities/player/player_entity.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr const char* DeletionAccountDialog1 = "DeletionAccountDialog1";
constexpr const char* DeletionAccountDialog2 = "DeletionAccountDialog2";
constexpr const char* DeletionTitleKey = "DeletionAccount-TermsDialogTitle";

/// From here the only way on is to start afresh.
void EraseDevice()
{
    AppService::DeleteKeys();
    StoredSettingsDelete::DeleteAll();

    // The notice offers a single button, and pressing it publishes the message that resets the
    // application. With the background button disabled as well, the player is led to that reset
    // rather than back to screens that still expect the erased data.
    const auto notice = New<CommonDialogProperties>();
    notice->SetTitle(LocalizationText::Get("DeletionAccount-DoneDialogTitle"));
    notice->SetMessage(LocalizationText::Get("DeletionAccount-Done"));
    notice->SetBackButton(LocalizationText::Get("BackToTitle-Title"));
    notice->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Back)
            Broker::Publish(ResetApplicationMessage{});
    });
    notice->OnOpened().Subscribe(Forever, [] {
        // There may be no blocker at all, hence the check. It is cleared once the notice has
        // opened, not when it is pushed.
        if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
            blocker->Clear();
    });
    notice->SetIsLockOpened(true);
    notice->SetIsDisableBgButton(true);
    ViewDirector::Current().Push(ViewNames::CommonDialog, notice);
}

void DeleteAccount()
{
    // `EraseDevice` is handed over as the callback instead of being called here, so the keys and
    // settings are still in place when the request is queued. The request itself depends on a
    // player ID being present.
    QueueRequestIf(!PlayerEntity::PlayerId().empty(), PlayerUnsignedDeleteRequestRequest(), Forever, EraseDevice);
}

void AskForTheLastTime()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get(DeletionTitleKey));
    box->SetMessage(LocalizationText::Get("DeletionAccount-LastConfirmMessage"));
    box->SetIsMountDialog(true);
    box->SetIsLockOpened(true);
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    box->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        // Any other button, cancel included, ends the chain here with nothing deleted.
        if (button == ViewButtonType::Primary)
            DeleteAccount();
    });
    box->SetReverseBackButton(LocalizationText::Get("dialog_button_cancel"));
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

// Builds the dialog that the first two confirmations share. They differ in the body text and in
// the tag, which gives each its own view name although both are pushed as `CommonTerms`.
Ref<TermsProperties> Warning(std::string tag, std::string_view bodyKey)
{
    const auto terms = New<TermsProperties>();
    terms->SetViewName(std::move(tag));
    terms->SetDialogTitleLocalization(DeletionTitleKey);
    terms->SetTitle(LocalizationText::Get("CommonContactDialog-TermsDialogHeader"));
    terms->SetBody(LocalizationText::Get(bodyKey));
    terms->Buttons = std::vector<CommonDialogBase::ButtonParameters>{
        {ButtonType::Back, LocalizationText::Get("dialog_button_cancel")},
        {ButtonType::Normal1, LocalizationText::Get("dialog_button_ok")}};
    return terms;
}

/// Leads to the support form, and through three confirmations to deleting the account.
class CommonContactDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }
    void AskAgain();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButton> deletePlayerButton;
    Handle<CommonPushButton> contactFormButton;
    FIELDS(dialog, deletePlayerButton, contactFormButton)
};

void CommonContactDialogLayer::InitializeOnce()
{
    // The view is popped only after the frame reports that it has closed, so closing has to go
    // through the dialog.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The address is fetched at each press, so it reflects the player entity at that moment and
    // not at the time of setup.
    contactFormButton->OnClickUp().Subscribe(this,
                                             [] { Application::OpenUrl(PlayerEntity::GetPlayerContactInfo(false)); });
    deletePlayerButton->OnClickUp().Subscribe(this, [this] {
        Director()
            .Push(ViewNames::CommonTerms, Warning(DeletionAccountDialog1, "DeletionAccount-FirstConfirmMessage"))
            .OnResult(this, [this](const PopTermsDialogProperties& answer) {
                if (answer.ClickButtonType() == ViewButtonType::Primary)
                    AskAgain();
            });
    });
}

void CommonContactDialogLayer::AskAgain()
{
    const Ref<TermsProperties> terms = Warning(DeletionAccountDialog2, "DeletionAccount-SecondConfirmMessage");
    terms->SetIsEnabledCheckBoxButton(true);
    terms->SetCheckBoxText(LocalizationText::Get("TermsDialog-CheckBoxText"));
    // This step listens to the confirmation stream of the properties, whereas the first one reads
    // the result with which its view is popped. The subscription is made before the push, so no
    // confirmation can come too early.
    terms->OnConfirmed().Subscribe(this, [] { AskForTheLastTime(); });
    Director().Push(ViewNames::CommonTerms, terms);
}

REGISTER_COMPONENT(CommonContactDialogLayer);

} // namespace
} // namespace Orvel
