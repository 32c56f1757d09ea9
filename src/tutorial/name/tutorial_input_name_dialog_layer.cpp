/*
 * Asks a new player for a name, has the server check it and leads on to the next tutorial screen.
 * Typing changes the enter button and not the text; the length limit is applied when the dialog
 * opens, when editing ends and again on the enter tap. An accepted name is stored and the dialog
 * closed, and it is the closed event that picks the route from the layer's properties. Coming back
 * from the options menu then ends this view or replaces it.
 */
#include "base/text/text.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/application_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/account.h"
#include "town/home/menu/menu_option_properties.h"
#include "tutorial/name/player_name_rules.h"
#include "tutorial/tutorial_input_name_properties.h"
#include "view/view_layer.h"

namespace Orvel {

// The limit is not in bytes. With a limit of 10, ten kana pass whole although they take 30 bytes
// in UTF-8, twelve Latin letters lose the last two, and an emoji outside the basic plane uses up
// two units.
std::string PlayerNameRules::CutToLength(std::string_view name, int maxLength)
{
    return Utf16Length(name) > maxLength ? Utf16Substring(name, 0, maxLength) : std::string(name);
}

bool PlayerNameRules::CanEnter(const std::optional<std::string>& name)
{
    // The optional is tested first, because reading an empty one is undefined.
    return name && !IsBlank(*name);
}

namespace {

/// Where a new player chooses a name, which the server checks. It leads on to the options, to the centre when the
/// tutorial is skipped, or back through the sign-up that refused the name before.
class TutorialInputNameDialogLayer final : public ViewLayerOf<TutorialInputNameProperties> {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void ApplyNameRules(const std::optional<std::string>& name);
    void OnClickEnter();
    void OnClosed();
    void GoToCenterSelect();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> textField;
    /// In UTF-16 units.
    int inputMaxQuantity = 10;
    FIELDS(dialog, textField, inputMaxQuantity)
};

void TutorialInputNameDialogLayer::InitializeOnce()
{
    textField->GetInputField()->OnEndEdit().Subscribe(
        this, [this](const std::string& name) { ApplyNameRules(std::optional(name)); });
    // Decide answers the tap that ends the typing: it is readied with each change, not only when the field lets go.
    textField->GetInputField()->OnValueChanged().Subscribe(this, [this](const std::string& name) {
        dialog->GetCommonDialogButton(ButtonType::Normal1)
            ->GetButton()
            ->SetInteractable(PlayerNameRules::CanEnter(std::optional(name)));
    });
    dialog->IsDisableBgButton = true;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickEnter();
    });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    dialog->Open();

    // After opening, which readies the frame's buttons.
    const std::optional<std::string> stored = TutorialManager::Instance()->CurrentTutorialPlayerName();
    if (stored)
        textField->GetInputField()->SetTextWithoutNotify(*stored);
    // Setting the text without notice does not run the change handler, so the button is readied by
    // hand. With no stored name this disables it.
    ApplyNameRules(stored);
}

void TutorialInputNameDialogLayer::ApplyNameRules(const std::optional<std::string>& name)
{
    const Handle<CommonPushButton> enter = dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton();
    if (!name)
        return enter->SetInteractable(false);
    const std::string cut = PlayerNameRules::CutToLength(*name, inputMaxQuantity);
    // The field is rewritten only when something was cut off, and without notice, so that the
    // change handler does not run for it.
    if (cut != *name)
        textField->GetInputField()->SetTextWithoutNotify(cut);
    // Judged on the cut text: ten spaces followed by three letters are cut to ten spaces at a
    // limit of 10, which leaves the button disabled.
    enter->SetInteractable(PlayerNameRules::CanEnter(cut));
}

void TutorialInputNameDialogLayer::OnClickEnter()
{
    // A tap while the field still has the keyboard: the name goes as the field shows it once the typing ends.
    ApplyNameRules(std::optional(textField->InputText()));
    PlayerUnsignedNameCheckRequest check;
    // Read from the field again, because ApplyNameRules may just have shortened what it shows.
    check.name = textField->InputText();
    QueueRequest(std::move(check), this, [this](const Ref<PlayerUnsignedNameCheckResponse>& response) {
        // The name kept is the one in the response, not the text typed. The dialog closes here and
        // not on the tap, so it stays open until the response arrives.
        TutorialManager::Instance()->SetCurrentTutorialPlayerName(response->name);
        dialog->Close();
    });
}

void TutorialInputNameDialogLayer::OnClosed()
{
    const Ref<TutorialInputNameProperties> options = GetProperties();
    // Tested before the skip: with both set, the reboot message goes out and the tutorial step is
    // left unchanged.
    if (options->IsFromSignup())
        return Broker::Publish(AfterTutorialRebootMessage{});
    if (options->IsSelectedSkipTutorial())
        return GoToCenterSelect();

    TutorialManager::Instance()->SetStep(TutorialStepType::Option);
    const auto menu = New<MenuOptionProperties>();
    menu->FirstSelectTab = MenuOptionTabType::Graphics;
    menu->HideTabs = {MenuOptionTabType::Download, MenuOptionTabType::Notifications};
    // The handler captures nothing and asks for the current director when it runs, so it does not
    // depend on this dialog still being there.
    menu->OnOpened().Subscribe(Forever, [] {
        const auto text = New<TutorialTextDialogProperties>();
        text->SetDialogType(TutorialDialogType::Option);
        ViewDirector::Current().Push(ViewNames::TutorialTextDialog, text);
    });
    Director().Push(ViewNames::TownHomeMenuOption, menu);
}

void TutorialInputNameDialogLayer::GoToCenterSelect()
{
    // Goes past the Option step, so the options menu is not shown on this route.
    TutorialManager::Instance()->SetStep(TutorialStepType::SelectCenter);
    const auto select = New<CenterMemberSelectProperties>();
    select->SetIsTutorial(true);
    select->SetIsSelectedSkipTutorial(true);
    Director().Replace(ViewNames::CommonCenterMemberSelect, select);
}

void TutorialInputNameDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    if (viewName != ViewNames::TownHomeMenuOption)
        return;
    if (GetProperties()->IsSelectedSkipTutorial())
        return GoToCenterSelect();
    // Uncovers the view below. When that is the tutorial's movie player, its OnLayerResumeFrom
    // recognises this dialog's name and moves on to the centre selection.
    PopView();
}

REGISTER_COMPONENT(TutorialInputNameDialogLayer);

} // namespace
} // namespace Orvel
