/*
 * Lists the cards that rainbow fragments can still open, in two tabs: the centre's memoria and the
 * sub units' memoria. Each list builds originalModels, derives viewModels from them by the stored
 * sort and filter and by dropping opened cards, then refreshes a grid whose cells read viewModels
 * by index; the order matters, because a step works on the result of the one before. OnClickCell
 * opens the spending dialog, and a confirmed opening comes back to OnExchangeResponse, which sends
 * the request and shows what was gained. Updates of items or fragments run the same chain again,
 * in whole or in part.
 */
#include "base/containers/collections.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/lists/sort_dialog.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "messages/memoria_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entity_repository.h"
#include "town/inventory/rainbow/rainbow_fragment_lists.h"
#include "town/inventory/rainbow/rainbow_sort_filter_dialogs.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer_queue.h"
#include "view/view_names.h"

namespace Orvel::Inventory {
namespace {

// A card without fragment data counts as having none held, so rainbow fragments alone can still
// make up the need. With 50 required, 30 of its own, 15 of its rarity and 5 of memoria_all, the
// sum is exactly 50 and the card is openable; with 4 of memoria_all it is not.
bool IsMemoriaOpenable(const MemoriaData& memoria)
{
    const auto fragment = memoria.FragmentData();
    return IsRainbowOpenable(fragment ? HeldQuantity(*fragment) : 0, memoria.RequiredFragment(),
                             ToRainbowFragmentRarity(memoria.RarityDetail()->MemoriaRarity), TargetRarity::memoria_all);
}

/// What was gained, then what was converted; nothing for a list of only what was spent.
Ref<View> ReceivedView(const ItemDialogUtility::UpdatedItems& updated, std::string_view titleKey,
                       std::string_view bodyKey)
{
    // An empty Ref tells the caller that there is no dialog to show. The centre's list tests it
    // before choosing how to go on, and the sub units' list hands it straight to StartGetFlow.
    return ToCommonItemListContents(updated).empty()
               ? Ref<View>()
               : ItemDialogUtility::CreateReceivedView(updated, std::string(titleKey), std::string(bodyKey));
}

} // namespace

// Used by the requests of all three lists. The rarity's kind comes first and the whole family's
// second, so spending 15 and 0 gives two entries with the quantities 15 and 0.
std::vector<Ref<ItemEntity>> RainbowFragmentInfo(const UseFragmentInfo& info)
{
    const auto entry = [](TargetRarity kind, int64_t quantity) {
        const auto item = New<ItemEntity>();
        item->type = ToInt(ItemType::consumable_item);
        item->id = ToItemId(kind);
        item->quantity = quantity;
        return item;
    };
    return {entry(info.TargetTypeRarity, info.UseTargetTypeRarityFragmentQuantity),
            entry(info.TargetTypeAll, info.UseTargetTypeAllFragmentQuantity)};
}

void MemoriaCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

// The text key is chosen by the total with rainbow fragments, but the numbers shown are the card's
// own. With 30 of 50 held and 20 rainbow fragments to add, the cell shows 30 and 50 under the
// can-open key. The key is set before Format, so that the numbers go into the text just chosen.
void MemoriaCell::Setup(const MemoriaCellModel& model)
{
    const MemoriaData& memoria = *model.MemoriaData;
    memoriaThumbnail->Setup(memoria, true, 0, false);
    memoriaName->SetDirectText(memoria.FullName);
    const bool isOpenable = IsMemoriaOpenable(memoria);
    const auto fragment = memoria.FragmentData();
    piece->SetLocalizationKey(isOpenable ? canOpenTextKey : canNotOpenTextKey);
    piece->Format(fragment ? HeldQuantity(*fragment) : 0, memoria.RequiredFragment());
    openableTextObject->SetActive(isOpenable);
    // The text object is switched on before this, and the tween restarts so that a cell bound to
    // another card begins its animation anew.
    if (isOpenable)
        openableTween->Restart();
}

void SubUnitMemoriaCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

// Openability and the held count come from the model here, where MemoriaCell works them out from
// the card. IsOpenable is asked once, so the mark, the text key and the tween agree.
void SubUnitMemoriaCell::Setup(const SubUnitMemoriaCellModel& model)
{
    thumbnail->Setup(model);
    nameText->SetDirectText(model.SubUnitMemoria->Name);
    const bool isOpenable = model.IsOpenable();
    goOpenable->SetActive(isOpenable);
    fragmentCountText->SetLocalizationKey(isOpenable ? canOpenTextKey : canNotOpenTextKey);
    fragmentCountText->Format(model.PossessionFragmentCount(), model.RequiredFragmentCount);
    if (isOpenable)
        openableTween->Restart();
}

// The base's wiring comes first, then the controls that both card lists share. The sort widget
// holds two buttons: one opens the list's sort dialog, the other reverses the direction at once. A
// derived list that overrides OnWake has to call this one, or its sort and filter buttons would do
// nothing.
void InventoryListMemoriaBase::OnWake()
{
    InventoryListBase::OnWake();
    sortButton->SortButton()->OnClickUp().Subscribe(this, [this] { OnClickSort(); });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrder(); });
    filterButton->OnClickUp().Subscribe(this, [this] { OnClickFilter(); });
}

void InventoryListMemoriaBase::Setup()
{
    // The derived lists supply InitializeModels and UpdateSortFilter. Refresh comes last because
    // ModelCount and BindCells read viewModels, which UpdateSortFilter fills.
    InventoryListBase::Setup();
    InitializeModels();
    UpdateSortFilter();
    Refresh(true);
}

void InventoryListMemoriaBase::OnUpdatePlayerConsumableItem()
{
    // Rainbow fragments are consumable items, so a new amount can change which cards are openable.
    // Passing false asks for no jump to the top.
    RefreshWithSort(false);
}

// Takes the same steps as Setup without the base's part, for a list that is already set up. The
// models are built from scratch, so what they store about a card is taken anew.
void InventoryListMemoriaBase::RefreshWithSort(bool isScrollToTop)
{
    InitializeModels();
    UpdateSortFilter();
    Refresh(isScrollToTop);
}

void InventoryListMemoriaBase::OnClickOrder()
{
    // The direction is flipped and saved before UpdateSortFilter, because that method asks
    // StoredSort again instead of taking the sort as an argument. The sort type stays as it was.
    const auto sort = StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    UpdateSortFilter();
    Refresh(false);
}

// Both UpdateSortFilter methods end here with the sort and filter they have just applied, so the
// buttons describe the rows in viewModels.
void InventoryListMemoriaBase::ShowSortFilter(const SortData& sort, const FilterData& filter, std::string sortName)
{
    sortButton->SetText(sortName);
    sortButton->SetIsAscendingOrder(sort.IsAscending());
    filterButton->SetStateOn(filter.UseFilter(), true);
}

void InventoryListMemoriaRainbowFragment::OnWake()
{
    InventoryListMemoriaBase::OnWake();
    // No card id is taken from this message, so the whole list is built, sorted and filtered
    // again.
    Broker::Receive<UpdateMemoriaFragmentMessage>().Subscribe(this, [this] { RefreshWithSort(false); });
}

UILocalizationText& InventoryListMemoriaRainbowFragment::CountText() const
{
    return *memoriaCount;
}

void InventoryListMemoriaRainbowFragment::InitializeModels()
{
    originalModels = BuildMemoriaCellModels();
}

void InventoryListMemoriaRainbowFragment::UpdateSortFilter()
{
    const auto sort = StoredSort();
    const auto filter = InventoryCenterMemoriaSortFilter::StoredFilter();
    const auto sorted = InventoryCenterMemoriaSortFilter::ExecuteSortFilter(originalModels, *sort, *filter);
    // Opened cards are dropped after the filter, not before, because the count needs both sizes:
    // if 40 cards pass the filter and 25 are open, the text gets 15 and 40. originalModels stays
    // whole, so a looser filter can bring cards back without a rebuild.
    viewModels = Where(sorted, [](const MemoriaCellModel& model) { return !IsOpen(*model.MemoriaData); });
    CountText().Format(Count(viewModels), Count(sorted));
    ShowSortFilter(*sort, *filter, InventoryCenterMemoriaSortFilter::GetSortName(sort->SortType()));
}

// Cells are bound by their position in viewModels, so a change to that vector must be followed by
// Refresh, as the callers of UpdateSortFilter do. The cast to a reference throws if a cell is of
// another type, and `at` throws for an index past the end.
void InventoryListMemoriaRainbowFragment::BindCells()
{
    gridScroll->BindCells(ModelCount(), [this](InfiniteGridCell& cell) {
        dynamic_cast<MemoriaCell&>(cell).Setup(viewModels.at(static_cast<size_t>(cell.Index())));
    });
}

void InventoryListMemoriaRainbowFragment::OnClickCell(int index)
{
    if (index < 0 || index >= ModelCount())
        return;
    const auto& memoria = viewModels[static_cast<size_t>(index)].MemoriaData;
    const auto arguments = New<TownInventoryUseRainbowFragmentDialogProperties>();
    arguments->SetMemoria(memoria);
    arguments->SetTabType(RainbowFragmentTabType::Memoria);
    // Worked out at the tap from the amounts held now, not taken over from the cell, which may
    // have been bound earlier.
    arguments->SetIsOpenable(IsMemoriaOpenable(*memoria));
    AskToUseFragments(this, arguments);
}

// The answer only tells whether something changed. The sort itself is read back through StoredSort
// when OnSortFilterChanged runs UpdateSortFilter; without a change the list is left as it is.
void InventoryListMemoriaRainbowFragment::OnClickSort()
{
    ViewDirector::Current()
        .Push(ViewNames::TownInventoryCenterMemoriaSortDialog)
        .OnResult(this, [this](const ListDialogAnswer& sort) {
            if (sort.IsChanged())
                OnSortFilterChanged();
        });
}

void InventoryListMemoriaRainbowFragment::OnClickFilter()
{
    // The dialog gets its cards from originalModels, not viewModels, so the filter now in force
    // does not narrow what it works with.
    const auto arguments = New<InventoryCenterMemoriaFilterProperties>();
    arguments->SetModels(
        Where(originalModels, [](const MemoriaCellModel& model) { return !IsOpen(*model.MemoriaData); }));
    ViewDirector::Current()
        .Push(ViewNames::TownInventoryCenterMemoriaFilterDialog, arguments)
        .OnResult(this, [this](const ListDialogAnswer& filter) {
            if (filter.IsChanged())
                OnSortFilterChanged();
        });
}

// The id is sent as a fragment's id here, while the other two lists send theirs as the id of the
// card or avatar. The card's own fragments go into the count and the rainbow ones into
// rainbow_fragment_info. The answer's handler leaves the models alone; they are rebuilt through
// RefreshWithSort.
void InventoryListMemoriaRainbowFragment::OnExchangeResponse(const UseFragmentInfo& info)
{
    RainbowFragmentMemoriaRequest request;
    request.memoria_fragment_id = info.Id;
    request.memoria_fragment_count = static_cast<int>(info.UseFragmentQuantity);
    request.rainbow_fragment_info = RainbowFragmentInfo(info);
    QueueRequest(request, this, [](const Ref<RainbowFragmentMemoriaResponse>& response) {
        const auto queue = ComponentLocator::Create<ViewLayerQueue>();
        const auto made = New<GetMemoriaProperties>();
        made->SetGetMemoriaType(GetMemoriaType::Center);
        made->SetMemoriaId(response->memoria->id);
        queue->Enqueue(ViewNames::CommonGetMemoria, made);
        // The new card already has its own view in the queue, so memoria items are taken out here
        // and do not appear a second time among the received items.
        const auto updated = Where(response->updated_items, [](const Ref<ItemUpdatedItem>& item) {
            return item->ItemType() != ItemType::memoria;
        });
        const auto received =
            ReceivedView(updated, receivedDialogTitleLocalizationKey, receivedDialogBodyLocalizationKey);
        // With nothing received and nothing converted, the card's view is all there is to show,
        // and the queue is started here. Converted items alone are enough to go on to
        // StartGetFlow, which then gets an empty received view.
        if (!received && response->converted_items.empty())
            return queue->Dequeue();
        ItemDialogUtility::StartGetFlow(received, updated, response->converted_items,
                                        std::string(convertDialogTitleLocalizationKey),
                                        std::string(convertDialogBodyLocalizationKey));
    });
}

void InventoryListSubUnitMemoriaRainbowFragment::OnWake()
{
    InventoryListMemoriaBase::OnWake();
    // Unlike the centre's list, this one passes on the id of the changed card, so that a change to
    // a card it does not hold costs no refresh.
    Broker::Receive<UpdateSubUnitMemoriaMessage>().Subscribe(
        this, [this](const UpdateSubUnitMemoriaMessage& message) { OnUpdateSubUnitMemoria(message.SubUnitMemoriaId); });
}

UILocalizationText& InventoryListSubUnitMemoriaRainbowFragment::CountText() const
{
    return *countText;
}

void InventoryListSubUnitMemoriaRainbowFragment::InitializeModels()
{
    originalModels = BuildSubUnitMemoriaCellModels();
}

void InventoryListSubUnitMemoriaRainbowFragment::UpdateSortFilter()
{
    const auto sort = StoredSort();
    const auto filter = InventorySubUnitMemoriaSortFilter::StoredFilter();
    const auto sorted = InventorySubUnitMemoriaSortFilter::ExecuteSortFilter(originalModels, *sort, *filter);
    // IsOpened is stored in the model, so after an opening InitializeModels has to run before
    // this, or the card would stay in the list.
    viewModels = Where(sorted, [](const SubUnitMemoriaCellModel& model) { return !model.IsOpened; });
    CountText().Format(Count(viewModels), Count(sorted));
    ShowSortFilter(*sort, *filter, InventorySubUnitMemoriaSortFilter::GetSortName(sort->SortType()));
}

void InventoryListSubUnitMemoriaRainbowFragment::OnUpdateSubUnitMemoria(int subUnitMemoriaId)
{
    // The search covers originalModels, so a card hidden by the current filter is still found and
    // its opening still reaches the models.
    const bool isListed = Any(originalModels, [&](const SubUnitMemoriaCellModel& model) {
        return model.SubUnitMemoria->Id == subUnitMemoriaId;
    });
    if (!isListed)
        return;
    const auto record = PlayerSubUnitMemoria(subUnitMemoriaId);
    // An opened card has to leave the list, which takes new models. With no record, or one that is
    // not open, the same cards remain and Refresh alone is enough.
    if (record && record->IsOpen()) {
        InitializeModels();
        UpdateSortFilter();
    }
    Refresh(false);
}

void InventoryListSubUnitMemoriaRainbowFragment::BindCells()
{
    gridScroll->BindCells(ModelCount(), [this](InfiniteGridCell& cell) {
        dynamic_cast<SubUnitMemoriaCell&>(cell).Setup(viewModels.at(static_cast<size_t>(cell.Index())));
    });
}

void InventoryListSubUnitMemoriaRainbowFragment::OnClickCell(int index)
{
    if (index < 0 || index >= ModelCount())
        return;
    const auto& model = viewModels[static_cast<size_t>(index)];
    const auto arguments = New<TownInventoryUseRainbowFragmentDialogProperties>();
    arguments->SetSubUnitMemoria(model.SubUnitMemoria);
    arguments->SetTabType(RainbowFragmentTabType::SubUnitMemoria);
    // This is the same call that the cell's Setup makes, so the dialog and the cell follow one
    // rule.
    arguments->SetIsOpenable(model.IsOpenable());
    AskToUseFragments(this, arguments);
}

void InventoryListSubUnitMemoriaRainbowFragment::OnClickSort()
{
    ViewDirector::Current()
        .Push(ViewNames::TownInventorySubUnitMemoriaSortDialog)
        .OnResult(this, [this](const ListDialogAnswer& sort) {
            if (sort.IsChanged())
                OnSortFilterChanged();
        });
}

void InventoryListSubUnitMemoriaRainbowFragment::OnClickFilter()
{
    const auto arguments = New<InventorySubUnitMemoriaFilterProperties>();
    arguments->SetModels(Where(originalModels, [](const SubUnitMemoriaCellModel& model) { return !model.IsOpened; }));
    ViewDirector::Current()
        .Push(ViewNames::TownInventorySubUnitMemoriaFilterDialog, arguments)
        .OnResult(this, [this](const ListDialogAnswer& filter) {
            if (filter.IsChanged())
                OnSortFilterChanged();
        });
}

// No queue is made here: the opened card goes to StartGetFlow together with the items.
// updated_items is passed on whole, without the centre's removal of memoria items.
void InventoryListSubUnitMemoriaRainbowFragment::OnExchangeResponse(const UseFragmentInfo& info)
{
    RainbowFragmentSubUnitMemoriaRequest request;
    request.sub_unit_memoria_id = info.Id;
    request.sub_unit_memoria_fragment_count = static_cast<int>(info.UseFragmentQuantity);
    request.rainbow_fragment_info = RainbowFragmentInfo(info);
    QueueRequest(request, this, [](const Ref<RainbowFragmentSubUnitMemoriaResponse>& response) {
        ItemDialogUtility::OpenedMemorias opened;
        // The answer may name no opened card; the list then stays empty instead of holding an
        // empty Ref.
        if (response->opened_sub_unit_memoria)
            opened.push_back(response->opened_sub_unit_memoria);
        ItemDialogUtility::StartGetFlow(ReceivedView(response->updated_items, receivedDialogTitleLocalizationKey,
                                                     receivedDialogBodyLocalizationKey),
                                        response->updated_items, response->converted_items,
                                        std::string(convertDialogTitleLocalizationKey),
                                        std::string(convertDialogBodyLocalizationKey), opened);
    });
}

REGISTER_COMPONENT(MemoriaCell);
// The library has a cell of this name; the layouts tell them apart by the inventory's prefix.
REGISTER_COMPONENT_AS(SubUnitMemoriaCell, "InventorySubUnitMemoriaCell");
// InventoryListMemoriaBase has pure virtual methods and cannot be created, so its two concrete
// lists are registered instead.
REGISTER_COMPONENT(InventoryListMemoriaRainbowFragment);
REGISTER_COMPONENT(InventoryListSubUnitMemoriaRainbowFragment);

} // namespace Orvel::Inventory
