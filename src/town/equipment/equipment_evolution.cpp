/*
 * Follows equipment through its chain of evolutions and runs the dialog that makes one step of it.
 * EvolutionStepsModel is given only pairs of before and after levels, and joins them by walking
 * outward from one level. The dialog builds the evolved piece locally and shows it beside the
 * source. OnLayerAppear then finds the items needed and whether the step is allowed, and
 * OnClickEvolve relies on those results when it sends the request. The answer closes the dialog,
 * which pops its view.
 */
#include "town/equipment/equipment_evolution.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/equipment_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/enhance/strengthen_item.h"
#include "common/equipment/equipment_panel.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/player/item_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "town/inventory/equipment_mount_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Equipment {

EvolutionStepsModel::EvolutionStepsModel(Rows<EquipmentEvolutionData> rows, int levelId)
    : evolutionDataList(std::move(rows)), equipmentLevelId(levelId)
{
}

// Looks for the row whose After level is the current one, moves to its Before level and repeats
// until no row leads in. With rows 1 to 2 and 2 to 3, level 3 gives 2 to 3 and then 1 to 2, while
// level 1 gives nothing.
Rows<EquipmentEvolutionData> EvolutionStepsModel::StepDownEvolution(int levelId) const
{
    Rows<EquipmentEvolutionData> steps;
    std::vector<int> seen{levelId};
    for (int level = levelId;;) {
        const auto into =
            FirstOrDefault(evolutionDataList, [&](const auto& row) { return row->AfterEquipmentLevelId == level; });
        // `seen` holds every level visited, the start included, so a loop in the table ends the
        // walk instead of running forever. With rows 1 to 2 and 2 to 1, level 2 gives only 1 to 2,
        // because the next row would lead back to 2.
        if (!into || Contains(seen, into->BeforeEquipmentLevelId))
            return steps;
        steps.push_back(into);
        level = into->BeforeEquipmentLevelId;
        seen.push_back(level);
    }
}

// The mirror of StepDownEvolution: rows are matched on their Before level and followed to their
// After level. Where several rows start at one level, only the first in the list is followed, so a
// fork yields a single branch.
Rows<EquipmentEvolutionData> EvolutionStepsModel::StepUpEvolution(int levelId) const
{
    Rows<EquipmentEvolutionData> steps;
    std::vector<int> seen{levelId};
    for (int level = levelId;;) {
        const auto from =
            FirstOrDefault(evolutionDataList, [&](const auto& row) { return row->BeforeEquipmentLevelId == level; });
        if (!from || Contains(seen, from->AfterEquipmentLevelId))
            return steps;
        steps.push_back(from);
        level = from->AfterEquipmentLevelId;
        seen.push_back(level);
    }
}

// The earlier levels come nearest first, so the result is not in chain order: level 3 in the chain
// 1, 2, 3, 4 gives 2, 1, 3, 4. AllSteps sorts it.
std::vector<int> EvolutionStepsModel::AllStepsOfEquipmentLevelIds(int levelId) const
{
    std::vector<int> levels = Select(StepDownEvolution(levelId), &EquipmentEvolutionData::BeforeEquipmentLevelId);
    levels.push_back(levelId);
    Append(levels, Select(StepUpEvolution(levelId), &EquipmentEvolutionData::AfterEquipmentLevelId));
    return levels;
}

// Sorting by id gives the order of the chain only while later levels have higher ids. GetStepLevel
// depends on the same rule.
std::vector<int> EvolutionStepsModel::AllSteps() const
{
    auto levels = AllStepsOfEquipmentLevelIds(equipmentLevelId);
    std::ranges::sort(levels);
    return levels;
}

// The walk returns the latest step first; sorting by id puts the earliest in front, where
// PaybackResourcesModel expects it. This holds while evolution ids rise along the chain.
Rows<EquipmentEvolutionData> EvolutionStepsModel::RangeSteps() const
{
    return OrderBy(StepDownEvolution(equipmentLevelId), &EquipmentEvolutionData::Id);
}

// The level itself is always among AllSteps, so the search finds it and the result is at least 1.
// In a chain of levels 10, 20 and 30, level 20 has index 1 and gives 2.
int EvolutionStepsModel::GetStepLevel() const
{
    return FindIndex(AllSteps(), [&](int level) { return level == equipmentLevelId; }) + 1;
}

// Both rows are read at once and must not be null. They are also kept, because the tap handler
// needs their ids to build the preview.
void EvolutionStepEquipmentThumbnail::Setup(const Row<EquipmentData>& equipment, const Row<EquipmentLevelData>& level,
                                            int gradeType)
{
    equipmentData = equipment;
    levelData = level;
    thumbnail->Set(CommonEquipmentThumbnail::Values{.thumbnailId = equipment->ThumbnailId,
                                                    .gradeType = static_cast<EquipmentGradeType>(gradeType),
                                                    .equipableUnitType = equipment->EquipableUnitType,
                                                    .isPersonalEquipment = true,
                                                    .levelId = level->Id});
    levelText->Format(level->EquipmentLevel);
}

void EvolutionStepEquipmentThumbnail::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // A slot that has not been through Setup has nothing to preview, so its tap does nothing.
        if (!equipmentData || !levelData)
            return;
        const auto preview = New<CommonEquipmentMountDialogProperties>();
        preview->Parameter = EquipmentPanel::Parameter::CreateForMountDialog(equipmentData->Id, levelData->Id, 1);
        ViewDirector::Current().Push(ViewNames::CommonEquipmentMountDialog, preview);
    });
}

// Puts the evolved piece together from master data and the source, without a request. It gets no
// player_equipment_id, which is why OnClickEvolve takes that id from the source.
Ref<EquipmentEquipment> MakeDestinationModel(const EquipmentLevelData& levelData, const EquipmentEquipment& source)
{
    const auto dest = New<EquipmentEquipment>();
    dest->equipment_id = levelData.EquipmentId;
    dest->equipment_level_id = levelData.Id;
    dest->grow_level = source.grow_level;
    dest->ace_aura_point = source.ace_aura_point;
    dest->legend_aura_point = source.legend_aura_point;
    dest->star_count = source.star_count;
    dest->IsCalcAdditionalStatusFromMaster = true;
    // Asked of `dest` and not of the source, so the equipment and level ids have to be set by this
    // point.
    dest->status_max = dest->GetMaxStatus(source.grow_level);
    // The grade comes from the set that the new level belongs to. A piece outside a set keeps the
    // source's grade, so there is still one to show, and the error is logged.
    if (dest->IsSetEquipment()) {
        dest->grade_type = ToInt(dest->EquipmentSetData()->GradeType);
    } else {
        dest->grade_type = source.grade_type;
        LogError("equipment_level_id {0} set after evolution is not a set of equipment.", levelData.Id);
    }
    return dest;
}

namespace {

/// The frame's buttons for one kind of evolution dialog.
struct DialogButtonParameter {
    EvolveDialogButtonParameterType type = EvolveDialogButtonParameterType::SetEquipment;
    std::vector<CommonDialogBase::ButtonParameters> buttonParameters;
    FIELDS(type, buttonParameters)
};

/// A piece before and after one step of evolution, what the step takes, and the button that evolves it.
class CommonEquipmentDialogEvolutionLayer final : public ViewLayerOf<CommonEquipmentEvolutionDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppear() override;
    void SetupDialogButtonParameterByType(EvolveDialogButtonParameterType type);
    void OnClickEvolve();

    Handle<CommonUniqueDialog> dialog;
    Handle<EquipmentPanel> sourcePanel;
    Handle<EquipmentPanel> destinationPanel;
    std::vector<Handle<StrengthenItem>> needItems;
    std::vector<DialogButtonParameter> buttonParameters;
    FIELDS(dialog, sourcePanel, destinationPanel, needItems, buttonParameters)

    Ref<EquipmentEquipment> sourceModel;
    Ref<EquipmentEquipment> destinationModel;
    // Stays null unless the dialog type is SetEquipmentWithPersonalStatus, so it is checked before
    // use.
    Handle<CommonDialogButton> exchangeButton;
    Handle<CommonDialogButton> evolveButton;
    bool satisfyLevelCondition = false;
    bool satisfyItemCondition = false;
    // The rows for this step as OnLayerAppear last loaded them; the same rows are shown, checked
    // and sent.
    Rows<EquipmentEvolutionResourceData> evolutionNeedItems;
};

void CommonEquipmentDialogEvolutionLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    sourceModel = EntityRepository::Get<PlayerEquipmentEntity>()->Get(arguments->SourcePlayerEquipmentId());
    const int evolutionId = arguments->DestinationEvolutionId();
    const auto evolution = Table<EquipmentEvolutionData>().FirstOrDefault(evolutionId);
    const auto level =
        evolution ? Table<EquipmentLevelData>().FirstOrDefault(evolution->AfterEquipmentLevelId) : nullptr;
    // Without the step or its level there is nothing to show; an unopened frame would leave the player no way out.
    if (!sourceModel || !level) {
        LogError("{0} has no id ({1})", EquipmentEvolutionData::TableName, evolutionId);
        return PopView();
    }
    // From here on, a destinationModel that is set marks a finished lookup; OnLayerAppear does
    // nothing without it.
    destinationModel = MakeDestinationModel(*level, *sourceModel);

    EquipmentPanel::Parameter source(sourceModel, true, sourceModel->unit_id);
    source.AdditionalTotalStatus = sourceModel->GetTotalAdditionalStatus(false);
    sourcePanel->Setup(source);
    // MakeDestinationModel sets no unit, so the source's unit id is passed here. The additional
    // status is calculated from master data, while the source panel takes its own from the owned
    // piece.
    EquipmentPanel::Parameter destination(destinationModel, true, sourceModel->grow_level, sourceModel->unit_id);
    destination.AdditionalTotalStatus = destinationModel->CalcTotalAdditionalStatusFromMasterData();
    destinationPanel->Setup(destination);

    SetupDialogButtonParameterByType(arguments->EvolveDialogButtonParameterType());
}

// The evolve button's place depends on the type: it is Normal2 beside an exchange button in
// Normal1, but Normal1 when it stands without one. The click handler therefore compares against
// the stored buttons and not against fixed types.
void CommonEquipmentDialogEvolutionLayer::SetupDialogButtonParameterByType(EvolveDialogButtonParameterType type)
{
    const auto found = std::ranges::find(buttonParameters, type, &DialogButtonParameter::type);
    CommonUniqueDialog::Parameters parameters = dialog->CurrentParameters();
    // Without an entry for the type, the dialog still opens, with the parameters it already has.
    if (found != buttonParameters.end())
        parameters.buttonParameters = found->buttonParameters;
    else
        LogError("The Inspector has no ButtonParameter for {0}.", type);
    dialog->Open(parameters);

    if (type == EvolveDialogButtonParameterType::SetEquipmentWithPersonalStatus) {
        exchangeButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
        evolveButton = dialog->GetCommonDialogButton(ButtonType::Normal2);
    } else if (type == EvolveDialogButtonParameterType::SetEquipment) {
        evolveButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
    } else {
        LogError("Invalid value ({0}) for EvolveDialogButtonParameterType", ToInt(type));
    }
    dialog->OnClickButton().Subscribe(this, [this](ButtonType clicked) {
        if (exchangeButton && clicked == exchangeButton->GetButtonType()) {
            const auto exchange = New<CommonEquipmentFragmentExchangeDialogProperties>();
            exchange->SetEquipmentId(sourceModel->equipment_id);
            Director().Push(ViewNames::CommonEquipmentFragmentExchange, exchange);
        } else if (evolveButton && clicked == evolveButton->GetButtonType()) {
            OnClickEvolve();
        }
    });
}

// Rebuilds the item slots and both conditions from the current stock on each run. Fragments gained
// in the exchange dialog, which opens from this one, are thus counted when this runs again.
void CommonEquipmentDialogEvolutionLayer::OnLayerAppear()
{
    if (!destinationModel)
        return;
    for (const auto& item : needItems)
        item->SetActive(false);
    evolutionNeedItems = Table<EquipmentEvolutionResourceData>().Where(
        &EquipmentEvolutionResourceData::EquipmentEvolutionId, GetProperties()->DestinationEvolutionId());
    // Slots and rows may differ in number. With 4 slots and 2 rows, 2 slots stay hidden; rows
    // beyond the last slot are not drawn, but still count for the condition and the request.
    for (int i = 0; i < Count(evolutionNeedItems) && i < Count(needItems); ++i) {
        const auto& row = *evolutionNeedItems[i];
        needItems[i]->Setup(StrengthenItem::Parameters(row.ItemType, row.ItemId, row.ItemQuantity, false));
        needItems[i]->SetActive(true);
    }
    satisfyItemCondition = All(evolutionNeedItems, [](const auto& row) {
        return ToPossession(row->ItemType, row->ItemId) >= row->ItemQuantity;
    });
    satisfyLevelCondition = destinationModel->IsUnderPlayerRankLevel();
    // Only the colour is set here. OnClickEvolve checks both conditions itself and tells the
    // player which one fails.
    if (evolveButton)
        evolveButton->GetButton()->SetColor(satisfyItemCondition && satisfyLevelCondition);
}

void CommonEquipmentDialogEvolutionLayer::OnClickEvolve()
{
    // Items are checked first, so a player who fails both conditions sees only the message about
    // items.
    if (!satisfyItemCondition)
        return ShowLocalizedToast(this, "EquipmentCannotEvolveBecauseItemShorten");
    if (!satisfyLevelCondition)
        return ShowLocalizedToast(this, "EquipmentCannotEvolveBecauseOverPlayerRank");
    EquipmentEvolutionRequest request;
    request.player_equipment_id = sourceModel->player_equipment_id;
    request.destination_equipment_level_id = destinationModel->equipment_level_id;
    for (const auto& row : evolutionNeedItems)
        request.use_items.push_back(New<ItemEntity>(
            ItemEntity{.id = row->ItemId, .quantity = row->ItemQuantity, .type = ToInt(row->ItemType)}));
    // Closing runs the handler subscribed in InitializeOnce, which pops this view.
    QueueRequest(request, this, [this](const auto&) { dialog->Close(true); });
}

} // namespace

REGISTER_COMPONENT(EvolutionStepEquipmentThumbnail);
REGISTER_COMPONENT(CommonEquipmentDialogEvolutionLayer);

} // namespace Orvel::Equipment
