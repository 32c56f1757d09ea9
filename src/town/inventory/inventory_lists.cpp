/*
 * Fills the inventory's tabs with consumable items, equipment and equipment fragments. Each list
 * keeps the held entries in order; its Refresh brings what is shown up to date and only then calls
 * the base Refresh, which binds the cells and broadcasts the count. In the other order the grid
 * would bind the old entries. The item and equipment lists keep a second, filtered list beside the
 * first, and it is this one that the cells show and a tapped index points into.
 */
#include "town/inventory/inventory_lists.h"

#include "base/containers/collections.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "common/widgets/produce_campaign_widgets.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/unit.h"
#include "messages/equipment_messages.h"
#include "messages/produce_messages.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/consumable_item.h"
#include "town/inventory/inventory_filter.h"
#include "town/inventory/inventory_filter_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <algorithm>
#include <map>

namespace Orvel::Inventory {

// The name under which a tab's filter is stored. The lists, the footer's filter button and the
// filter dialog all build it here, so each tab keeps a filter of its own and the three agree on
// where it is.
std::string FilterKey(InventoryTabType tab)
{
    return std::string(ViewNames::TownInventoryFilterDialog) + Orvel::ToString(tab);
}

namespace {

Ref<FilterData> StoredFilter(InventoryTabType tab)
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(FilterKey(tab));
}

/// The list that asks is refreshed from the top when the filter has changed.
void PushFilterDialog(InventoryListBase& list, EquipmentList equipments, std::vector<Ref<ConsumableItem>> items)
{
    // The entries are handed over before filtering, so the dialog can count what a new choice
    // would leave of the whole. One of the two lists is empty, depending on the tab.
    const auto arguments = New<TownInventoryFilterDialogProperties>();
    arguments->SetTabType(list.GetTabType());
    arguments->EquipmentModels = std::move(equipments);
    arguments->ItemModels = std::move(items);
    ViewDirector::Current()
        .Push(ViewNames::TownInventoryFilterDialog, arguments)
        .OnResult(&list, [&list](const ListDialogAnswer& filter) {
            // An unchanged answer is dropped, which saves a rebuild and leaves the scroll position
            // alone.
            if (filter.IsChanged())
                list.Refresh(true);
        });
}

/// The type of the produce deck's main unit, whose pieces come first; none when there is no such unit.
UnitType CurrentMainUnitType()
{
    // Both gaps, no main unit and a main unit without its unit data, end in the zero value of
    // UnitType.
    const auto mainUnit =
        EntityRepository::Get<PlayerUnitEntity>()->GetMainUnitOrNull(DeckConstants::ProduceDeckNumber);
    if (!mainUnit)
        return UnitType{};
    const auto unit = mainUnit->Unit();
    return unit ? unit->UnitType : UnitType{};
}

} // namespace

void InventoryListBase::OnWake()
{
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // A tap reported once the list has been hidden is dropped.
        if (IsActiveInHierarchy())
            OnClickCell(index);
    });
}

void InventoryListBase::Setup()
{
    gridScroll->Initialize();
}

void InventoryListBase::Refresh(bool isScrollToTop)
{
    // Held only around the binding: a refresh in place keeps the scroll position, and the flag is
    // cleared afterwards so that it does not affect a later binding.
    gridScroll->IsKeepVerticalPosition = !isScrollToTop;
    BindCells();
    gridScroll->IsKeepVerticalPosition = false;
    if (isScrollToTop)
        gridScroll->ScrollToTop();
    Broker::Publish(InventoryUpdatedAlertMessage{ModelCount(), alertTitleKey, alertMessageKey, tabType});
}

void InventoryListBase::OnGroupValueChanged(int buttonIndex)
{
    // Tab values are one above the button index: button 1 shows the list whose tab value is 2.
    const bool isSelected = ToInt(tabType) == buttonIndex + 1;
    GetObject()->SetActive(isSelected);
    if (!isSelected)
        return;
    // Sent before Refresh, whose filter message makes the footer look up the filter of its current
    // tab; the other way round it would look up the previous tab's.
    Broker::Publish(InventoryTabChangedMessage{tabType});
    Refresh(true);
}

void InventoryItemCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void InventoryItemCell::Setup(const Ref<ConsumableItem>& model)
{
    // Comes before the return below, so the badge is right even for an item without master data.
    commonBadge->SetActive(model->IsBadgeOn());
    if (!model->ItemData)
        return;
    thumbnail->Set(model->ItemData->ThumbnailId, model->Possession());
    nameText->SetDirectText(model->ItemData->Name);
    const bool isBulkTicket = model->ItemData->EffectType == ConsumableItemEffectType::produce_bulk_battle_ticket;
    // Switched both ways, because a cell can be set up again with another item; a tag left on by a
    // ticket would otherwise show on the item that follows it.
    expCampaignTag->GetObject()->SetActive(isBulkTicket);
    if (isBulkTicket)
        expCampaignTag->Setup(false, true);
}

void InventoryEquipmentCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void InventoryEquipmentCell::Setup(const Ref<EquipmentEquipment>& model)
{
    thumbnail->Set(*model);
    lvText->Set(model->Level());
}

void InventoryEquipmentFragmentCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void InventoryEquipmentFragmentCell::Setup(const Ref<InventoryEquipmentFragmentCellModel>& model)
{
    nameText->SetDirectText(model->FragmentData->Name);
    thumbnail->Setup(ItemType::equipment_fragment, model->FragmentData->Id, model->Entity->quantity);
}

void InventoryListItem::OnWake()
{
    // This override replaces the base's OnWake, so it has to call it, or taps on cells would reach
    // nothing.
    InventoryListBase::OnWake();
    // Rebinds the cells in place without gathering the held items again.
    Broker::Receive<UpdateProduceBulkBattlePlayerStatusMessage>().Subscribe(this, [this] { Refresh(false); });
}

std::vector<Ref<ConsumableItem>> InventoryListItem::GetSortItems()
{
    // Items without master data are left out here, which lets the sort below and OnClickCell use
    // ItemData unchecked.
    const auto held = Where(EntityRepository::Get<ConsumableItemEntity>()->Items().Values(),
                            [](const Ref<ConsumableItem>& item) { return item->ItemData && item->Possession() > 0; });
    return OrderBy(held, [](const Ref<ConsumableItem>& item) { return item->ItemData->Order; });
}

void InventoryListItem::Setup()
{
    InventoryListBase::Setup();
    // Has to precede Refresh, which filters models but does not gather them.
    models = GetSortItems();
    Refresh(true);
}

void InventoryListItem::Refresh(bool isScrollToTop)
{
    UpdateFilter();
    InventoryListBase::Refresh(isScrollToTop);
}

void InventoryListItem::UpdateFilter()
{
    displayModels = InventoryFilterManager::ExecuteFilter(models, *StoredFilter(tabType));
    // Has the footer set its filter button again, which it works out from the stored filter
    // itself.
    Broker::Publish(InventoryFilterUpdateMessage{});
}

void InventoryListItem::OnUpdatePlayerConsumableItem()
{
    // Both the quantities and the set of held items may have changed, so the list is gathered
    // anew; passing false then keeps the player's place in it.
    models = GetSortItems();
    Refresh(false);
}

void InventoryListItem::BindCells()
{
    gridScroll->Bind<InventoryItemCell>(displayModels);
}

void InventoryListItem::OpenFilter()
{
    PushFilterDialog(*this, {}, models);
}

void InventoryListItem::OnClickCell(int index)
{
    // The index points into the filtered list; one outside it is ignored, so the access below
    // stays in range.
    if (index < 0 || index >= Count(displayModels))
        return;
    const ConsumableItem& item = *displayModels[index];
    const ConsumableItemData& data = *item.ItemData;
    const auto openCommonDialog = [&] {
        const auto arguments = New<CommonItemDialogProperties>();
        arguments->SetItemId(data.Id);
        arguments->SetItemType(ItemType::consumable_item);
        ViewDirector::Current().Push(ViewNames::CommonItemDialog, arguments);
    };
    // The box dialogs differ in their view and their argument class. The class cannot be deduced
    // from the view's name, hence the explicit operator() calls below.
    const auto openBox = [&]<class Arguments>(std::string_view view) {
        const auto arguments = New<Arguments>();
        arguments->SetSelectItemId(data.Id);
        ViewDirector::Current().Push(view, arguments);
    };
    // Asked before DialogType, so an expired item that can be sold opens the common dialog even
    // when it is a box.
    if (data.IsExpiredAndSalable())
        return openCommonDialog();

    switch (data.DialogType) {
    case DialogType::use_slider: {
        const auto arguments = New<CommonItemDialogSliderProperties>();
        arguments->SetItemId(data.Id);
        ViewDirector::Current().Push(ViewNames::CommonItemDialogSlider, arguments);
        return;
    }
    case DialogType::box_need_key:
        return openBox.operator()<TownInventoryTreasureBoxDialogProperties>(ViewNames::TownInventoryTreasureBoxDialog);
    case DialogType::box:
        return openBox.operator()<TownInventoryUnlockTreasureBoxDialogProperties>(
            ViewNames::TownInventoryUnlockTreasureBoxDialog);
    case DialogType::box_select:
        return openBox.operator()<TownInventorySetTreasureBoxDialogProperties>(
            ViewNames::TownInventorySetTreasureBoxDialog);
    case DialogType::lottery_box_ex:
        return openBox.operator()<TownInventoryLotteryBoxExDialogProperties>(
            ViewNames::TownInventoryLotteryBoxExDialog);
    // This dialog gets no item id, only the kind of count worked out from the item's data.
    case DialogType::add_count: {
        const auto arguments = New<CommonAddCountUsingItemDialogProperties>();
        arguments->SetIsMountDialog(false);
        arguments->SetIsDisableCoinButton(true);
        arguments->SetDialogType(ToDialogType(data));
        ViewDirector::Current().Push(ViewNames::CommonAddCountUsingItemDialog, arguments);
        return;
    }
    default: return openCommonDialog();
    }
}

void InventoryListEquipment::OnWake()
{
    InventoryListBase::OnWake();
    const auto refresh = [this] { Refresh(true); };
    Broker::Receive<IAddPlayerEquipmentMessage>().Subscribe(this, refresh);
    Broker::Receive<IRemovePlayerEquipmentMessage>().Subscribe(this, refresh);
    Broker::Receive<IRemovePlayerEquipmentMultipleMessage>().Subscribe(this, refresh);
    // Only marks the list, and OnLateUpdate then does one refresh for all the updates before it:
    // ten of them cost one sort, not ten.
    Broker::Receive<IUpdatePlayerEquipmentMessage>().Subscribe(this, [this] { isRefreshQueued = true; });
    // A new limit alters only the count text and its colour, so the pieces are not sorted again.
    Broker::Receive<UpdatePlayerEquipmentMaxCount>().Subscribe(this, [this] { SetPossessionCount(); });
    extendMaxPossessionButton->OnClickUp().Subscribe(this, [this] { OnClickCapacity(); });
}

void InventoryListEquipment::OnLateUpdate()
{
    if (std::exchange(isRefreshQueued, false))
        Refresh(true);
}

namespace {

/// A small key of the list's order as one number, highest bits first. The aura order (0 to 3), the piece and unit
/// types and the grade are small numbers of the master data; they are held to a byte each, which only an unheard-of
/// value would reach. Grade and score go downwards.
uint64_t EquipmentOrderKey(int auraOrder, bool isSet, int grade, int equipmentType, int unitTypeOrder, int score)
{
    const auto byte = [](int value) { return static_cast<uint64_t>(std::clamp(value, 0, 255)); };
    // Flipping the sign bit puts negative scores below positive ones as unsigned numbers, and the
    // complement then reverses the order. Score 5 becomes 0x7FFFFFFA and score 6 becomes
    // 0x7FFFFFF9, so 6 comes first.
    const uint64_t scoreDownwards = ~(static_cast<uint32_t>(score) ^ 0x8000'0000u) & 0xFFFF'FFFFu;
    // The fields must not overlap, or a lower one would disturb a higher. The aura starts at bit
    // 57, the set flag is bit 56, the grade takes 48 to 55, the equipment type 40 to 47, the unit
    // type 32 to 39 and the score the rest. A set piece has flag 0 and so comes before the others
    // of its aura; grade 6 gives 249 and grade 5 gives 250, so grade 6 leads.
    return byte(auraOrder) << 57 | uint64_t{!isSet} << 56 | (255 - byte(grade)) << 48 | byte(equipmentType) << 40 |
           byte(unitTypeOrder) << 32 | scoreDownwards;
}

} // namespace

EquipmentList InventoryListEquipment::SortedModels(const EquipmentList& held)
{
    // The keys are worked out once a piece, and the aura order once for each pair of aura points, which many pieces
    // share and which would otherwise walk the aura tables for every piece. The place in the list breaks ties, so that
    // equals keep their order.
    const UnitType mainUnitType = CurrentMainUnitType();
    // A list of its own, so the pieces can be moved out of it at the end without touching the
    // caller's.
    EquipmentList pieces = InInventory(held);
    std::map<std::pair<int, int>, int> auraOrders;
    std::vector<std::pair<uint64_t, size_t>> keys;
    keys.reserve(pieces.size());
    for (size_t place = 0; place < pieces.size(); ++place) {
        const EquipmentEquipment& piece = *pieces[place];
        // One lookup does both jobs: isNew tells whether this pair of points was added just now,
        // with 0, and still needs its order.
        const auto [aura, isNew] = auraOrders.try_emplace({piece.ace_aura_point, piece.legend_aura_point});
        if (isNew)
            aura->second = piece.AuraEffectColorTypeSortOrder();
        const auto row = piece.EquipmentData();
        keys.emplace_back(EquipmentOrderKey(aura->second, row->EquipmentSetId > 0, piece.grade_type,
                                            ToInt(row->EquipmentType), row->GetEquipableUnitTypeSortOrder(mainUnitType),
                                            piece.Score()),
                          place);
    }
    std::ranges::sort(keys);
    EquipmentList sorted;
    sorted.reserve(pieces.size());
    // Each place occurs once among the keys, so no piece is moved from twice.
    for (const auto& [key, place] : keys)
        sorted.push_back(std::move(pieces[place]));
    return sorted;
}

void InventoryListEquipment::Setup()
{
    InventoryListBase::Setup();
    Refresh(true);
}

void InventoryListEquipment::Refresh(bool isScrollToTop)
{
    // A direct refresh also settles a queued one, so OnLateUpdate does not repeat the work.
    isRefreshQueued = false;
    models = SortedModels(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments());
    UpdateFilter();
    InventoryListBase::Refresh(isScrollToTop);
}

void InventoryListEquipment::UpdateFilter()
{
    displayModels = InventoryFilterManager::ExecuteFilter(models, *StoredFilter(tabType));
    SetPossessionCount();
    Broker::Publish(InventoryFilterUpdateMessage{});
}

void InventoryListEquipment::SetPossessionCount()
{
    const int maxCount = EntityRepository::Get<PlayerEquipmentEntity>()->MaxEquipmentCount();
    possessionCount->Format(ModelCount(), maxCount);
    // The colour goes by the unfiltered list, so a filter cannot hide a full inventory. With a
    // limit of 300, 299 pieces keep the default colour and 300 change it.
    possessionCount->SetColor(Count(models) < maxCount ? possessionDefaultColor : possessionCapacityOverColor);
}

void InventoryListEquipment::BindCells()
{
    // The cells read the shown pieces in place rather than from a copy in the binding, which for a large inventory
    // would cost more than the rest of a refresh.
    gridScroll->BindCells(Count(displayModels), Owner(this).Guard([this](InfiniteGridCell& cell) {
        // Relies on displayModels still being the list that was bound: whoever replaces it has to
        // bind again, as Refresh does. With an index outside the list, at throws.
        dynamic_cast<InventoryEquipmentCell&>(cell).Setup(displayModels.at(static_cast<size_t>(cell.Index())));
    }));
}

void InventoryListEquipment::OpenFilter()
{
    PushFilterDialog(*this, models, {});
}

void InventoryListEquipment::OnClickCapacity()
{
    const auto counts = Table<EquipmentCountData>().All();
    // An empty table counts as 0 rather than asking for the maximum of nothing.
    const int largest = counts.empty() ? 0 : MaxOf(counts, [](const auto& row) { return row->ToCount; });
    // The table's largest count caps what can be added: with 100 as the largest and 100 already
    // added nothing is left and the toast appears, while with 90 added the dialog opens.
    if (largest - EntityRepository::Get<PlayerEquipmentEntity>()->AddedMaxEquipmentCount() < 1)
        return ShowLocalizedToast(this, equipmentSlotLimitLocalizationKey);
    const auto arguments = New<CommonAddCountUsingCoinDialogProperties>();
    arguments->SetDialogType(AddCountCoinDialogType::EquipmentPossessionLimit);
    ViewDirector::Current().Push(ViewNames::CommonAddCountUsingCoinDialog, arguments);
}

void InventoryListEquipment::OnClickCell(int index)
{
    if (index < 0 || index >= Count(displayModels))
        return;
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetPlayerEquipmentId(displayModels[index]->player_equipment_id);
    arguments->SetDisableColorDisassembleButton(false);
    arguments->SetViewName(std::string(ViewNames::TownInventory));
    arguments->SetLockButtonEnable(false);
    arguments->ButtonParameters = {
        {ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""},
        {ButtonType::Normal1, LocalizationText::Get("CommonEquipmentDialogLayer-SellButton"), ""},
    };
    ViewDirector::Current().Push(ViewNames::CommonEquipmentDialog, arguments);
}

void InventoryListEquipmentFragment::OnWake()
{
    InventoryListBase::OnWake();
    Broker::Receive<IUpdatePlayerEquipmentFragmentMessage>().Subscribe(this, [this] { Refresh(true); });
}

std::vector<Ref<InventoryEquipmentFragmentCellModel>> InventoryListEquipmentFragment::BuildModels()
{
    std::vector<Ref<InventoryEquipmentFragmentCellModel>> models;
    for (const auto& fragment : EntityRepository::Get<PlayerEquipmentFragmentEntity>()->EquipmentFragments()) {
        if (fragment->quantity < 1)
            continue;
        // The fragment leads to its destination equipment, and that to its set. A gap anywhere in
        // this chain drops this fragment alone, so the sort and the cells can use the rows
        // unchecked.
        const auto fragmentData =
            Table<EquipmentFragmentData>().FirstOrDefaultWithErrorLog(fragment->equipment_fragment_id);
        if (!fragmentData)
            continue;
        const auto equipment = Table<EquipmentData>().FirstOrDefaultWithErrorLog(fragmentData->DestinationEquipmentId);
        if (!equipment)
            continue;
        const auto set = Table<EquipmentSetData>().FirstOrDefaultWithErrorLog(equipment->EquipmentSetId);
        if (!set)
            continue;
        const auto model = New<InventoryEquipmentFragmentCellModel>();
        model->Entity = fragment;
        model->FragmentData = fragmentData;
        model->EquipmentData = equipment;
        // The grade is taken from the set, not from the equipment.
        model->GradeType = set->GradeType;
        // One matching row is enough: an exclusive effect of this equipment whose target is not
        // the main unit. With no such row the flag is false.
        model->IsExclusiveUnit = !Table<EquipmentExclusiveEffectData>()
                                      .Where([&](const EquipmentExclusiveEffectData& row) {
                                          return row.EquipmentId == equipment->Id && !row.IsTargetMainUnit();
                                      })
                                      .empty();
        models.push_back(model);
    }
    const UnitType mainUnitType = CurrentMainUnitType();
    using Model = Ref<InventoryEquipmentFragmentCellModel>;
    // Earlier keys outweigh later ones. False sorts before true, so the negation brings the
    // exclusive ones to the front; higher grades and higher set ids come next, then type and unit
    // order upwards.
    return OrderBy(
        models, [](const Model& model) { return !model->IsExclusiveUnit; },
        Descending([](const Model& model) { return ToInt(model->GradeType); }),
        Descending([](const Model& model) { return model->EquipmentData->EquipmentSetId; }),
        [](const Model& model) { return ToInt(model->EquipmentData->EquipmentType); },
        [mainUnitType](const Model& model) {
            return model->EquipmentData->GetEquipableUnitTypeSortOrder(mainUnitType);
        });
}

void InventoryListEquipmentFragment::Setup()
{
    InventoryListBase::Setup();
    Refresh(true);
}

void InventoryListEquipmentFragment::Refresh(bool isScrollToTop)
{
    // No filter applies here: models is both what is gathered and what is shown.
    models = BuildModels();
    InventoryListBase::Refresh(isScrollToTop);
}

void InventoryListEquipmentFragment::BindCells()
{
    gridScroll->Bind<InventoryEquipmentFragmentCell>(models);
}

void InventoryListEquipmentFragment::OnClickCell(int index)
{
    if (index < 0 || index >= Count(models))
        return;
    const auto arguments = New<CommonItemDialogProperties>();
    arguments->SetItemId(models[index]->FragmentData->Id);
    arguments->SetItemType(ItemType::equipment_fragment);
    ViewDirector::Current().Push(ViewNames::CommonItemDialog, arguments);
}

REGISTER_COMPONENT(InventoryItemCell);
REGISTER_COMPONENT(InventoryEquipmentCell);
REGISTER_COMPONENT(InventoryEquipmentFragmentCell);
REGISTER_COMPONENT(InventoryListItem);
REGISTER_COMPONENT(InventoryListEquipment);
REGISTER_COMPONENT(InventoryListEquipmentFragment);

} // namespace Orvel::Inventory
