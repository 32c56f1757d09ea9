/*
 * Shows both auras of one piece, lets the player choose materials to feed them, and previews the
 * outcome before the server is asked to absorb anything. RecycleTab::Setup takes the piece and
 * builds a fresh selection model; automatic selection, clearing and the selection dialog then
 * change or replace that model, and the money, buttons, gauges and slots are redrawn from it. The
 * slots and gauges hold only what they display, so the model stays the one source of what is
 * chosen. Recycling explains a refusal, asks for confirmation when points would be wasted, or
 * sends the chosen ids, and the response is announced as a broker message.
 */
#include "town/equipment/recycle_tab.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/aura_levels.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "network/models/consumable_item.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Equipment {

REGISTER_COMPONENT(RecycleAuraLevel);
REGISTER_COMPONENT(RecycleSelectionThumbnail);
REGISTER_COMPONENT(RecycleTab);

namespace {

using AceAura = EquipmentAceAuraEffectData;
using LegendAura = EquipmentLegendAuraEffectData;
using Model = EquipmentAbsorptionSelectionModel;

// Gives the points that one unit adds to the aura of that effect type, or 0 when the item has no
// data or is of another type. One item therefore counts for a single kind: an ace item worth 50
// gives 50 for AceEffectType and 0 for LegendEffectType.
int EffectValueOf(const ConsumableItem& item, int effectType)
{
    return item.ItemData && ToInt(item.ItemData->EffectType) == effectType ? item.ItemData->EffectValue : 0;
}

} // namespace

// Fill of the part that the piece has already earned within its current level. If level 2 starts
// at 30 points and level 3 takes 20 more, a piece with 35 points gives (35 - 30) / 20 = 0.25. The
// division needs a non-zero NextAuraLevelNeedPoint, which the caller has to check.
float RecycleAuraLevel::Parameters::GaugeNow() const
{
    if (IsMaxLevel)
        return GaugeAmountMax;
    // Once the materials reach a higher level, the earned part is emptied and GaugeAfter returns a
    // full gauge instead.
    if (AddAuraLevel() >= 1)
        return GaugeAmountMin;
    return static_cast<float>(NowNumerator()) / static_cast<float>(NextAuraLevelNeedPoint);
}

// Fill of the part that previews the materials. For a piece with 35 points in a level that starts
// at 30 and takes 20, adding 10 gives (45 - 30) / 20 = 0.75, and adding 20 reaches the next level
// and gives 1. At the highest level it is empty, because GaugeNow already fills the gauge. It has
// the same need for a non-zero divisor.
float RecycleAuraLevel::Parameters::GaugeAfter() const
{
    if (IsMaxLevel)
        return GaugeAmountMin;
    if (AddAuraLevel() > 0)
        return GaugeAmountMax;
    return std::min(GaugeAmountMax, static_cast<float>(AfterNumerator()) / static_cast<float>(NextAuraLevelNeedPoint));
}

void RecycleAuraLevel::Setup(const Parameters& p)
{
    // An aura still at level 0 doesn't show the level gain, whatever ShowAddAuraLevel says.
    if (p.FromAuraLevel == 0) {
        addAuraLevelText->SetActive(false);
    } else {
        addAuraLevelText->SetActive(p.ShowAddAuraLevel);
        addAuraLevelText->Set(p.AddAuraLevel());
    }
    // The value belongs to the level that the materials lead to, while the level passed beside it
    // is the present one. The flag picks the percentage of the legend aura over the whole number
    // of the ace aura.
    const float value = p.UseAuraFloatValue ? p.auraFloatValue : static_cast<float>(p.ToAuraValue);
    auraLevel->Setup(p.PlayerEquipmentId, p.FromAuraLevel, p.ParameterLabelText, value, false);
    nextAuraLevelNeedPointText->Set(p.NextAuraLevelNeedPoint);
    // Counted from the start of the present level, so after a level up it can exceed the need
    // shown beside it: 60 points in a level that starts at 30 and takes 20 read as 30 against 20.
    toAuraPointText->Set(p.AfterNumerator());
    addAuraPointText->SetActive(p.AddAuraPoint > 0);
    addAuraPointText->Set(p.AddAuraPoint);
    // A level with no points to the next (the first, in some tables) reads as full rather than as a division by 0.
    gaugeDefault->SetFillAmount(p.NextAuraLevelNeedPoint > 0 || p.IsMaxLevel || p.IsLevelUp() ? p.GaugeNow()
                                                                                              : GaugeAmountMax);
    // Takes the same test as the gauge above, with the opposite fallback: without a need to divide
    // by, the earned part is full and the preview is empty.
    gaugeSelect->SetFillAmount(p.NextAuraLevelNeedPoint > 0 || p.IsMaxLevel || p.IsLevelUp() ? p.GaugeAfter()
                                                                                             : GaugeAmountMin);
}

void RecycleSelectionThumbnail::OnWake()
{
    // The index is read at the tap and not when subscribing, so a later Setup(int) changes what is
    // published.
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish(index); });
}

// Turns the slot into an empty one and is the only overload that sets the index; the other two
// keep the index that was there.
void RecycleSelectionThumbnail::Setup(int slot)
{
    index = slot;
    equipment = nullptr;
    item = nullptr;
    empty->SetActive(true);
    equipmentThumbnail->SetActive(false);
    itemThumbnail->SetActive(false);
    itemCount->SetActive(false);
    // Keeps the button last among its siblings, behind none of the thumbnails that are switched on
    // and off here. Show does the same for a filled slot.
    button->GetTransform()->SetAsLastSibling();
}

// Clears the piece, since the getters look at the piece first and would otherwise go on answering
// for it. The item must be non-null and have its ItemData. The count is only displayed and doesn't
// multiply the points that the getters return.
void RecycleSelectionThumbnail::Setup(const Ref<ConsumableItem>& given, int count)
{
    equipment = nullptr;
    item = given;
    itemThumbnail->Set(item->ItemData->ThumbnailId, 0, true);
    itemThumbnail->SetActive(true);
    equipmentThumbnail->SetActive(false);
    Show(count);
}

void RecycleSelectionThumbnail::Setup(const Ref<EquipmentEquipment>& given, int count)
{
    item = nullptr;
    equipment = given;
    equipmentThumbnail->Set(*equipment);
    equipmentThumbnail->SetActive(true);
    itemThumbnail->SetActive(false);
    Show(count);
}

void RecycleSelectionThumbnail::Show(int count)
{
    empty->SetActive(false);
    itemCount->SetActive(true);
    itemCountValue->Set(count);
    button->GetTransform()->SetAsLastSibling();
}

// Returns ids of two different kinds, a player_equipment_id or an item id, so a caller needs
// IsSetEquipment or IsSetItem to tell them apart. An empty slot gives 0.
int RecycleSelectionThumbnail::Id() const
{
    if (equipment)
        return equipment->player_equipment_id;
    return item && item->ItemData ? item->ItemData->Id : 0;
}

// Points of the one material shown, not of the whole group that the slot stands for.
int RecycleSelectionThumbnail::GetAceAuraPoint() const
{
    if (equipment)
        return equipment->ace_aura_point;
    return item ? EffectValueOf(*item, Model::AceEffectType) : 0;
}

int RecycleSelectionThumbnail::GetLegendAuraPoint() const
{
    if (equipment)
        return equipment->legend_aura_point;
    return item ? EffectValueOf(*item, Model::LegendEffectType) : 0;
}

// The handlers read the selection model when they run, so these subscriptions stay valid when
// Setup or the selection dialog puts another model in place. The tapped index goes unused: each
// slot opens the same dialog for the whole choice.
void RecycleTab::OnWake()
{
    for (const Handle<RecycleSelectionThumbnail>& slot : thumbnails)
        slot->OnTapped().Subscribe(this, [this] { OpenSelection(); });
    autoLegendSelectButton->OnClickUp().Subscribe(this, [this] { OnAutoSelect(Model::LegendEffectType); });
    autoAceSelectButton->OnClickUp().Subscribe(this, [this] { OnAutoSelect(Model::AceEffectType); });
    clearButton->OnClickUp().Subscribe(this, [this] { OnClear(); });
    recycleButton->OnClickUp().Subscribe(this, [this] { OnRecycle(); });
}

bool RecycleTab::IsExistLegend() const
{
    return selectionModel->IsExistEquipment(Model::LegendEffectType) ||
           selectionModel->IsExistItem(Model::LegendEffectType);
}

bool RecycleTab::IsExistAce() const
{
    return selectionModel->IsExistEquipment(Model::AceEffectType) || selectionModel->IsExistItem(Model::AceEffectType);
}

// The price is per material, and each unit of an item counts as one. At a price of 100, three
// units of an item and two pieces cost 500.
int RecycleTab::NeedMoney() const
{
    return selectionModel->SelectionCount() * ToValue(EquipmentSettingType::base_need_money_for_absorption);
}

bool RecycleTab::IsShortenMoney() const
{
    // Having exactly the price is enough. With nothing chosen the price is 0, so an empty choice
    // doesn't count as a lack of money.
    return ToPossession(ItemType::money, 0) < NeedMoney();
}

// Decides only the colour of the button. A tap still reaches OnRecycle, which tests the same
// conditions to tell the player the reason.
bool RecycleTab::IsDisabledColorRecycleButton() const
{
    return selectionModel->IsMaxAuraLevel || IsShortenMoney() || IsAllEmptyThumbnails();
}

void RecycleTab::Setup(const EquipmentPanel::Parameter& parameter)
{
    // A piece without auras returns before a model is made, so on a first call selectionModel and
    // equipment remain null. The handlers that a tap or the dialog can start test for that.
    if (!parameter.Model->IsAura()) {
        notAura->SetActive(true);
        auraRoot->SetActive(false);
        return;
    }
    equipment = parameter.Model;
    // Must come before the calls below, which all read the model. A new model also drops the
    // materials chosen for the previous piece.
    selectionModel = New<Model>(equipment);
    InitializeThumbnails();
    SetAuraLevels();
    auraRoot->SetActive(true);
    notAura->SetActive(false);
    const bool isMax = selectionModel->IsMaxAuraLevel;
    maxLevelRoot->SetActive(isMax);
    // The recycle button is not among those hidden at the highest level: it stays in its disabled
    // colour and explains itself when tapped.
    for (const auto& shown : {thumbnailsRoot, autoAceSelectButton->GetObject(), autoLegendSelectButton->GetObject(),
                              clearButton->GetObject()})
        shown->SetActive(!isMax);
    UpdateButtonStatus();
}

// Each condition here has its counterpart in OnAutoSelect, which refuses with a message for it. A
// change to one belongs in the other too, or the colour and the behaviour of the button drift
// apart.
void RecycleTab::UpdateButtonStatus()
{
    const bool full = selectionModel->IsSelectionMax();
    autoLegendSelectButton->SetColor(equipment->legend_aura_point >= 1 && !full && IsExistLegend() &&
                                     !selectionModel->IsMaxLegendAuraLevel);
    autoAceSelectButton->SetColor(equipment->ace_aura_point >= 1 && !full && IsExistAce() &&
                                  !selectionModel->IsMaxAceAuraLevel);
}

void RecycleTab::OnSelectionChange()
{
    if (!selectionModel)
        return;
    UpdateNeedMoney();
    recycleButton->SetColor(!IsDisabledColorRecycleButton());
}

void RecycleTab::UpdateNeedMoney()
{
    needMoneyText->Set(NeedMoney());
    needMoneyText->SetColor(IsShortenMoney() ? shortenMoneyTextColor : defaultMoneyTextColor);
    selectNumber->Set(selectionModel->SelectionCount());
}

// Hides the slots and, when the model has nothing chosen, brings back the first as the empty slot
// that opens the selection. It goes by the model, so the model has to be up to date before the
// call. With materials chosen all slots end up hidden, and SetupThumbnails shows the ones it
// fills.
void RecycleTab::InitializeThumbnails()
{
    for (const auto& slot : thumbnails)
        slot->SetActive(false);
    if (selectionModel->SelectionItems.empty() && selectionModel->SelectionPlayerEquipments.empty() &&
        !thumbnails.empty()) {
        thumbnails.front()->SetActive(true);
        thumbnails.front()->Setup(0);
    }
    OnSelectionChange();
}

// Sorts the chosen materials into at most five groups and gives each non-empty group one slot,
// without gaps. An item id appears once a unit, so the size of a group is its number of units. The
// ids are expected to come from the current model, because InitializeThumbnails and the money text
// read that and not the arguments.
void RecycleTab::SetupThumbnails(const std::vector<int>& itemIds, const std::vector<int>& playerEquipmentIds)
{
    const auto items = EntityRepository::Get<ConsumableItemEntity>();
    const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
    std::vector<Ref<ConsumableItem>> chosenItems;
    for (const int id : itemIds)
        chosenItems.push_back(items->GetItem(id));
    EquipmentList chosenPieces;
    // A piece that the repository no longer has is left out of the slots.
    for (const int id : playerEquipmentIds)
        if (auto piece = pieces->Get(id))
            chosenPieces.push_back(std::move(piece));
    // Going over the limit is only logged; the materials are grouped and counted all the same.
    if (Count(chosenItems) + Count(chosenPieces) > EquipmentConstants::RecycleMaxSelectionCount)
        LogError("More materials than can be chosen for recycling.");

    InitializeThumbnails();
    thumbnailsIndex = 0;
    // Shows the first of the group, so the sorting decides which material stands for the others.
    // The element type of the group selects the matching Setup overload. Groups beyond the last
    // slot are not shown.
    const auto place = [&](const auto& group) {
        if (group.empty() || thumbnailsIndex >= Count(thumbnails))
            return;
        const auto& slot = thumbnails[thumbnailsIndex++];
        slot->SetActive(true);
        slot->Setup(group.front(), Count(group));
    };
    // The piece with the most points comes first, and among equals the one with the higher
    // equipment_id.
    const auto piecesWhere = [&](auto predicate, auto pointOf) {
        return OrderBy(Where(chosenPieces, predicate), Descending(pointOf),
                       Descending(&EquipmentEquipment::equipment_id));
    };
    // Groups by effect type and not by item id, so different items share a slot. Two units worth
    // 100 and three worth 50 show the item worth 100 with a count of 5.
    const auto itemsOf = [&](int effectType) {
        return OrderByDescending(
            Where(chosenItems, [&](const auto& item) { return EffectValueOf(*item, effectType) > 0; }),
            [&](const auto& item) { return EffectValueOf(*item, effectType); });
    };
    // The order of these calls is the order of the slots: pieces with both auras, legend only,
    // legend items, ace only, ace items. The conditions exclude one another, so no material is
    // counted in two slots.
    place(piecesWhere([](const auto& p) { return p->ace_aura_point >= 1 && p->legend_aura_point > 0; },
                      &EquipmentEquipment::legend_aura_point));
    place(piecesWhere([](const auto& p) { return p->ace_aura_point == 0 && p->legend_aura_point > 0; },
                      &EquipmentEquipment::legend_aura_point));
    place(itemsOf(Model::LegendEffectType));
    place(piecesWhere([](const auto& p) { return p->ace_aura_point >= 1 && p->legend_aura_point == 0; },
                      &EquipmentEquipment::ace_aura_point));
    place(itemsOf(Model::AceEffectType));
    OnSelectionChange();
}

// Uses the display points, in which a piece is capped at what the top still takes. The waste check
// in OnRecycle goes by the uncapped points.
void RecycleTab::SetAuraLevels()
{
    SetAceAuraLevel(selectionModel->DisplayAddAceAuraPoint);
    SetLegendAuraLevel(selectionModel->DisplayAddLegendAuraPoint);
}

// Fills the parameters for the ace gauge, either as a finished aura or as a preview of the added
// points. Table rows are expected in ascending level order, since the last one is taken as the
// highest level.
void RecycleTab::SetAceAuraLevel(int addAceAuraPoint)
{
    const auto& piece = *equipment;
    const EquipmentType type = piece.EquipmentData()->EquipmentType;
    const auto& maxRow = Last(Table<AceAura>());
    const int current = piece.AceAuraLevelData()->AceAuraLevel;
    RecycleAuraLevel::Parameters p{.PlayerEquipmentId = piece.player_equipment_id,
                                   .ParameterLabelText = piece.AceUnitParameterLabel(),
                                   .FromAuraLevel = current,
                                   .FromAuraPoint = piece.ace_aura_point};
    // At the top there is no next level, so the last step is shown as completed, from the total of
    // the level below up to the total of the highest. AddAuraPoint and ShowAddAuraLevel keep their
    // defaults, which hides both gains.
    if (selectionModel->IsMaxAceAuraLevel) {
        p.ToAuraLevel = maxRow.AceAuraLevel;
        p.ToAuraPoint = EquipmentEquipment::GetTotalNeedPointByAceLevel(maxRow.AceAuraLevel);
        p.ToAuraValue = maxRow.ToValue(type);
        p.NextAuraLevelNeedPoint = maxRow.DiffAuraCount;
        p.FromAuraLevelNeedTotal = EquipmentEquipment::GetTotalNeedPointByAceLevel(maxRow.AceAuraLevel - 1);
        p.IsMaxLevel = true;
    } else {
        const int point = addAceAuraPoint + piece.ace_aura_point;
        const auto reached = EquipmentEquipment::GetAceAuraEffectByPoint(point);
        // Looks up the level after the present one, not after the one reached, so the need matches
        // FromAuraLevelNeedTotal and both numerators are counted from the same start.
        const auto next = Table<AceAura>().FirstWhere(&AceAura::AceAuraLevel, current + 1);
        p.ToAuraLevel = reached->AceAuraLevel;
        p.ToAuraPoint = point;
        p.ToAuraValue = reached->ToValue(type);
        p.AddAuraPoint = addAceAuraPoint;
        // Without a next row the need becomes 0, a case that RecycleAuraLevel::Setup handles
        // before dividing.
        p.NextAuraLevelNeedPoint = next ? next->DiffAuraCount : 0;
        p.FromAuraLevelNeedTotal = EquipmentEquipment::GetTotalNeedPointByAceLevel(current);
        p.ShowAddAuraLevel = true;
    }
    aceAuraLevel->Setup(p);
}

// Mirrors SetAceAuraLevel with the legend table; a change to the steps of one usually applies to
// both.
void RecycleTab::SetLegendAuraLevel(int addLegendAuraPoint)
{
    const auto& piece = *equipment;
    const EquipmentType type = piece.EquipmentData()->EquipmentType;
    const auto& maxRow = Last(Table<LegendAura>());
    const int current = piece.LegendAuraLevelData()->LegendAuraLevel;
    RecycleAuraLevel::Parameters p{.PlayerEquipmentId = piece.player_equipment_id,
                                   .ParameterLabelText = piece.LegendUnitParameterLabel(),
                                   .FromAuraLevel = current,
                                   .FromAuraPoint = piece.legend_aura_point};
    if (selectionModel->IsMaxLegendAuraLevel) {
        p.ToAuraLevel = maxRow.LegendAuraLevel;
        p.ToAuraPoint = EquipmentEquipment::GetTotalNeedPointByLegendLevel(maxRow.LegendAuraLevel);
        // Set through the method and not the field, because it also raises UseAuraFloatValue.
        // Without that flag the gauge would show ToAuraValue, which stays 0 for this aura.
        p.ToAuraFloatValue(maxRow.ToValueInPercentage(type));
        p.NextAuraLevelNeedPoint = maxRow.DiffAuraCount;
        p.FromAuraLevelNeedTotal = EquipmentEquipment::GetTotalNeedPointByLegendLevel(maxRow.LegendAuraLevel - 1);
        p.IsMaxLevel = true;
    } else {
        const int point = addLegendAuraPoint + piece.legend_aura_point;
        const auto reached = EquipmentEquipment::GetLegendAuraEffectByPoint(point);
        const auto next = Table<LegendAura>().FirstWhere(&LegendAura::LegendAuraLevel, current + 1);
        p.ToAuraLevel = reached->LegendAuraLevel;
        p.ToAuraPoint = point;
        p.ToAuraFloatValue(reached->ToValueInPercentage(type));
        p.AddAuraPoint = addLegendAuraPoint;
        p.NextAuraLevelNeedPoint = next ? next->DiffAuraCount : 0;
        p.FromAuraLevelNeedTotal = EquipmentEquipment::GetTotalNeedPointByLegendLevel(current);
        p.ShowAddAuraLevel = true;
    }
    legendAuraLevel->Setup(p);
}

// Redraws the page after the model was changed in place. The colour of the recycle button follows
// as well, through OnSelectionChange at the end of SetupThumbnails.
void RecycleTab::RefreshSelection()
{
    UpdateButtonStatus();
    UpdateNeedMoney();
    SetAuraLevels();
    SetupThumbnails(selectionModel->SelectionItemIds(), selectionModel->SelectionPlayerEquipmentIds());
}

// The order of the checks decides which message appears when several apply: the highest level,
// then an aura without points, then no material of the kind, then a full selection. Any type other
// than LegendEffectType is treated as ace up to the call into the model.
void RecycleTab::OnAutoSelect(int effectType)
{
    if (!selectionModel)
        return;
    const bool legend = effectType == Model::LegendEffectType;
    const bool isMax = legend ? selectionModel->IsMaxLegendAuraLevel : selectionModel->IsMaxAceAuraLevel;
    if (isMax)
        return ShowLocalizedToast(this, "CommonEquipmentDialog-StatusMax");
    if ((legend ? equipment->legend_aura_point : equipment->ace_aura_point) < 1)
        return ShowLocalizedToast(this, legend ? "CommonEquipmentDialog-ReleaseLgendAura"
                                               : "CommonEquipmentDialog-ReleaseAceAura");
    if (!(legend ? IsExistLegend() : IsExistAce()))
        return ShowLocalizedToast(this, "CommonEquipmentDialog-06");
    if (selectionModel->IsSelectionMax())
        return ShowLocalizedToast(this, "CommonEquipmentDialog-07");
    selectionModel->DoAutoSelect(effectType);
    RefreshSelection();
}

void RecycleTab::OnClear()
{
    if (!selectionModel)
        return;
    // Has to come first: InitializeThumbnails shows the empty slot only when the model's lists are
    // empty, and the price and gauges are read from the model too.
    selectionModel->Reset();
    UpdateButtonStatus();
    UpdateNeedMoney();
    SetAuraLevels();
    InitializeThumbnails();
}

// Adopts the dialog's model in place of the old one, so the choice is replaced and not merged. The
// caller has already made sure that the result carries a model.
void RecycleTab::OnSelected(const PopCommonEquipmentDialogRecycleSelectProperties& result)
{
    if (!equipment)
        return;
    selectionModel = result.SelectionModel;
    SetupThumbnails(selectionModel->SelectionItemIds(), selectionModel->SelectionPlayerEquipmentIds());
    SetAuraLevels();
    UpdateButtonStatus();
}

// Hands the present choice to the dialog as ids, with the piece as the destination. The current
// model is not passed along and stays in use while the dialog is open.
void RecycleTab::OpenSelection()
{
    if (!equipment || !selectionModel)
        return;
    const auto arguments = New<CommonEquipmentDialogRecycleSelectProperties>();
    arguments->SetDestinationPlayerEquipmentId(equipment->player_equipment_id);
    arguments->SetSelectedItemIds(selectionModel->SelectionItemIds());
    arguments->SetSelectedPlayerEquipmentIds(selectionModel->SelectionPlayerEquipmentIds());
    arguments->SetEquipmentTargetUnitId(equipment->unit_id);
    ViewDirector::Current()
        .Push(ViewNames::CommonEquipmentDialogRecycleSelect, arguments)
        .OnResult(this, [this](const PopCommonEquipmentDialogRecycleSelectProperties& result) {
            // Closing without confirming leaves the earlier choice and its display untouched.
            if (result.IsOk && result.SelectionModel)
                OnSelected(result);
        });
}

void RecycleTab::OnRecycle()
{
    if (!selectionModel)
        return;
    // These branches repeat the conditions of IsDisabledColorRecycleButton, and the first that
    // holds gives the reason. A condition added there needs a branch here, or the error is logged
    // and the toast gets an empty key.
    if (IsDisabledColorRecycleButton()) {
        std::string reason;
        if (selectionModel->IsMaxAuraLevel)
            reason = "RecycleCannotExecuteBothMaxLevelReason";
        else if (IsShortenMoney())
            reason = "RecycleCannotExecuteShortenMoneyReason";
        else if (IsAllEmptyThumbnails())
            reason = "RecycleCannotExecuteNothingSelectedReason";
        else
            LogError("Unexpected error: the condition that forbids recycling is not valid.");
        return ShowLocalizedToast(this, reason);
    }
    // Asks first only when points would spill over the top. If an aura takes 40 more points, a
    // choice worth 50 leads to the question, while one worth exactly 40 is sent at once.
    if (!selectionModel->WillWasteAuraLevelExp())
        return SendAbsorption();
    Orvel::Broker::Publish(ActiveWalletBar{.IsActive = false,
                                           .IsEnabledBgImage = true,
                                           .IsInteractableChargeButton = true,
                                           .IsSpecialCommercialCode = false});
    const auto confirm = New<CommonDialogProperties>();
    confirm->SetTitle(LocalizationText::Get("RecycleTab-WasteConfirmTitle"));
    confirm->SetMessage(LocalizationText::Get("RecycleTab-WasteConfirmMessage"));
    confirm->SetBackButton(LocalizationText::Get(recycleWasteConfirmCloseButtonKey));
    confirm->SetPrimaryButton(LocalizationText::Get(recycleWasteConfirmOkButtonKey));
    confirm->SetIsMountDialog(true);
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, confirm)
        .OnResult(this, [this](const PopCommonDialogProperties& answer) {
            // Any other answer sends nothing and keeps the choice, so the player can still adjust
            // it.
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                SendAbsorption();
        });
}

// Reads the ids when it runs, which after a confirmation is when the answer arrives. An item's id
// is sent once for each unit.
void RecycleTab::SendAbsorption()
{
    if (!selectionModel || !equipment)
        return;
    EquipmentAuraAbsorptionRequest request;
    request.item_ids = selectionModel->SelectionItemIds();
    request.player_equipment_ids = selectionModel->SelectionPlayerEquipmentIds();
    request.target_player_equipment_id = equipment->player_equipment_id;
    // The response itself is not read here, and neither the model nor the piece is changed. The
    // message tells its subscribers that the absorption went through.
    QueueRequest(request, this, [this](const auto&) {
        UpdateButtonStatus();
        Broker().Publish(AuraAbsorptionMessage{});
    });
}

} // namespace Orvel::Equipment
