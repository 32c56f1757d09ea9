/*
 * Runs the batch mode of the party screen, where taps on slots and on a grid of members fill the
 * deck in one go. SetupForBatch builds `defaultModels` from the deck's members and the waiting
 * team, and UpdateSortFilter derives from it the `displayModels` that the grid shows. A change of
 * member goes through SetSubUnit, which edits `editableDeck` and relinks the models to the deck's
 * records so that grid and slots agree. OnClickConfigure saves and sends the result; cancelling
 * and closing go back to the saved deck, after a question if there is something to lose.
 */
#include "town/party/party_select_layer.h"

#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/deck_records.h"
#include "network/entity_repository.h"
#include "network/models/deck/team.h"
#include "network/models/deck/team_unit.h"
#include "town/party/party_sort_filter_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel::PartySelect {

// For a single call, as a second would subscribe each handler again.
void TownMemberPartySelectLayer::InitializeOnceForBatch()
{
    clearButton->OnClickUp().Subscribe(this, [this] { OnClickClear(); });
    cancelButton->OnClickUp().Subscribe(this, [this] { OnClickCancel(); });
    configureButton->OnClickUp().Subscribe(this, [this] { OnClickConfigure(); });
    sortButton->SortButton()->OnClickUp().Subscribe(
        this, [this] { RefillOnceChanged(Director().Push(ViewNames::TownMemberPartySortDialog, New<Properties>())); });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrder(); });
    filterButton->OnClickUp().Subscribe(this, [this] { OnClickFilter(); });
    batchScroll->Initialize();
    batchScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // A sort or filter replaces `displayModels`, so the index is checked against the list as
        // it is at the tap.
        if (index >= 0 && index < Count(displayModels))
            OnItemSlot(displayModels[index]);
    });
    const Ref<SortData> sort = StoredSort();
    filterButton->SetIsOn(StoredFilter()->UseFilter());
    sortButton->SetIsAscendingOrder(sort->IsAscending());
    sortType = sort->SortType();
    sortButton->SetText(PartySortFilterManager::GetSortLabel(static_cast<PartySortFilterManager::SortType>(sortType)));
    possessionText->Format(0, 0);
}

void TownMemberPartySelectLayer::SetupForBatch(bool isClear)
{
    UpdateSelectedSlot(isClear);
    defaultModels.clear();
    const int shown = ShownDeckNumber();
    // Members in slots carry their slot's record; those of the waiting team below get null, which
    // marks them as outside the deck.
    for (const Ref<DeckSlot>& slot : editableDeck->SubUnitSlots())
        if (!slot->IsEmpty())
            defaultModels.push_back(
                New<PartySelectBatchThumbnailModel>(shown, slot->PlayerUnit(), true, slot->DeckUnit(), false, 0));
    if (const Ref<Team> waiting = editableDeck->Deck()->GetTeam(TeamType::Waiting))
        for (const Ref<TeamUnit>& unit : waiting->TeamUnits())
            if (const Ref<IPlayerUnit> member = unit->PlayerUnit())
                defaultModels.push_back(New<PartySelectBatchThumbnailModel>(shown, member, true, nullptr, false, 0));
    RefillBatchGrid(true);
}

void TownMemberPartySelectLayer::UpdateSelectedSlot(bool isClear)
{
    const auto& slots = editableDeck->SubUnitSlots();
    Ref<DeckSlot> next;
    // Looks for the first empty, unlocked slot after the selected one. With 1 taken, 2 and 3 empty
    // and none selected, it is 2.
    if (!isClear)
        for (const Ref<DeckSlot>& slot : slots)
            if (slot->IsNextSelectedSlot(selectedSlot)) {
                next = slot;
                break;
            }
    // Falls back to the first unlocked slot, taken or not; if all are locked, the selection stays
    // as it was.
    if (!next)
        for (const Ref<DeckSlot>& slot : slots)
            if (!slot->IsLocked()) {
                next = slot;
                break;
            }
    if (next)
        SetSlot(next);
    UpdateDeckSubUnit();
}

void TownMemberPartySelectLayer::SetSlot(const Ref<DeckSlot>& slot)
{
    // Unselected first, so that choosing the same slot again leaves it selected.
    if (selectedSlot)
        selectedSlot->SetSelected(false);
    selectedSlot = slot;
    if (selectedSlot)
        selectedSlot->SetSelected(true);
}

void TownMemberPartySelectLayer::UpdateDeckSubUnit()
{
    ShowDeckSlots();
    totalDeckPowerText->Set(editableDeck->TotalDeckPower());
}

void TownMemberPartySelectLayer::UpdateSortFilter()
{
    const Ref<SortData> sort = StoredSort();
    const Ref<FilterData> filter = StoredFilter();
    // Filters from the full list, so loosening a filter brings members back; with 12 of 30
    // passing, the counter gets 12 and 30.
    displayModels = PartySortFilterManager::ExecuteSortFilter(defaultModels, *filter, *sort);
    emptyAlertObject->SetActive(displayModels.empty());
    filterButton->SetIsOn(filter->UseFilter());
    sortButton->SetIsAscendingOrder(sort->IsAscending());
    sortType = sort->SortType();
    sortButton->SetText(PartySortFilterManager::GetSortLabel(static_cast<PartySortFilterManager::SortType>(sortType)));
    possessionText->Format(static_cast<int>(displayModels.size()), static_cast<int>(defaultModels.size()));
}

void TownMemberPartySelectLayer::RefillBatchGrid(bool isCountChanged)
{
    // With false the order and the filter are left alone, so the cells keep their places after a
    // member is placed.
    if (isCountChanged)
        UpdateSortFilter();
    batchScroll->Bind<PartySelectBatchThumbnail>(
        displayModels, [this](PartySelectBatchThumbnail& cell, const Ref<PartySelectBatchThumbnailModel>& model) {
            cell.Setup(model, sortType);
        });
}

void TownMemberPartySelectLayer::OnItemSlot(const Ref<PartySelectBatchThumbnailModel>& model)
{
    if (CurrentMode() != Mode::Batch || !selectedSlot || !model || !model->Avatar())
        return;
    // Read before the edit, which fills the slot. The selection moves on only from a slot that was
    // empty; replacing a member leaves it where it is.
    const bool wasEmpty = selectedSlot->IsEmpty();
    SetSubUnit(selectedSlot, model->Avatar()->GetUnitId());
    if (wasEmpty) {
        const auto& slots = editableDeck->SubUnitSlots();
        const auto empty = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->IsEmpty(); });
        // The search starts from the front, not from the tapped slot: with 1 and 3 empty, filling
        // 3 selects 1. A full deck selects the first slot.
        SetSlot(empty != slots.end() ? *empty : slots.front());
    }
    UpdateDeckSubUnit();
    RefillBatchGrid(false);
}

void TownMemberPartySelectLayer::OnSlotItemForBatch(const Ref<DeckSlot>& slot)
{
    if (!slot || slot->IsLocked())
        return;
    // The first tap on a slot selects it, a second one removes its member.
    if (slot != selectedSlot) {
        SetSlot(slot);
    } else if (!slot->IsEmpty()) {
        const Ref<IDeckUnit> deckUnit = slot->DeckUnit();
        // Found by the record itself, before SetSubUnit below cuts the link.
        const auto linked = std::find_if(defaultModels.begin(), defaultModels.end(),
                                         [&](const auto& model) { return model->DeckUnit() == deckUnit; });
        SetSubUnit(slot, UnitConstants::EmptyUnitId);
        if (linked != defaultModels.end())
            (*linked)->SetDeckUnit(nullptr, false);
        RefillBatchGrid(true);
    }
    UpdateDeckSubUnit();
}

void TownMemberPartySelectLayer::SetSubUnit(const Ref<DeckSlot>& slot, int unitId)
{
    const int position = slot->DeckUnit()->Position();
    // Matches models linked to this position, other than the member being placed, so putting her
    // where she already stands displaces nobody.
    const auto atPosition = [&](const Ref<PartySelectBatchThumbnailModel>& model) {
        return model->DeckUnit() && model->DeckUnit()->Position() == position && model->UnitId() != unitId;
    };
    const auto displaced = std::find_if(defaultModels.begin(), defaultModels.end(), atPosition);
    const Ref<PartySelectBatchThumbnailModel> displacedModel = displaced != defaultModels.end() ? *displaced : nullptr;
    editableDeck->SetSubUnit(position, unitId, false);
    const auto placed = std::find_if(defaultModels.begin(), defaultModels.end(),
                                     [&](const auto& model) { return model->UnitId() == unitId; });
    if (placed != defaultModels.end()) {
        // The card her model shows goes with her to the new slot. It is set by unit id, so she is
        // put in the deck first.
        if ((*placed)->SubUnitMemoria())
            editableDeck->SetSubUnitMemoria(unitId, (*placed)->SubUnitMemoria()->sub_unit_memoria_id);
        (*placed)->SetDeckUnit(editableDeck->GetDeckUnit(unitId), false);
    }
    // GetDeckUnit gives her record if the edit moved her to another slot, and null if she left the
    // deck, so one call covers both a swap and a replacement.
    if (displacedModel)
        displacedModel->SetDeckUnit(editableDeck->GetDeckUnit(displacedModel->UnitId()), false);
    // Clears any other model still linked to this position though its member is no longer in the
    // deck.
    for (const Ref<PartySelectBatchThumbnailModel>& model : defaultModels)
        if (atPosition(model) && !editableDeck->GetDeckUnit(model->UnitId()))
            model->SetDeckUnit(nullptr, false);
}

void TownMemberPartySelectLayer::OnClickClear()
{
    // The saved deck is untouched, so OnClickCancel can bring the members back.
    editableDeck->Clear();
    for (const Ref<PartySelectBatchThumbnailModel>& model : defaultModels)
        model->SetDeckUnit(nullptr, false);
    UpdateDeckSubUnit();
    RefillBatchGrid(false);
}

void TownMemberPartySelectLayer::ShowBox(std::string_view viewName, std::string_view title, std::string_view message,
                                         const std::string& backKey, const std::string& primaryKey,
                                         std::function<void()> onConfirmed)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(viewName));
    box->SetTitle(LocalizationText::Get(title));
    box->SetMessage(LocalizationText::Get(message));
    box->SetBackButton(LocalizationText::Get(backKey));
    box->SetPrimaryButton(LocalizationText::Get(primaryKey));
    Director()
        .Push(ViewNames::CommonDialog, box)
        .OnResult(this, [this, onConfirmed = std::move(onConfirmed)](const PopCommonDialogProperties& answer) {
            // An answer that comes after batch mode has ended is dropped.
            if (CurrentMode() == Mode::Batch && answer.ClickButtonType() == ViewButtonType::Primary)
                onConfirmed();
        });
}

void TownMemberPartySelectLayer::RefillOnceChanged(const PushedView& sortOrFilter)
{
    sortOrFilter.OnResult(this, [this](const ListDialogAnswer& answer) {
        if (CurrentMode() == Mode::Batch && answer.IsChanged())
            RefillBatchGrid(true);
    });
}

void TownMemberPartySelectLayer::OnClickCancel()
{
    if (!editableDeck->IsSaveRequired()) {
        SetMode(Mode::Top);
        return;
    }
    ShowBox(CancelViewName, "TownMemberPartySelectLayer.Batch-Embedded-01",
            "TownMemberPartySelectLayer.Batch-Embedded-02", cancelBackLocalization, cancelPrimaryLocalization, [this] {
                // Undone before SetMode, as leaving batch mode saves whatever the deck holds.
                editableDeck->Cancel();
                SetMode(Mode::Top);
            });
}

void TownMemberPartySelectLayer::OnClickConfigure()
{
    // Asked before Save, which aligns the deck and would hide that there was anything to tell.
    if (!editableDeck->IsAligned())
        ShowToast(this, LocalizationText::Get("TownMemberPartySelectLayer.Batch-Embedded-05"));
    editableDeck->Save();
    RequestDeckUpdate([this] { SetMode(Mode::Top); });
}

void TownMemberPartySelectLayer::OnClickOrder()
{
    const Ref<SortData> sort = StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    // Stored before the refill, which reads the order back through StoredSort.
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    RefillBatchGrid(true);
}

void TownMemberPartySelectLayer::OnClickFilter()
{
    const auto arguments = New<TownMemberPartyFilterDialogProperties>();
    // The dialog gets all members, those hidden by the present filter included.
    std::vector<Ref<IPlayerPartySelectBatchThumbnail>> models(defaultModels.begin(), defaultModels.end());
    arguments->SetModel(std::move(models));
    arguments->SetFilterViewName(std::string(ViewNames::TownMemberPartyFilterDialog));
    RefillOnceChanged(Director().Push(ViewNames::TownMemberPartyFilterDialog, arguments));
}

void TownMemberPartySelectLayer::OnClickCloseForBatch()
{
    // Compares with the record last sent rather than the last save, so edits saved but not sent
    // also bring up the question.
    if (!editableDeck || !editableDeck->IsUpdateRequired()) {
        PopView();
        return;
    }
    ShowBox(CloseViewName, "TownMemberPartySelectLayer.Batch-Embedded-03",
            "TownMemberPartySelectLayer.Batch-Embedded-04", closeBackLocalization, closePrimaryLocalization, [this] {
                editableDeck->Cancel();
                PopView();
            });
}

void TownMemberPartySelectLayer::ExitForBatch()
{
    if (selectedSlot)
        selectedSlot->SetSelected(false);
    // Cleared so that the next entry starts its search from no slot.
    selectedSlot = {};
    if (editableDeck)
        editableDeck->Save();
}

} // namespace Orvel::PartySelect
