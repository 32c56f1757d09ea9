/*
 * Compares the piece in a unit's slot with a chosen candidate and sends the swap to the server.
 * InitializeOnce() gathers the candidates, opens the frame and fills the left panel with the
 * present piece and the right one with the best candidate. A tap in the selector replaces
 * destModel, and the change button sends that piece, after a question if growth can be handed on.
 * Closing the frame pops the view with exitProperties, which report an update once a request has
 * succeeded.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entity_repository.h"
#include "sound/se_playback.h"
#include "town/member/equipment/equipment_change_rules.h"
#include "town/member/equipment_change_properties.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// Puts an owned piece into one slot of a unit, or swaps the slot's piece for it, perhaps handing its growth on.
class TownMemberEquipmentChangeDialogLayer final : public ViewLayerOf<TownMemberEquipmentChangeDialogProperties> {
    void InitializeOnce() override;

    void SetupSourcePanel();
    void SetupDestPanel();
    void SetupDestPanel(const Ref<EquipmentEquipment>& selectedModel);
    void OnClickChange();
    void SendSetEquipment(int afterPlayerEquipmentId, bool isInherit);

    Handle<CommonUniqueDialog> dialog;
    Handle<EquipmentSelector> selector;
    Handle<EquipmentPanel> leftSidePanel;
    Handle<EquipmentPanel> rightSidePanel;
    Handle<CommonPushButton> changeButton;
    std::string inheritConfirmDialogButtonCloseKey = "dialog_button_close";
    FIELDS(dialog, selector, leftSidePanel, rightSidePanel, changeButton, inheritConfirmDialogButtonCloseKey)

    EquipmentList models;
    // Stays blank when the slot is empty or the cache lacks the piece. The rules accept a blank
    // source and then treat the change as one without inheritance.
    Ref<EquipmentEquipment> sourceModel;
    // Set during InitializeOnce() whenever there is a candidate, so OnClickChange() may
    // dereference it once changeButtonEnabled has been checked.
    Ref<EquipmentEquipment> destModel;
    bool changeButtonEnabled = false;
    // Made together with the layer, so the opener gets an answer even when the dialog is closed
    // without a change.
    Ref<TownMemberEquipmentChangeExitProperties> exitProperties = New<TownMemberEquipmentChangeExitProperties>();
};

void TownMemberEquipmentChangeDialogLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    models = EquipmentChange::Candidates(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                                         arguments->EquipableUnitType(), arguments->EquipmentType(),
                                         arguments->SelectedPlayerEquipmentId());
    changeButtonEnabled = !models.empty();
    if (changeButtonEnabled)
        selector->Setup(models, [this](const Ref<EquipmentEquipment>& tapped) { SetupDestPanel(tapped); });
    else
        selector->ShowEmpty();

    // The view is popped from the closing event alone, so a cancelled dialog and a finished change
    // leave by the same path.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(exitProperties); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickChange();
    });
    dialog->Open();
    // The source comes first, because the right panel is built by comparing the candidate with
    // sourceModel.
    SetupSourcePanel();
    SetupDestPanel();
}

void TownMemberEquipmentChangeDialogLayer::SetupSourcePanel()
{
    const auto arguments = GetProperties();
    if (arguments->IsEmptyLeftSide())
        return leftSidePanel->ShowEmpty();
    // The cache has logged a piece that it lacks; the slot then looks empty rather than failing the dialog.
    sourceModel = EntityRepository::Get<PlayerEquipmentEntity>()->Get(arguments->SelectedPlayerEquipmentId());
    if (!sourceModel)
        return leftSidePanel->ShowEmpty();
    leftSidePanel->Setup(EquipmentPanel::Parameter(sourceModel, true, arguments->EquipmentTargetUnitId()));
}

void TownMemberEquipmentChangeDialogLayer::SetupDestPanel()
{
    if (!changeButtonEnabled) {
        rightSidePanel->ShowEmpty();
        // This changes the colour and not whether the button takes taps. OnClickChange() still
        // runs and explains the refusal with a toast.
        changeButton->SetColor(false);
        return;
    }
    // Marks the first, best candidate in the selector and then fills the panel directly. Should
    // Select() also report a tap, the second setup would stop at the check for an unchanged
    // destModel.
    selector->Select(models.front());
    SetupDestPanel(models.front());
}

void TownMemberEquipmentChangeDialogLayer::SetupDestPanel(const Ref<EquipmentEquipment>& selectedModel)
{
    // The tapped piece is matched by id, so destModel is an entry of `models` even if another
    // object with the same id comes in. A tap on the piece already shown does no work.
    const auto model = FindEquals(models, &EquipmentEquipment::player_equipment_id, selectedModel->player_equipment_id);
    if (!model || model == destModel)
        return;
    destModel = model;
    rightSidePanel->Setup(
        EquipmentChange::DestPanelParameter(sourceModel, destModel, GetProperties()->EquipmentTargetUnitId()));
}

void TownMemberEquipmentChangeDialogLayer::OnClickChange()
{
    if (!changeButtonEnabled)
        return ShowLocalizedToast(this, "EquipmentCannotChangeBecauseNotExists");
    if (!EquipmentChange::Inheritable(sourceModel, *destModel))
        return SendSetEquipment(destModel->player_equipment_id, false);

    const auto question = New<CommonDialogProperties>();
    question->SetViewName(std::string(ViewNames::TownMemberEquipmentChangeDialog));
    question->SetIsMountDialog(true);
    question->SetTitle(LocalizationText::Get("EquipmentChangeDialogLayer-InheritConfirmTitle"));
    question->SetMessage(LocalizationText::Get("EquipmentChangeDialogLayer-InheritConfirmMessage"));
    question->SetBackButton(LocalizationText::Get(inheritConfirmDialogButtonCloseKey));
    question->SetPrimaryButton(LocalizationText::Get("EquipmentChangeDialogLayer-InheritConfirmButtonNo"));
    question->SetSecondaryButton(LocalizationText::Get("EquipmentChangeDialogLayer-InheritConfirmButtonOk"));
    // The id is copied now, so the answer applies to the piece that the question was about,
    // whatever destModel holds by then.
    const int target = destModel->player_equipment_id;
    Director()
        .Push(ViewNames::CommonDialog, question)
        .OnResult(this, [this, target](const PopCommonDialogProperties& answer) {
            // Back sends nothing and leaves this dialog open. Primary, the "No" button, swaps
            // without inheritance, and Secondary, the "Ok" button, swaps with it.
            if (answer.ClickButtonType() != ViewButtonType::Back)
                SendSetEquipment(target, answer.ClickButtonType() == ViewButtonType::Secondary);
        });
}

void TownMemberEquipmentChangeDialogLayer::SendSetEquipment(int afterPlayerEquipmentId, bool isInherit)
{
    QueueRequest(EquipmentChange::SetRequest(*GetProperties(), afterPlayerEquipmentId, isInherit), this,
                 [this](const auto&) {
                     // The result must be marked before Close(), because closing hands
                     // exitProperties to the opener.
                     exitProperties->SetIsUpdated(true);
                     PlaySe(SeType::EquipmentAttaching);
                     dialog->Close(true);
                 });
}

} // namespace

// The class sits in an unnamed namespace without a header, so this registration is how the rest of
// the program can reach it.
REGISTER_COMPONENT(TownMemberEquipmentChangeDialogLayer);

} // namespace Orvel
