/*
 * Edits the guild's conditions for joining: whether approval is required and the least deck power.
 * The fields are filled from the cached join settings before the dialog opens. OnEdit keeps the
 * latest finished text and switches the execute button, and Execute turns that text into a number
 * and sends both settings together. On success the shared result is marked as changed and the
 * dialog closes, which pops the view with it.
 */
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/guild_dialog_properties.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// Whether joining needs the admin's approval, and the least deck power that an applicant must have.
class TownGuildTermsDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnEdit(const std::string& text);
    void Execute();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> inputField;
    /// On: approval is needed.
    Handle<CommonPushButton> approveRadioButton;
    FIELDS(dialog, inputField, approveRadioButton)

    std::string currentInputText;
    // Must be fetched before OnEdit is first called, which happens already in InitializeOnce.
    Handle<CommonDialogButton> executeButton;
    // Handed back however the dialog closes; SetIsChange is called on it only after the server has
    // accepted the new settings.
    Ref<PopGuildTermsDialogProperties> popProperties = New<PopGuildTermsDialogProperties>();
};

void TownGuildTermsDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    executeButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
    executeButton->GetButton()->OnClickUp().Subscribe(this, [this] { Execute(); });
    inputField->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& text) { OnEdit(text); });

    // Before the guild's information has arrived there are no settings: it starts from the defaults.
    const Ref<GuildGuildJoinSetting> cached = EntityRepository::Get<GuildEntity>()->JoinSetting;
    const GuildGuildJoinSetting setting = cached ? *cached : GuildGuildJoinSetting{};
    const std::string power = std::to_string(setting.min_deck_total_battle_point);
    inputField->GetInputField()->SetTextWithoutNotify(power);
    // The text was set without notifying, so OnEdit is called by hand. Otherwise currentInputText
    // would stay empty, and pressing the button without an edit would send nothing.
    OnEdit(power);
    approveRadioButton->SetIsOn(setting.is_request_required);
    dialog->Open();
}

void TownGuildTermsDialogLayer::OnEdit(const std::string& text)
{
    currentInputText = text;
    // Only blankness is tested here; whether the text is a number is decided in Execute.
    executeButton->SetInteractable(!IsBlank(text));
}

void TownGuildTermsDialogLayer::Execute()
{
    const std::optional<int32_t> power = TryParseInt(currentInputText);
    // Text such as "abc" leaves the button enabled but stops here: no request is sent and the
    // dialog stays open with the text in it.
    if (!power)
        return;
    GuildJoinRequestSettingsChangeRequest request;
    request.is_request_required = approveRadioButton->IsOn();
    request.min_deck_total_battle_point = *power;
    QueueRequest(request, this, [this](const Ref<GuildJoinRequestSettingsChangeResponse>&) {
        popProperties->SetIsChange(true);
        dialog->Close();
    });
}

} // namespace

REGISTER_COMPONENT(TownGuildTermsDialogLayer);

} // namespace Orvel::Guild
