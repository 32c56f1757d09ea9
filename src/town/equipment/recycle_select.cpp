/*
 * Lets a player tick aura items and aura pieces by hand as materials for one destination piece.
 * RecycleSelectCells turns the model's candidates into cells. A tap flips a cell's IsOn,
 * CheckSelectableMax rebuilds the selection model from the ticked cells, and each cell redraws
 * itself against what that model still accepts. The dialog layer owns the parameters that hold
 * cells and model together, shows details of the last tapped cell, and pops with the model
 * attached only when OK was pressed.
 */
#include "town/equipment/recycle_select.h"

#include "base/containers/collections.h"
#include "common/arguments/equipment_properties.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/aura_levels.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/items/items.h"
#include "messages/equipment_dialog_messages.h"
#include "messages/town_broker.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entity_repository.h"
#include "network/models/consumable_item.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Equipment {
namespace {

using Model = EquipmentAbsorptionSelectionModel;
using Cell = RecycleSelectorThumbnail::CellModel;

// An item counts toward one aura only, so the other figure comes out as 0: an ace item with an
// EffectValue of 50 gives 50 for ace and 0 for legend.
int PointsOf(const ConsumableItemData& item, int effectType)
{
    return ToInt(item.EffectType) == effectType ? item.EffectValue : 0;
}

} // namespace

void ItemInformation::Setup(const ConsumableItem& item)
{
    const auto& data = *item.ItemData;
    thumbnail->Set(data.ThumbnailId);
    nameShort->Setup(data.Name, ToCategoryName(data.EffectType), false);
    description->SetText(data.Description);
    auraExps->Setup(PointsOf(data, Model::AceEffectType), PointsOf(data, Model::LegendEffectType));
}

void RecycleSelectEquipmentInformation::Setup(const EquipmentPanel::Parameter& parameter)
{
    equipmentPanel->Setup(parameter);
    // These are the same rounded points that the selection model adds to its display totals, so
    // the figure shown for a piece matches what ticking it adds there.
    addAuraExps->Setup(RoundDisplayAceAuraPoint(*parameter.Model), RoundDisplayLegendAuraPoint(*parameter.Model));
}

// The star test comes first because a piece with both auras may pass the single-aura tests too,
// and would then be accepted with only one side open. A piece without aura, an item without its
// data row and an item of another effect type are all refused.
bool Cell::IsSelectable(bool canSelectableAce, bool canSelectableLegend) const
{
    if (Equipment) {
        if (Equipment->IsStarAura())
            return canSelectableAce && canSelectableLegend;
        if (Equipment->IsAceAura())
            return canSelectableAce;
        if (Equipment->IsLegendAura())
            return canSelectableLegend;
        return false;
    }
    if (Item && Item->ItemData) {
        if (ToInt(Item->ItemData->EffectType) == Model::LegendEffectType)
            return canSelectableLegend;
        if (ToInt(Item->ItemData->EffectType) == Model::AceEffectType)
            return canSelectableAce;
    }
    return false;
}

void RecycleSelectorThumbnail::OnWake()
{
    SelectorToggleCell::OnWake();
    // The cell ticks itself; the list hears of it and draws every cell again.
    button->OnClickUp().Subscribe(this, [this] {
        // The model is missing until the first update, and a tap before that does nothing.
        if (model)
            SetIsOn(!model->IsOn);
    });
}

void RecycleSelectorThumbnail::OnUpdateModel(Ref<ToggleCellModel> given, Ref<ToggleCellSelector::Parameters> given2)
{
    // Everything below reads the members model and parameters, not the arguments, so the base call
    // has to come first.
    SelectorToggleCell::OnUpdateModel(given, given2);
    const auto cell = model.As<Cell>();
    if (!cell)
        return;
    if (cell->Equipment) {
        // Cells are drawn again after each tap, so the thumbnail and level are set only when the
        // cell shows another piece than last time.
        if (cell->Equipment->player_equipment_id != playerEquipmentId) {
            equipmentThumbnail->Set(*cell->Equipment);
            lvText->Set(cell->Equipment->Level());
            playerEquipmentId = cell->Equipment->player_equipment_id;
        }
        lvText->SetActive(true);
        equipmentThumbnail->SetActive(true);
        itemThumbnail->SetActive(false);
    } else if (cell->Item && cell->Item->ItemData) {
        itemThumbnail->Set(cell->Item->ItemData->ThumbnailId);
        lvText->SetActive(false);
        equipmentThumbnail->SetActive(false);
        itemThumbnail->SetActive(true);
        // Forgetting the piece makes the next piece shown here set its thumbnail and level anew,
        // even if it is the same one as before.
        playerEquipmentId = 0;
    }
    // With the list full, the steps below are skipped and the cell keeps the state that the base
    // update gave it.
    if (parameters->IsMaxSelected)
        return;
    const auto recycle = parameters.As<RecycleCellSelectorParameters>();
    if (recycle && cell->IsSelectable(recycle->CanSelectableAce(), recycle->CanSelectableLegend())) {
        UpdateCellInteractable(true);
        SetColor(!cell->IsOn);
    } else {
        // A cell that the choice can no longer take stays tappable only while it is ticked, so
        // that its tick can still be taken off.
        UpdateCellInteractable(cell->IsOn);
        SetColor(false);
    }
}

// The lit look hides the overlay and sets the amount to 1; the other look shows the overlay and
// uses the default amount. Both thumbnails are set, whichever of them the cell shows.
void RecycleSelectorThumbnail::SetColor(bool isOnColor)
{
    equipmentThumbnailOverlay->SetActive(!isOnColor);
    for (const auto& amount : {equipmentThumbnailColorAmount, itemThumbnailColorAmount}) {
        if (isOnColor)
            amount->SetAmount(1);
        else
            amount->SetAmount();
    }
}

// Builds the choice from nothing on each call, so unticking needs no subtraction. Two ticked units
// of one item push the same row twice and count twice. It has to run after IsOn changes and before
// the cells redraw, because they read IsMaxSelected and the model's open auras.
void RecycleCellSelectorParameters::CheckSelectableMax()
{
    std::vector<Row<ConsumableItemData>> items;
    EquipmentList pieces;
    for (const auto& model : CellModels) {
        const auto cell = model.As<Cell>();
        if (!cell || !cell->IsOn)
            continue;
        if (cell->Item)
            items.push_back(cell->Item->ItemData);
    }
    for (const auto& model : CellModels) {
        const auto cell = model.As<Cell>();
        if (cell && cell->IsOn && cell->Equipment)
            pieces.push_back(cell->Equipment);
    }
    SelectionModel->UpdateSelection(items, pieces);
    IsMaxSelected = SelectionModel->IsSelectionMax();
}

// The item ids come by value because each match is used up: with three units of item 7 held and
// ids {7, 7}, the first two cells are ticked and the third is not. Piece ids are unique to a
// piece, so a plain lookup is enough for them.
std::vector<Ref<ToggleCellModel>> RecycleSelectCells(const EquipmentAbsorptionSelectionModel& model,
                                                     std::vector<int> selectedItemIds,
                                                     const std::vector<int>& selectedPlayerEquipmentIds)
{
    std::vector<Ref<ToggleCellModel>> cells;
    for (const auto& item : model.CandidateItems()) {
        // An item with none held makes no cell.
        for (int64_t unit = 0; unit < item->Possession(); ++unit) {
            const auto cell = New<Cell>();
            cell->Item = item;
            const auto chosen = std::find(selectedItemIds.begin(), selectedItemIds.end(), item->ItemData->Id);
            if (chosen != selectedItemIds.end()) {
                cell->IsOn = true;
                selectedItemIds.erase(chosen);
            }
            cells.push_back(cell);
        }
    }
    for (const auto& piece : model.CandidatePieces()) {
        const auto cell = New<Cell>();
        cell->Equipment = piece;
        cell->IsOn = Contains(selectedPlayerEquipmentIds, piece->player_equipment_id);
        cells.push_back(cell);
    }
    return cells;
}

namespace {

/// The materials that a recycle may take, to tick by hand; OK hands the choice back to the recycle page.
class CommonEquipmentDialogRecycleSelectLayer final : public ViewLayerOf<CommonEquipmentDialogRecycleSelectProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type != ButtonType::Normal1)
                return;
            // Without a list there is nothing to hand back, so OK then closes like a cancel. The
            // flag must be set before Close, since OnClosed reads it.
            if (parameters)
                isOk = true;
            dialog->Close(true);
        });
        dialog->Open();
        emptyCommentSelectEquipment->SetActive(true);
        nothingInInventory->SetActive(false);
        equipmentInformation->SetActive(false);
        itemInformation->SetActive(false);

        const auto arguments = GetProperties();
        const auto destination =
            EntityRepository::Get<PlayerEquipmentEntity>()->Get(arguments->DestinationPlayerEquipmentId());
        if (!destination) {
            nothingInInventory->SetActive(true);
            return;
        }
        // This model serves only to list the candidates; the parameters below make their own for
        // the running choice.
        auto cells = RecycleSelectCells(Model(destination), arguments->SelectedItemIds(),
                                        arguments->SelectedPlayerEquipmentIds());
        if (cells.empty()) {
            nothingInInventory->SetActive(true);
            return;
        }
        // Shared with the selector and kept here, so that OnClosed can hand back the choice as the
        // ticks left it.
        parameters = New<RecycleCellSelectorParameters>(std::move(cells), EquipmentConstants::RecycleMaxSelectionCount,
                                                        destination);
        selector->Setup(parameters);
        selector->OnCellTapped().Subscribe(this, [this](int index) { ShowInformation(index); });
    }

    // Follows the tapped cell whether the tap set or removed its tick. The hint to select
    // something goes away with the first valid tap.
    void ShowInformation(int index)
    {
        if (!parameters || !IsInRange(parameters->CellModels, index))
            return;
        const auto model = parameters->CellModels[index].As<Cell>();
        if (!model)
            return;
        emptyCommentSelectEquipment->SetActive(false);
        equipmentInformation->SetActive(model->IsEquipment());
        itemInformation->SetActive(model->IsItem());
        if (model->IsEquipment())
            equipmentInformation->Setup(
                EquipmentPanel::Parameter(model->Equipment, true, GetProperties()->EquipmentTargetUnitId()));
        else if (model->IsItem())
            itemInformation->Setup(*model->Item);
    }

    void OnClosed()
    {
        // A result is popped however the dialog closes; without OK its SelectionModel is left
        // unset.
        const auto result = New<PopCommonEquipmentDialogRecycleSelectProperties>();
        result->IsOk = isOk;
        if (isOk && parameters)
            result->SelectionModel = parameters->SelectionModel;
        PopOwnView(result);
    }

    Handle<ToggleCellSelector> selector;
    Handle<CommonUniqueDialog> dialog;
    Handle<EngineObject> nothingInInventory;
    Handle<EngineObject> emptyCommentSelectEquipment;
    Handle<RecycleSelectEquipmentInformation> equipmentInformation;
    Handle<ItemInformation> itemInformation;
    FIELDS(selector, dialog, nothingInInventory, emptyCommentSelectEquipment, equipmentInformation, itemInformation)

    Ref<RecycleCellSelectorParameters> parameters;
    // Stays false unless OK is pressed with a list present, so any other way of closing counts as
    // a cancel.
    bool isOk = false;
};

} // namespace

REGISTER_COMPONENT(ItemInformation);
REGISTER_COMPONENT(RecycleSelectEquipmentInformation);
REGISTER_COMPONENT(RecycleSelectorThumbnail);
REGISTER_COMPONENT(CommonEquipmentDialogRecycleSelectLayer);

} // namespace Orvel::Equipment
