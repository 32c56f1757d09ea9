/*
 * Lets the player copy her transfer ID and register a password for it. Typing redraws a veiled
 * copy of the text, and the end of an edit checks the rules and decides whether the request button
 * can be pressed. Registering takes two requests in a row, and the dialog ends through a notice
 * whose result closes it. The registered flag in `PlayerEntity` is the shared state: the server's
 * list may reset it on opening, a successful or already connected answer sets it, and both the
 * check and the registration look at it first.
 */
#include "base/containers/collections.h"
#include "base/text/text.h"
#include "common/dialogs/account/transfer_password.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "network/api_request_task.h"
#include "network/apis/account_link.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/player/player_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr std::string_view RegisteredKey = "CommonIdPasswordRegisterDialogLayer-InScripts07";

/// The key of the rule that the password breaks. Empty for a good one.
std::string_view BrokenRule(const std::string& password)
{
    // The length goes first, so an empty password stops here and never reaches the tests below,
    // which ask about all of its characters. Seven units fail and eight pass.
    if (Utf16Length(password) < TransferPassword::MinWordCount)
        return "CommonIdPasswordRegisterDialogLayer-InScripts02";
    // Only passwords made up entirely of ASCII letters, or below entirely of digits, are turned
    // down. "abcdefgh" breaks this rule and "12345678" the next, while "abcd1234" passes both, as
    // does "abcd-efg", since the hyphen is neither.
    if (All(password, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
        return "CommonIdPasswordRegisterDialogLayer-InScripts03";
    if (All(password, [](char c) { return c >= '0' && c <= '9'; }))
        return "CommonIdPasswordRegisterDialogLayer-InScripts04";
    return {};
}

bool IsRegisteredPassword()
{
    return PlayerEntity::PlayerPasswordRegistered() > 0;
}

/// Shows the player's transfer ID, and lets her choose its password once.
class CommonIdPasswordRegisterDialogLayer final : public ViewLayer {
    static constexpr std::string_view VeilChar = "●";

    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void OnConnectList(const IdpwConnectListResponse& response);
    void CopyId();
    void SwitchVeil();
    void Veil(const std::string& input);
    void Validate(const std::string& input);
    void Register();
    void ShowAlreadyRegistered() { Conclude(RegisteredKey, "CommonIdPasswordRegisterDialogLayer-InScripts08"); }
    /// Closing this notice closes the dialog.
    void Conclude(std::string_view titleKey, std::string_view messageKey);

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> idLabel;
    Handle<CommonPushButton> idCopyButton;
    Handle<CommonTextField> passwordField;
    Handle<UILocalizationText> passPlaceholder;
    Handle<Text> password;
    Handle<Text> veiledField;
    Handle<CommonPushButton> unveiledPassButton;
    Handle<CommonPushButton> requestButton;
    FIELDS(dialog, idLabel, idCopyButton, passwordField, passPlaceholder, password, veiledField, unveiledPassButton,
           requestButton)
};

void CommonIdPasswordRegisterDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The frame's own button leads to `Register`, which therefore checks the flag itself and does
    // not rely on an earlier `Validate`.
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Register();
    });
    idCopyButton->OnClickUp().Subscribe(this, [this] { CopyId(); });
    passwordField->GetInputField()->OnValueChanged().Subscribe(this, [this](const std::string& input) { Veil(input); });
    passwordField->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& input) { Validate(input); });
}

void CommonIdPasswordRegisterDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
    idLabel->UpdateInputFieldText(PlayerEntity::PlayerShortId());
    // After the button has woken, so that it has toggled itself by the time that this runs.
    unveiledPassButton->OnClickUp().Subscribe(this, [this] { SwitchVeil(); });
    // Called once by hand, because the two texts must match the button's state before the first
    // press.
    SwitchVeil();
    // Stays off until `Validate` has seen a password that breaks no rule.
    requestButton->SetInteractable(false);
    QueueRequest(IdpwConnectListRequest(), this, [this](const auto& response) { OnConnectList(*response); });
}

void CommonIdPasswordRegisterDialogLayer::OnConnectList(const IdpwConnectListResponse& response)
{
    // Only a negative answer is written to the flag. If the server knows of a password that the
    // flag does not, the flag stays at 0 and `onRefused` in `Register` catches up with it.
    if (!response.IsPasswordRegistered())
        PlayerEntity::SetPlayerPasswordRegistered(0);
    if (IsRegisteredPassword()) {
        passPlaceholder->SetLocalizationKey(RegisteredKey);
        passwordField->GetInputField()->SetInteractable(false);
        unveiledPassButton->SetInteractable(false);
    }
}

void CommonIdPasswordRegisterDialogLayer::CopyId()
{
    TextInput::SetClipboard(PlayerEntity::PlayerShortId());
    ShowLocalizedToast(this, "CommonIdPasswordRegisterDialogLayer-InScripts01");
}

void CommonIdPasswordRegisterDialogLayer::SwitchVeil()
{
    // Exactly one of the two texts is enabled at a time: the real one while the button is on, the
    // veiled one while it is off.
    password->SetEnabled(unveiledPassButton->IsOn());
    veiledField->SetEnabled(!unveiledPassButton->IsOn());
}

void CommonIdPasswordRegisterDialogLayer::Veil(const std::string& input)
{
    std::string veil;
    // One mark for each UTF-16 unit, the measure that `BrokenRule` uses too: "ab1" gives three
    // marks, and a character outside the basic plane gives two. The veil is rebuilt from nothing
    // each time, so deletions need no handling of their own.
    for (int left = Utf16Length(input); left > 0; --left)
        veil += VeilChar;
    veiledField->SetText(veil);
}

void CommonIdPasswordRegisterDialogLayer::Validate(const std::string& input)
{
    if (IsRegisteredPassword())
        return ShowAlreadyRegistered();
    const std::string_view rule = BrokenRule(input);
    // Runs after each edit, so a good password that is then spoiled switches the button off again.
    requestButton->SetInteractable(rule.empty());
    if (!rule.empty())
        ShowLocalizedToast(this, rule);
}

void CommonIdPasswordRegisterDialogLayer::Register()
{
    // After a success the flag is 1, so another press ends in the notice instead of a second
    // registration.
    if (IsRegisteredPassword())
        return ShowAlreadyRegistered();

    const auto onConnected = [this](const auto&) {
        PlayerEntity::SetPlayerPasswordRegistered(1);
        Conclude("CommonIdPasswordRegisterDialogLayer-InScripts05", "CommonIdPasswordRegisterDialogLayer-InScripts06");
    };
    // Being connected already is treated as an outcome and not as a failure: the flag is brought
    // up to date and the player is told. Other errors change nothing here, so the dialog stays
    // open and the flag keeps its value.
    const auto onRefused = [this](const Row<ErrorData>& error) {
        if (error->NameType != ErrorNameType::DASCONNECTALREADY_CONNECTED)
            return;
        PlayerEntity::SetPlayerPasswordRegistered(1);
        ShowAlreadyRegistered();
    };
    // Copied once, so that both requests carry the same password even if the field changes between
    // them.
    const std::string secret = passwordField->InputText();
    // The connect request is sent only from the success callback of the registration. Both
    // handlers are captured by value because they are locals, gone by the time the answer comes.
    QueueRequest(IdpwRegisterRequest(secret), this,
                 [=, this](const auto&) { QueueRequest(IdpwConnectRequest(secret), this, onConnected, onRefused); });
}

void CommonIdPasswordRegisterDialogLayer::Conclude(std::string_view titleKey, std::string_view messageKey)
{
    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get(titleKey));
    box->SetMessage(LocalizationText::Get(messageKey));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    // Closing the frame raises `OnClosed`, which pops the view, so the view is not popped here.
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] { dialog->Close(); });
    // Sent after a new registration and also when a password turns out to exist already, since
    // both paths end here.
    QueueRequest(MissionAchieveSetPasIdpwRequest());
}

REGISTER_COMPONENT(CommonIdPasswordRegisterDialogLayer);

} // namespace
} // namespace Orvel
