#include "base/containers/collections.h"
#include "base/text/text.h"
#include "common/dialogs/account/transfer_password.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/settings/app_service.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "messages/application_messages.h"
#include "network/api_request_task.h"
#include "network/apis/account_link.h"
#include "network/apis/player/account.h"
#include "network/entities/player/player_entity.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Moves an account that has a password to this device, in place of the one that is here, and starts afresh.
class TitleAddDeviceDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void OnEndInputId() { OnValidationButton(passwordField->InputText().empty()); }
    void OnEndInputPassword() { OnValidationButton(false); }
    void OnValidationButton(bool isOnlyInputId);
    /// While a field is being typed in, the send button looks as a tap on it would act: the tap first ends the
    /// editing, whose checks decide. Complaints wait for the editing to end.
    void ShowWhetherSendable();
    /// Shows the complaint, if there is one.
    bool Passes(std::string_view complaint);
    void OnClickDialogButton(ButtonType type);
    void OnResponseAddDevice(const IdpwAddDeviceResponse& response);
    /// The account is here: the game starts afresh once the player has read so.
    void TellOfRestart();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> idField;
    Handle<CommonTextField> passwordField;
    Handle<CommonPushButton> requestButton;
    /// Says that the account here gives way; a device that has none has nothing to lose.
    Handle<EngineObject> replaceWarning;
    FIELDS(dialog, idField, passwordField, requestButton, replaceWarning)
};

bool IsAllLetters(std::string_view text)
{
    return All(text, [](char c) { return ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z'); });
}

/// These two give the key of what is wrong, or nothing.
std::string_view IdComplaint(std::string_view id)
{
    return IsAllLetters(id) ? "TitleAddDeviceDialogLayer-InScripts01" : "";
}

std::string_view PasswordComplaint(std::string_view password)
{
    if (Utf16Length(password) < TransferPassword::MinWordCount)
        return "TitleAddDeviceDialogLayer-InScripts02";
    if (IsAllLetters(password))
        return "TitleAddDeviceDialogLayer-InScripts03";
    if (All(password, [](char c) { return '0' <= c && c <= '9'; }))
        return "TitleAddDeviceDialogLayer-InScripts04";
    return {};
}

void AdoptAccount(const IdpwAddDeviceResponse& account)
{
    AppService::SetRegisterDeviceId(account.device_id);
    PlayerEntity::SetPlayerId(account.player_id);
    PlayerEntity::ForgetPlayerShortIds();
    PlayerEntity::SetPlayerPasswordRegistered(1);

    TutorialManager::Instance()->ClearProgressInformation();
    StoredSettingsDelete::ClearSaveAccountData();
    WorldSettings::ClearSavedWordlId();
    StoredSettings::Save();
}

void TitleAddDeviceDialogLayer::TellOfRestart()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TitleAddDeviceDialogLayer-InScripts05"));
    box->SetMessage(LocalizationText::Get("TitleAddDeviceDialogLayer-InScripts06"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetIsMountDialog(true);
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [] { Broker::Publish(ResetApplicationMessage{}); });
}

void TitleAddDeviceDialogLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickDialogButton(type); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    idField->GetInputField()->OnEndEdit().Subscribe(this, [this] { OnEndInputId(); });
    passwordField->GetInputField()->OnEndEdit().Subscribe(this, [this] { OnEndInputPassword(); });
    idField->GetInputField()->OnValueChanged().Subscribe(this, [this] { ShowWhetherSendable(); });
    passwordField->GetInputField()->OnValueChanged().Subscribe(this, [this] { ShowWhetherSendable(); });
}

void TitleAddDeviceDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
    requestButton->SetInteractable(false);
    replaceWarning->SetActive(!PlayerEntity::PlayerId().empty());
}

void TitleAddDeviceDialogLayer::OnValidationButton(bool isOnlyInputId)
{
    const bool isIdValid = Passes(IdComplaint(idField->InputText()));
    const bool isPasswordValid = !isOnlyInputId && Passes(PasswordComplaint(passwordField->InputText()));
    requestButton->SetInteractable(isIdValid && isPasswordValid);
}

void TitleAddDeviceDialogLayer::ShowWhetherSendable()
{
    requestButton->SetInteractable(IdComplaint(idField->InputText()).empty() &&
                                   PasswordComplaint(passwordField->InputText()).empty());
}

bool TitleAddDeviceDialogLayer::Passes(std::string_view complaint)
{
    if (!complaint.empty())
        ShowLocalizedToast(this, complaint);
    return complaint.empty();
}

void TitleAddDeviceDialogLayer::OnClickDialogButton(ButtonType type)
{
    if (type != ButtonType::Normal1)
        return dialog->Close();
    QueueRequest(IdpwAddDeviceRequest(idField->InputText(), passwordField->InputText()), this,
                 [this](const auto& response) { OnResponseAddDevice(*response); });
}

// The old account's records go before the server is called again, so that a failure cannot leave them to the new one.
void TitleAddDeviceDialogLayer::OnResponseAddDevice(const IdpwAddDeviceResponse& response)
{
    PlayerUnsignedRevokePushNotificationRequest revoke;
    revoke.target_player_id = PlayerEntity::PlayerId();
    AdoptAccount(response);
    QueueRequestIf(!revoke.target_player_id.empty(), revoke, this, [this] { TellOfRestart(); });
}

REGISTER_COMPONENT(TitleAddDeviceDialogLayer);

} // namespace
} // namespace Orvel
