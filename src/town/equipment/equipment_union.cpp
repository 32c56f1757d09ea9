/*
 * Fuses the aura of a chosen material piece into a destination piece, at a cost in money and
 * legend points. The union dialog shows the destination beside a source slot; a click on the slot
 * opens the selection dialog, which returns a player equipment id as its result. The slot loads
 * that piece and then signals the union dialog, which shows the joined parameter and the cost.
 * Confirming sends the ids of both pieces. The slot responds to clicks only once the dialog has
 * given it the destination.
 */
#include "town/equipment/equipment_union.h"

#include "base/log.h"
#include "common/arguments/equipment_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/localization_text.h"
#include "messages/equipment_dialog_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Equipment {
std::string GetAuraParameterText(const EquipmentEquipment& model)
{
    // Legend is tested first, so a piece for which both tests hold is described by its legend
    // parameter. A piece with neither logs an error and yields an empty text.
    if (model.IsLegendAura())
        return LocalizationText::Format("UnionLegendAuraParameter", model.LegendUnitParameterLabel(),
                                        model.LegendUnitParameterValueInPercentage());
    if (model.IsAceAura())
        return LocalizationText::Format("UnionAceAuraParameter", model.AceUnitParameterLabel(),
                                        model.AceUnitParameterValue());
    LogError("Equipment that is not an aura was passed as the model; only aura equipment is expected");
    return {};
}

void UnionEquipmentThumbnailBase::Setup(const Ref<EquipmentEquipment>& given)
{
    model = given;
    thumbnail->Set(*model);
    thumbnail->SetActive(true);
    nameText->SetText(model->EquipmentData()->Name);
    // SetLevelTextUnselected may have put another key on this label, so the level key is set again
    // before the level is formatted into it.
    levelText->SetLocalizationKey("CommonEquipmentDialogUnionLayer-02");
    levelText->Format(model->Level());
}

void UnionEquipmentThumbnailBase::SetLevelTextUnselected()
{
    levelText->SetLocalizationKey("CommonEquipmentDialogUnionLayer-Unselected");
}

void DestinationUnionEquipmentThumbnail::OnWake()
{
    // Hidden until ShowSource has a chosen source to describe.
    sourceParameterText->SetActive(false);
}

void DestinationUnionEquipmentThumbnail::ShowSource(const EquipmentEquipment& source)
{
    sourceParameterText->SetText(GetAuraParameterText(source));
    sourceParameterText->SetActive(true);
}

void DestinationUnionEquipmentThumbnail::Setup(const Ref<EquipmentEquipment>& given)
{
    UnionEquipmentThumbnailBase::Setup(given);
    // A piece with both statuses has no single aura parameter to show. Its name and level are
    // already set by then, but the parameter text stays as it was.
    if (given->IsStarAura())
        return LogError("Equipment with two statuses cannot be fused");
    destinationParameterText->SetText(GetAuraParameterText(*given));
}

void SourceUnionEquipmentThumbnail::OnWake()
{
    // The look of an empty slot: note and plus icon, no thumbnail. Setup turns each of these
    // round, the thumbnail through the base class.
    note->SetActive(true);
    emptyPlusIcon->SetActive(true);
    parameterText->SetActive(false);
    thumbnail->SetActive(false);
    thumbnailButton->OnClickUp().Subscribe(this, [this] {
        // The union dialog sets this only after it has found the destination, so until then a
        // click does nothing.
        if (!DestinationModel)
            return;
        const auto arguments = New<CommonEquipmentDialogUnionSelectProperties>();
        arguments->SetDestinationPlayerEquipmentId(DestinationModel->player_equipment_id);
        ViewDirector::Current()
            .Push(ViewNames::CommonEquipmentDialogUnionSelect, arguments)
            .OnResult(this, [this](const PopCommonEquipmentDialogUnionSelectProperties& selected) {
                // A cancelled selection leaves the slot as it was, so an earlier choice stays in
                // place.
                if (!selected.IsOk)
                    return;
                if (const auto material =
                        EntityRepository::Get<PlayerEquipmentEntity>()->Get(selected.SelectionPlayerEquipmentId)) {
                    // Setup must come before the signal, because the union dialog's handler reads
                    // Model() and dereferences it at once.
                    Setup(material);
                    chosen.Publish({});
                }
            });
    });
}

void SourceUnionEquipmentThumbnail::Setup(const Ref<EquipmentEquipment>& given)
{
    UnionEquipmentThumbnailBase::Setup(given);
    parameterText->SetText(GetAuraParameterText(*given));
    note->SetActive(false);
    emptyPlusIcon->SetActive(false);
    parameterText->SetActive(true);
}

namespace {

/// Joins a piece of the other aura into this one, for money and legend points.
class CommonEquipmentDialogUnionLayer final : public ViewLayerOf<CommonEquipmentDialogUnionProperties> {
    void InitializeOnce() override
    {
        destination =
            EntityRepository::Get<PlayerEquipmentEntity>()->Get(GetProperties()->DestinationPlayerEquipmentId());
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        // Without a destination the dialog can only be closed. No button handler is attached, so
        // OnClickDialog can rely on the destination being set.
        if (!destination) {
            dialog->Open();
            return;
        }
        sourceThumbnail->DestinationModel = destination;
        // Runs after each choice, so a new material replaces the source text and the cost is
        // checked again against what the player owns.
        sourceThumbnail->OnChosen().Subscribe(this, [this] {
            destinationThumbnail->ShowSource(*sourceThumbnail->Model());
            UpdateNeedMoney(ToValue(EquipmentSettingType::need_money_for_union),
                            ToValue(EquipmentSettingType::need_legend_point_for_union), true);
        });
        sourceThumbnail->SetLevelTextUnselected();
        destinationThumbnail->Setup(destination);
        okButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                OnClickDialog();
        });
        dialog->Open();
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{ItemType::legend_point, 0}, {ItemType::money, 0}},
                                        .IsEnabledBgImage = true,
                                        .IsInteractableChargeButton = true});
        // Nothing is chosen yet, so the cost reads 0 for both. The button gets its not-ready
        // colour because the slot is empty, and the text colours are left alone.
        UpdateNeedMoney(0, 0, false);
    }

    void UpdateNeedMoney(int money, int legendPoint, bool changeTextColor)
    {
        // Owning exactly the cost is enough: 1000 money meets a need of 1000, 999 does not.
        // OnClickDialog uses the two flags as they were last set here.
        satisfyMoney = ToPossession(ItemType::money, 0) >= money;
        satisfyLegendPoint = ToPossession(ItemType::legend_point, 0) >= legendPoint;
        needMoneyText->Set(money);
        needLegendPointText->Set(legendPoint);
        // The colour follows the same three conditions that OnClickDialog tests, so the two places
        // have to change together.
        if (okButton)
            okButton->GetButton()->SetColor(sourceThumbnail->IsSet() && satisfyMoney && satisfyLegendPoint);
        if (!changeTextColor)
            return;
        needMoneyText->SetColor(satisfyMoney ? normalTextColor : shortenTextColor);
        needLegendPointText->SetColor(satisfyLegendPoint ? normalTextColor : shortenTextColor);
    }

    void OnClickDialog()
    {
        // The first unmet condition decides the toast: no material, then money, then legend
        // points. This test also guards the dereference of Model() below.
        if (!sourceThumbnail->IsSet())
            return ShowLocalizedToast(this, "EquipmentCannotUnionBecauseNotSetSource");
        if (!satisfyMoney)
            return ShowLocalizedToast(this, "EquipmentCannotUnionBecauseShortenMoney");
        if (!satisfyLegendPoint)
            return ShowLocalizedToast(this, "EquipmentCannotUnionBecauseShortenLegendPoint");
        EquipmentAuraUnionRequest request;
        // The base is the piece the dialog was opened for; the material is the one picked in the
        // slot.
        request.base_player_equipment_id = destination->player_equipment_id;
        request.material_player_equipment_id = sourceThumbnail->Model()->player_equipment_id;
        QueueRequest(request, this, [this](const auto&) { dialog->Close(true); });
    }

    void OnClosed()
    {
        PopOwnView();
        Broker::Publish(ActiveWalletBar{.IsActive = false});
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<SourceUnionEquipmentThumbnail> sourceThumbnail;
    Handle<DestinationUnionEquipmentThumbnail> destinationThumbnail;
    Handle<UILocalizationText> needMoneyText;
    Handle<UILocalizationText> needLegendPointText;
    Color normalTextColor;
    Color shortenTextColor;
    FIELDS(dialog, sourceThumbnail, destinationThumbnail, needMoneyText, needLegendPointText, normalTextColor,
           shortenTextColor)

    Ref<EquipmentEquipment> destination;
    // Fetched from the dialog while it is being set up, and tested before use because it may be
    // unset.
    Handle<CommonDialogButton> okButton;
    bool satisfyMoney = false;
    bool satisfyLegendPoint = false;
};

/// Picks the piece of the other aura to join in.
class CommonEquipmentDialogUnionSelectLayer final : public ViewLayerOf<CommonEquipmentDialogUnionSelectProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        okButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type != ButtonType::Normal1)
                return;
            // Set before closing, because OnClosed reads it to tell a confirmation from any other
            // way of closing.
            isOk = true;
            dialog->Close(true);
        });
        const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
        const auto destination = entity->Get(GetProperties()->DestinationPlayerEquipmentId());
        // A destination that cannot be found gives an empty list, which ends in the same empty
        // selector as having no fitting piece.
        auto candidates = destination ? UnionSourceSelections(entity->Equipments(), *destination) : EquipmentList{};
        if (candidates.empty())
            selector->ShowEmpty();
        else
            selector->Setup(std::move(candidates), [this](const Ref<EquipmentEquipment>& clicked) { Show(clicked); });
        equipmentPanel->ShowEmpty();
        // Stays off until Show runs for a clicked piece, so there is nothing to confirm before
        // that.
        if (okButton)
            okButton->SetInteractable(false);
        dialog->Open();
    }

    void Show(const Ref<EquipmentEquipment>& clicked)
    {
        // A second click on the same piece does not build the panel again.
        if (clicked != selectedModel) {
            selectedModel = clicked;
            equipmentPanel->Setup(EquipmentPanel::Parameter(clicked, true, 0));
        }
        if (okButton)
            okButton->SetInteractable(true);
    }

    void OnClosed()
    {
        const auto result = New<PopCommonEquipmentDialogUnionSelectProperties>();
        // Confirming counts only with a piece selected. The id is filled in just for that case, so
        // the receiver has to test IsOk before reading it.
        result->IsOk = isOk && selector->SelectedModel();
        if (result->IsOk)
            result->SelectionPlayerEquipmentId = selector->SelectedModel()->player_equipment_id;
        // Every close hands back a result, a cancelled one included; it reaches the OnResult
        // callback of the source slot.
        PopOwnView(result);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<EquipmentSelector> selector;
    Handle<EquipmentPanel> equipmentPanel;
    FIELDS(dialog, selector, equipmentPanel)

    bool isOk = false;
    Handle<CommonDialogButton> okButton;
    // The piece now shown in the panel, kept to spot repeated clicks. The result is taken from the
    // selector instead.
    Ref<EquipmentEquipment> selectedModel;
};

} // namespace

REGISTER_COMPONENT(DestinationUnionEquipmentThumbnail);
REGISTER_COMPONENT(SourceUnionEquipmentThumbnail);
REGISTER_COMPONENT(CommonEquipmentDialogUnionLayer);
REGISTER_COMPONENT(CommonEquipmentDialogUnionSelectLayer);

} // namespace Orvel::Equipment
