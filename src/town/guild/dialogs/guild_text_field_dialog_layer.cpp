/*
 * Runs one text dialog whose kind comes from the view's properties. Prepare looks up that kind's
 * record in the layout and fills in titles, labels, starting text and longest length. OnEdit trims
 * each finished edit and switches the execute button, and Execute sends the request that belongs
 * to the kind. Success closes the dialog, and closing it pops the view with the same properties it
 * was opened with, which carry the flag for a changed text.
 */
#include "base/log.h"
#include "base/text/text.h"
#include "common/toast/toast.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "network/apis/guild/chat.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// One dialog for the guild's four texts: its invite message, its guild message, a fixed post to the guild's chat and
/// its name. Each kind has its own title, texts and longest length, in the layout.
class TownGuildTextFieldDialogLayer final : public ViewLayerOf<TownGuildTextFieldDialogProperties> {
public:
    struct DialogParameter {
        GuildTextFieldType guildTextFiledType = GuildTextFieldType::ChangeInviteMessage;
        std::string titleLocalizationKey;
        std::string bodyLocalizationKey;
        std::string executeLocalizationKey;
        std::string placeholderLocalizationKey;
        /// In UTF-16 units.
        int inputMaxQuantity = 0;
        FIELDS(guildTextFiledType, titleLocalizationKey, bodyLocalizationKey, executeLocalizationKey,
               placeholderLocalizationKey, inputMaxQuantity)
    };

private:
    void InitializeOnce() override;
    void Prepare();
    std::string StartingText() const;
    void OnEdit(const std::string& text);
    void Execute();
    void Changed();
    // The properties hold a plain number. One that fits no kind finds no record in Prepare and
    // falls to the default branch of both switches.
    GuildTextFieldType Type() const { return static_cast<GuildTextFieldType>(GetProperties()->TextFieldType()); }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> textField;
    Handle<UILocalizationText> dialogBody;
    Handle<UILocalizationText> placeholder;
    std::string cancelButtonLocalizationKey = "dialog_button_cancel";
    // One record for each kind, filled from the layout. If a kind appears twice, the first record
    // is used.
    std::vector<DialogParameter> dialogParameters;
    FIELDS(dialog, textField, dialogBody, placeholder, cancelButtonLocalizationKey, dialogParameters)

    std::string currentInputText;
    int inputMaxQuantity = 0;
    Handle<CommonDialogButton> executeButton;
};

void TownGuildTextFieldDialogLayer::InitializeOnce()
{
    // Wired before the kind's record is looked up, so that a dialog without one can still be left.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(GetProperties()); });
    // Must come before Open(), which takes no arguments here and relies on the parameters that
    // Prepare has written into the dialog.
    Prepare();
    executeButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
    executeButton->GetButton()->OnClickUp().Subscribe(this, [this] { Execute(); });
    // Stays disabled until an edit ends with text that is not blank, so the unchanged starting
    // text cannot be sent.
    executeButton->SetInteractable(false);
    textField->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& text) { OnEdit(text); });
    dialog->Open();
}

void TownGuildTextFieldDialogLayer::Prepare()
{
    const auto found = std::ranges::find(dialogParameters, Type(), &DialogParameter::guildTextFiledType);
    if (found == dialogParameters.end()) {
        LogError("The GuildTextFieldType given is not valid or not registered");
        return;
    }
    // This is a reference to the dialog's own parameters, unlike a copy passed to Open, so the
    // changes below take effect without being handed back.
    CommonUniqueDialog::Parameters& parameters = dialog->CurrentParameters();
    parameters.title.clear();
    parameters.titleLocalization = found->titleLocalizationKey;
    parameters.buttonParameters = {
        {.buttonType = ButtonType::Back, .labelNameLocalization = cancelButtonLocalizationKey},
        {.buttonType = ButtonType::Normal1, .labelNameLocalization = found->executeLocalizationKey}};
    dialogBody->SetLocalizationKey(found->bodyLocalizationKey);
    placeholder->SetLocalizationKey(found->placeholderLocalizationKey);
    inputMaxQuantity = found->inputMaxQuantity;
    // Set without notifying, so OnEdit does not run and the execute button is not enabled by the
    // starting text.
    textField->GetInputField()->SetTextWithoutNotify(StartingText());
}

std::string TownGuildTextFieldDialogLayer::StartingText() const
{
    const GuildEntity& guild = *EntityRepository::Get<GuildEntity>();
    switch (Type()) {
    case GuildTextFieldType::ChangeInviteMessage: return guild.JoinSetting ? guild.JoinSetting->invite_message : "";
    case GuildTextFieldType::ChangeGuildMessage: return guild.Message;
    case GuildTextFieldType::ChangeGuildName: return guild.GuildInfo ? guild.GuildInfo->name : "";
    // A fixed post to the chat has no earlier text to edit and starts empty.
    default: return "";
    }
}

void TownGuildTextFieldDialogLayer::OnEdit(const std::string& text)
{
    // Cut at the last whole character, so that half of a pair never reaches the server.
    currentInputText = Utf16Length(text) > inputMaxQuantity ? Utf16Substring(text, 0, inputMaxQuantity) : text;
    // The trimmed text is written back so that she sees what will be sent. Doing it without
    // notifying keeps this from starting another edit event.
    textField->GetInputField()->SetTextWithoutNotify(currentInputText);
    executeButton->SetInteractable(!IsBlank(currentInputText));
}

void TownGuildTextFieldDialogLayer::Execute()
{
    const std::string& text = textField->InputText();
    // Each branch builds its own request type, so a new kind needs a case here, one in
    // StartingText if it has an earlier text, and a record in the layout.
    switch (Type()) {
    case GuildTextFieldType::ChangeInviteMessage: {
        GuildInviteMessageChangeRequest request;
        request.invite_message = text;
        return void(QueueRequest(request, this, [this](const auto&) { Changed(); }));
    }
    case GuildTextFieldType::ChangeGuildMessage: {
        GuildGuildMessageChangeRequest request;
        request.guild_message = text;
        return void(QueueRequest(request, this, [this](const auto&) { Changed(); }));
    }
    case GuildTextFieldType::ChangeGuildName: {
        GuildNameChangeRequest request;
        request.name = text;
        return void(QueueRequest(request, this, [this](const auto&) { Changed(); }));
    }
    case GuildTextFieldType::SendTweet: {
        const ChatPostMessageRequest request(Chat::ChatTabType::Group, true, currentInputText, 0);
        // A post changes none of the guild's stored texts, so this skips Changed(): the properties
        // are not marked, and a toast reports the success instead.
        return void(QueueRequest(request, this, [this](const auto&) {
            ShowLocalizedToast(this, "TownGuildTextFieldDialogLayer-SuccessPostFixedMessage");
            dialog->Close();
        }));
    }
    default: return;
    }
}

void TownGuildTextFieldDialogLayer::Changed()
{
    // Marked before closing, because OnClosed passes these very properties back as the result.
    GetProperties()->SetIsChangeText(true);
    dialog->Close();
}

} // namespace

REGISTER_COMPONENT(TownGuildTextFieldDialogLayer);

} // namespace Orvel::Guild
