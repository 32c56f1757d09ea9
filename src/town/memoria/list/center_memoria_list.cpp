/*
 * Lists the player's cards and card fragments, filtered and sorted, and acts on taps. Refresh
 * rebuilds the full set of entries, and UpdateSortFilter derives the displayed ones from it; the
 * scroll's cell index is an index into that displayed list, both for drawing and for tapping. A
 * tap opens the detail dialog or, for a fragment with a badge, requests that the card be made and
 * then shows the results.
 */
#include "town/memoria/list/center_memoria_list.h"

#include "base/containers/collections.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_type.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria.h"
#include "town/memoria/list/memoria_filter_dialog_properties.h"
#include "town/memoria/memoria_list_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer_queue.h"
#include "view/view_names.h"

namespace Orvel::Memoria {

void MemoriaListCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void MemoriaListCell::Setup(const MemoriaCellData& cellData)
{
    // A cell can be set up again for another entry, so both branches switch each label, the bonus
    // and the favourite icon; whatever one left out would linger from the entry before.
    cellData.IsFragment() ? SetupFragment(cellData) : SetupMemoria(cellData);
    fragmentBadge->SetActive(cellData.IsBadge);
    equipmentIcon->SetActive(cellData.IsEquipped);
}

void MemoriaListCell::SetupFragment(const MemoriaCellData& cellData)
{
    const MemoriaData& card = *cellData.MemoriaData();
    memoriaThumbnail->Setup(card, true, 0, true);
    memoriaLabelText->SetActive(false);
    fragmentLabelText->SetActive(true);
    // Held against needed, for example 30 of 50 fragments.
    fragmentLabelText->Format(cellData.Fragment->quantity, card.RequiredFragment());
    commonMemoriaBonus->Setup(LimitedType::None);
    favoriteIcon->SetActive(false);
}

void MemoriaListCell::SetupMemoria(const MemoriaCellData& cellData)
{
    const MemoriaMemoria& memoria = *cellData.Memoria;
    memoriaThumbnail->Setup(memoria, true, false);
    fragmentLabelText->SetActive(false);
    memoriaLabelText->SetActive(true);
    memoriaLabelText->Format(memoria.level, cellData.MemoriaData()->MaxLevel());
    commonMemoriaBonus->Setup(cellData.LimitedType);
    favoriteIcon->SetActive(memoria.IsFavorite());
}

void CenterMemoriaList::OnWake()
{
    // The override replaces the panel's own OnWake, so that one has to be called here.
    MemoriaListPanel::OnWake();
    scroll->OnCellTapped().Subscribe(this, [this](int cellIndex) {
        // Taps are dropped while the list is hidden.
        if (IsActiveInHierarchy())
            OnClickCell(cellIndex);
    });
}

void CenterMemoriaList::Refresh()
{
    models = MemoriaSortFilter::BuildCells();
    // The badge is judged on the unfiltered entries, so one that the filter hides still counts.
    SetBadge(std::ranges::any_of(models, [](const auto& cell) { return cell->IsBadge; }));
    UpdateSortFilter();
}

void CenterMemoriaList::UpdateSortFilter()
{
    const auto filter = MemoriaSortFilter::StoredFilter();
    const auto sort = MemoriaSortFilter::StoredSort();
    displayModels = MemoriaSortFilter::ExecuteSortFilter(models, *filter, *sort);
    // displayModels must be filled before this call, since OnUpdateCell reads it for the cells.
    // With 120 entries of which the filter leaves 22 cards and 8 fragments, the scroll gets 30 and
    // 120, and the possession count is 22.
    SetupScroll(Count(displayModels), Count(models), "TownMemoriaListLayer-None");
    SetPossession(Count(displayModels, [](const auto& cell) { return !cell->IsFragment(); }));
    SetFilterState(filter->UseFilter());
    SetSortName(MemoriaSortFilter::GetSortLabel(static_cast<MemoriaSortFilter::SortType>(sort->SortType())));
    SetSortAscendingOrder(sort->IsAscending());
}

void CenterMemoriaList::OnUpdateCell(Handle<MemoriaListCell> cell)
{
    if (cell && cell->Index() >= 0 && cell->Index() < Count(displayModels))
        cell->Setup(*displayModels[cell->Index()]);
}

void CenterMemoriaList::OnClickFilter()
{
    const auto arguments = New<TownMemoriaFilterDialogProperties>();
    // The dialog gets the unfiltered entries, so the present filter does not narrow what it works
    // on.
    arguments->SetMemoriaData(models);
    ViewDirector::Current().Push(ViewNames::TownMemoriaFilterDialog, arguments);
}

void CenterMemoriaList::OnClickSort()
{
    ViewDirector::Current().Push(ViewNames::TownMemoriaSortDialog);
}

void CenterMemoriaList::OnClickOrder()
{
    const auto sort = MemoriaSortFilter::StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    // Saved before the update, because UpdateSortFilter reads the stored sort again. The entries
    // themselves are not rebuilt.
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    UpdateSortFilter();
}

void CenterMemoriaList::OnClickCell(int cellIndex)
{
    // A message from before the last refresh may name a cell that is gone.
    if (cellIndex < 0 || cellIndex >= Count(displayModels))
        return;
    const MemoriaCellData& cell = *displayModels[cellIndex];
    // A fragment without a badge falls through to the detail dialog.
    if (cell.IsFragment() && cell.IsBadge) {
        MakeMemoria(cell.Fragment->id);
        return;
    }

    const auto arguments = New<TownMemoriaDetailDialogProperties>();
    arguments->SetSlotType(cell.MemoriaData()->MemoriaSlotType);
    arguments->SetLimitedType(cell.LimitedType);
    // Just one of the two ids is set, FragmentId for a fragment and MemoriaId for a card.
    if (cell.IsFragment()) {
        arguments->SetIsFragment(true);
        arguments->SetFragmentId(cell.Fragment->id);
    } else {
        arguments->SetIsMemoriaList(true);
        arguments->SetMemoriaId(cell.Memoria->id);
    }
    ViewDirector::Current().Push(ViewNames::TownMemoriaDetailDialog, arguments);
}

void CenterMemoriaList::MakeMemoria(int fragmentId)
{
    MemoriaMakeRequest request;
    request.memoria_fragment_id = fragmentId;
    QueueRequest(request, this, [this](const Ref<MemoriaMakeResponse>& response) {
        EnqueueResults(*response);
        TownBroker::PublishIfInTown(MakedMemoriaMessage{});
    });
}

void CenterMemoriaList::EnqueueResults(const MemoriaMakeResponse& response) const
{
    const auto queue = ComponentLocator::Create<ViewLayerQueue>();
    const auto made = New<GetMemoriaProperties>();
    made->SetGetMemoriaType(GetMemoriaType::Center);
    made->SetMemoriaId(response.memoria->id);
    queue->Enqueue(ViewNames::CommonGetMemoria, made);

    // The new card has its own view in the queue, so it is left out of the received items.
    const auto updated = Where(response.updated_items,
                               [](const Ref<ItemUpdatedItem>& item) { return item->ItemType() != ItemType::memoria; });
    // Spent fragments are no gain, and a list of nothing received is no dialog.
    const auto received = ToCommonItemListContents(updated).empty()
                              ? Ref<View>()
                              : ItemDialogUtility::CreateReceivedView(updated, receivedDialogTitleLocalizationKey,
                                                                      receivedDialogBodyLocalizationKey);
    // With nothing received and nothing converted, the new card is all there is to show, and the
    // queue is started here. The received view may still be null further down, when only converted
    // items came.
    if (!received && response.converted_items.empty()) {
        queue->Dequeue();
        return;
    }
    ItemDialogUtility::StartGetFlow(received, updated, response.converted_items, convertDialogTitleLocalizationKey,
                                    convertDialogBodyLocalizationKey);
}

REGISTER_COMPONENT(MemoriaListCell);
REGISTER_COMPONENT(CenterMemoriaList);

} // namespace Orvel::Memoria
