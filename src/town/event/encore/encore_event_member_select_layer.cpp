/*
 * Lets the player fill the deck for the next floor from the run's units and send it to battle. One
 * list of models is built from the encore event, and both the sorted, filtered list on screen and
 * the deck draw on it. Taps, drags and auto edit change the slots in memory and redraw them. The
 * deck is saved on clear, on close and just before the battle request. The response first updates
 * the run's battled units, then replaces this view with the battle or, with battles off, the
 * result.
 */
#include "base/containers/collections.h"
#include "common/arguments/battle_properties.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "common/widgets/buttons/small_buttons.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/back_button_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/encore.h"
#include "network/entities/events/game_event_entity.h"
#include "network/models/encore_event_model.h"
#include "town/event/encore/encore_event_deck.h"
#include "town/event/encore/encore_event_error_handler.h"
#include "town/event/encore/encore_event_member_sort_filter.h"
#include "town/event/encore/encore_event_member_widgets.h"
#include "town/event/encore/encore_event_model_extensions.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/encore/encore_event_tips_manager.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/party/party_sort_filter_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using SortType = EncoreEventMemberSortFilterManager::SortType;

/// The deck for the next floor of an encore run: twelve slots over the run's units, each with the HP and SP it has
/// left. A slot is chosen, then a member tapped into it; slots swap by dragging; auto edit takes the strongest.
class TownGameEventEncoreEventMemberSelectLayer final : public ViewLayerOf<EncoreEventMemberSelectProperties> {
public:
    // Part of the key for the sort and filter settings. Changing it makes this screen look under
    // another key, away from choices saved before.
    static constexpr std::string_view SortFilterKeyVersion = "v2.3.0";

private:
    // The sort and filter dialogs must be given this same name, or they would edit settings this
    // screen does not read.
    static std::string SortFilterViewName()
    {
        return std::string(ViewNames::TownGameEventEncoreEventMemberSelect) + std::string(SortFilterKeyVersion);
    }

    // May be null; the code that builds the list and the reward and rival buttons check for it.
    Ref<EncoreEventModel> Encore() const { return EntityRepository::Get<GameEventEntity>()->EncoreEvent; }
    // Needs editableDeck, which SetupEditableDeck makes during InitializeOnce and replaces after a
    // clear.
    const Ref<EncoreEventDeck>& Deck() const { return editableDeck->Deck(); }

    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
        // The back button takes the same path as the close button, so the deck is saved either
        // way. The check on the top view keeps a press meant for a dialog above from closing this
        // list.
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && Director().TopView() == GetView())
                OnClickClose();
        });
        for (const Handle<EncoreEventMemberSelectThumbnail>& thumbnail : unitThumbnails) {
            thumbnail->OnTapped().Subscribe(this, [this, thumbnail] { OnThumbnailMessage(*thumbnail); });
            // Holding an empty slot does nothing, as there is no unit whose details could open.
            thumbnail->OnHeld().Subscribe(this, [this, thumbnail] {
                if (const Ref<EncoreEventDeckUnit>& slot = thumbnail->Model(); slot && slot->Model())
                    OnHeld(*slot->Model()->Unit());
            });
        }
        // The index counts within displayModels, the filtered and sorted list, not within
        // defaultModels.
        batchScroll->OnCellTapped().Subscribe(this, [this](int index) { OnCellMessage(At(displayModels, index)); });
        batchScroll->OnCellAction(EncoreEventMemberSelectCell::HoldAction).Subscribe(this, [this](int index) {
            OnHeld(*At(displayModels, index)->Unit());
        });
        clearButton->OnClickUp().Subscribe(this, [this] { OnClickClear(); });
        autoEditButton->OnClickUp().Subscribe(this, [this] { OnClickAutoEdit(); });
        battleButton->OnClickUp().Subscribe(this, [this] { OnClickBattle(); });
        tipsButton->OnClickUp().Subscribe(this, [this] { OpenTips(true); });
        rewardButton->OnClickUp().Subscribe(this, [this] { OnClickReward(); });
        rivalButton->OnClickUp().Subscribe(this, [this] { OnClickRival(); });
        sortButton->SortButton()->OnClickUp().Subscribe(this, [this] { OnClickSort(); });
        sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrder(); });
        filterButton->OnClickUp().Subscribe(this, [this] { OnClickFilter(); });
        deckButton->OnClickUp().Subscribe(this, [this] { OnClickDeck(); });
        dragButtonGroup->OnChangesEvent().Subscribe(
            this, [this](const CommonDragButtonGroup::Changes& changes) { OnDragChanged(changes); });

        batchScroll->Initialize();
        ShowSortAndFilter();
        possessionText->Format(0, 0);
        // Thumbnails are numbered from 1, and OnDragChanged takes 1 off again to reach the slot.
        for (size_t i = 0; i < unitThumbnails.size(); ++i)
            unitThumbnails[i]->InitializeOnce(static_cast<int>(i) + 1);
        SetupForBatch();
        OpenTips(false);
    }

    // The saved sort, with total power as the default type. It is fetched anew on each call, so a
    // change has to be saved before the list is rebuilt.
    Ref<SortData> Sort() const
    {
        return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(SortFilterViewName(), false,
                                                                           ToInt(SortType::TotalPower));
    }
    Ref<FilterData> Filter() const
    {
        return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(SortFilterViewName());
    }

    void ShowSortAndFilter()
    {
        const Ref<SortData> sort = Sort();
        filterButton->SetIsOn(Filter()->UseFilter());
        sortButton->SetIsAscendingOrder(sort->IsAscending());
        // Kept in a field because the cells are given it when they are set up.
        sortType = static_cast<SortType>(sort->SortType());
        sortButton->SetText(EncoreEventMemberSortFilterManager::GetSortLabel(sortType));
    }

    // Rebuilds the models and the deck as well as the list, which drops unsaved edits. After a
    // change of sort or filter, RebindList alone is enough and leaves the deck as it is.
    void SetupForBatch()
    {
        SetupEditableDeck();
        RebindList();
    }

    // The list is recomputed before binding, so the count given to the scroll and the sort type
    // given to the cells are both current.
    void RebindList()
    {
        UpdateSortFilter();
        batchScroll->BindCells(static_cast<int>(displayModels.size()),
                               [this](InfiniteGridCell& cell) { OnBatchCellUpdated(cell); });
        batchScroll->Refresh();
    }

    void SetupEditableDeck()
    {
        defaultModels.clear();
        const Ref<EncoreEventModel> encore = Encore();
        // Without an encore event or its units the list stays empty, and the deck is built over no
        // members.
        if (encore && encore->Units)
            for (const Ref<GameEventEncoreEventUnit>& unit : *encore->Units)
                defaultModels.push_back(New<EncoreEventMemberSelectCellModel>(unit));
        editableDeck = New<EncoreEventEditableDeck>(GetProperties()->EncoreEventId(), defaultModels);
        // The text shows the living out of all: with 20 units of whom 3 are dead, it is given 17
        // and 20.
        const auto living = std::ranges::count_if(defaultModels, [](const auto& model) { return !model->IsDead(); });
        editableUnitNumberText->Format(static_cast<int>(living), static_cast<int>(defaultModels.size()));
        // The slot is chosen before UpdateDeck so that the thumbnails are set up with the
        // selection already in place.
        UpdateSelectedSlotAtEmpty();
        UpdateDeck();
    }

    void UpdateSortFilter()
    {
        displayModels = EncoreEventMemberSortFilterManager::ExecuteSortFilter(defaultModels, *Filter(), *Sort());
        // The alert follows the filtered list, so it also shows when the filter leaves nobody
        // although the run has units.
        emptyAlertObject->SetActive(displayModels.empty());
        ShowSortAndFilter();
        possessionText->Format(static_cast<int>(displayModels.size()), static_cast<int>(defaultModels.size()));
    }

    void OnBatchCellUpdated(InfiniteGridCell& cell)
    {
        // Skips a cell whose index lies past the end of the current list.
        if (cell.Index() < static_cast<int>(displayModels.size()))
            if (const auto member = cell.GetComponent<EncoreEventMemberSelectCell>())
                member->Setup(displayModels[static_cast<size_t>(cell.Index())], sortType);
    }

    // Chooses the first empty slot, or the first slot when the deck is full. With slots 1 and 2
    // filled and 3 empty, slot 3 is chosen.
    void UpdateSelectedSlotAtEmpty()
    {
        const auto& slots = Deck()->DeckUnits();
        const Ref<EncoreEventDeckUnit> empty = FirstOrDefault(slots, &EncoreEventDeckUnit::IsEmpty);
        SetSelectedSlot(empty ? empty : slots.front());
    }

    void SetSelectedSlot(const Ref<EncoreEventDeckUnit>& slot)
    {
        // The old slot gives up its mark before the new one takes it, so one slot at a time is
        // selected. In this order, choosing the same slot again leaves it marked.
        if (selectedSlot)
            selectedSlot->IsSelected = false;
        selectedSlot = slot;
        selectedSlot->IsSelected = true;
    }

    // Called after each change to the slots, since the thumbnails, the total power and the battle
    // button are all set from here.
    void UpdateDeck()
    {
        const auto& slots = Deck()->DeckUnits();
        // Stops at the shorter of the two lists, so a layout with fewer or more thumbnails than
        // slots stays within both.
        for (size_t i = 0; i < unitThumbnails.size() && i < slots.size(); ++i)
            unitThumbnails[i]->Setup(slots[i]);
        totalDeckPowerText->Set(Deck()->TotalDeckPower());
        // One filled slot is enough to enable battle; a full deck is not required.
        battleButton->SetInteractable(!Deck()->IsAllEmpty());
    }

    void OnRefreshDeck(bool isUpdateSelected)
    {
        // Passing true moves the choice to the first empty slot, as after auto edit. Passing false
        // leaves it where the player put it.
        if (isUpdateSelected)
            UpdateSelectedSlotAtEmpty();
        UpdateDeck();
        batchScroll->Refresh(true);
    }

    // The first tap on a slot chooses it, and a second tap takes its member out. A tap on a chosen
    // slot that is already empty changes nothing.
    void OnThumbnailMessage(const EncoreEventMemberSelectThumbnail& thumbnail)
    {
        const Ref<EncoreEventDeckUnit>& slot = thumbnail.Model();
        if (!slot)
            return;
        if (!slot->IsSelected) {
            SetSelectedSlot(slot);
        } else if (!slot->IsEmpty()) {
            slot->SetModel(nullptr, true);
            batchScroll->Refresh();
        }
        UpdateDeck();
    }

    // Dead members stay in the list but cannot be put in a slot.
    void OnCellMessage(const Ref<EncoreEventMemberSelectCellModel>& model)
    {
        if (!model || model->IsDead() || !selectedSlot)
            return;
        SetUnit(selectedSlot, model);
        // The choice stays on the same slot, so tapping another member next replaces this one
        // rather than filling the following slot.
        OnRefreshDeck(false);
    }

    /// A member who stands in another slot trades places with whatever the chosen slot held.
    void SetUnit(const Ref<EncoreEventDeckUnit>& selected, const Ref<EncoreEventMemberSelectCellModel>& model)
    {
        const Ref<EncoreEventDeckUnit> holder = Deck()->GetDeckUnitByUuidOrDefault(model->Unit()->uuid);
        // The member already stands in the chosen slot, so there is nothing to move.
        if (holder == selected)
            return;
        if (holder) {
            // With A in the chosen slot 1 and B in slot 3, tapping B first puts A in slot 3, then
            // empties slot 1, and the last line puts B there. The holder must be written first,
            // while the chosen slot still has its old member. If the chosen slot was empty, slot 3
            // ends up empty.
            holder->SetModel(selected->Model(), true);
            selected->SetModel(nullptr, false);
        }
        selected->SetModel(model, true);
    }

    void OnDragChanged(const CommonDragButtonGroup::Changes& changes)
    {
        if (changes.empty())
            return;
        const auto& slots = Deck()->DeckUnits();
        // Just the first change is applied, as one swap of two slots.
        const auto [from, to] = changes.front();
        // Positions count from 1. A change from 2 to 5 swaps slots[1] and slots[4]; a position of
        // 0 or beyond the last slot is ignored.
        if (from < 1 || to < 1 || from > static_cast<int>(slots.size()) || to > static_cast<int>(slots.size()))
            return;
        const Ref<EncoreEventDeckUnit>& a = slots[static_cast<size_t>(from - 1)];
        const Ref<EncoreEventDeckUnit>& b = slots[static_cast<size_t>(to - 1)];
        // Keeps the first slot's member, which the next line overwrites. The members move but the
        // selection does not: it belongs to the slot.
        const Ref<EncoreEventMemberSelectCellModel> moving = a->Model();
        a->SetModel(b->Model(), false);
        b->SetModel(moving, false);
        UpdateDeck();
        batchScroll->Refresh();
    }

    // Main and sub units have different detail views. Both are flagged as belonging to an encore
    // player.
    void OnHeld(const GameEventEncoreEventUnit& unit)
    {
        if (unit.is_main_unit) {
            const auto detail = New<TownMemberCenterUnitDetailProperties>();
            detail->SetUnitId(unit.unit_id);
            detail->SetUnitType(unit.UnitType());
            detail->IsEncoreEventPlayer = true;
            Director().Push(ViewNames::TownMemberCenterUnitDetail, detail);
            return;
        }
        const auto detail = New<TownMemberSubUnitDetailProperties>();
        detail->SetSubUnitAvatarId(unit.avatar_id);
        detail->SetIsUnlock(true);
        detail->SetShowTabTypes({TownMemberSubUnitDetailProperties::TabType::Skill});
        detail->IsEncoreEventPlayer = true;
        // The breakthrough count comes from the run's unit, so the details match the member as
        // listed here.
        detail->EncoreEventPlayerBreakthroughCount = unit.breakthrough;
        Director().Push(ViewNames::TownMemberSubUnitDetail, detail);
    }

    void OnClickClear()
    {
        editableDeck->Clear();
        // Saved before SetupForBatch, which replaces editableDeck with a new object.
        editableDeck->Save();
        SetupForBatch();
    }

    void OnClickAutoEdit()
    {
        // Starts from an empty deck, so members placed by hand are not kept. Nothing is saved
        // here; that waits for battle or close.
        editableDeck->Clear();
        // A sort of its own, by total power from the highest, which is not stored, so the player's
        // chosen order stays untouched.
        SortData strongest(SortFilterViewName(), false, ToInt(SortType::TotalPower));
        strongest.SetIsAscending(false);
        const auto sorted = EncoreEventMemberSortFilterManager::ExecuteSort(defaultModels, strongest);
        // Picks from the whole run rather than the filtered list, so a filter on screen does not
        // narrow the choice. The dead are left out.
        Deck()->SetupForAuto(Where(sorted, [](const auto& model) { return !model->IsDead(); }));
        OnRefreshDeck(true);
    }

    // True tells the caller to stop. Without an encore event it returns false, which is why the
    // reward and rival buttons check Encore() as well.
    bool IsRaidClosed()
    {
        const Ref<EncoreEventModel> encore = Encore();
        if (!encore || !encore->GameEvent)
            return false;
        return GameEventErrorHandlerBase::RaiseIfNotOpenOrNotActive(this, *encore->GameEvent);
    }

    void OnClickBattle()
    {
        if (IsRaidClosed())
            return;
        // Gaps in the deck are closed first, and the press ends there with a toast. The player
        // sees the new arrangement and has to press battle again to send it.
        if (Deck()->NeedsLeftAdjust()) {
            Deck()->LeftAdjust();
            OnRefreshDeck(true);
            ShowLocalizedToast(this, "TownGameEventEncoreEventMemberSelectLayer-LeftAdjustToast");
            return;
        }
        const std::vector<int> uuids = Select(Deck()->JoinDeckUnits(), [](const auto& slot) { return slot->Uuid(); });
        if (uuids.empty())
            return;
        // Saved before the request goes out, so the deck is kept even if the request fails.
        editableDeck->Save();
        // OnResponseBattle reads the deck from this field, so it still has the one that was sent
        // if editableDeck has been replaced meanwhile.
        deck = Deck();
        GameEventEncoreEventBattleRequest request;
        request.encore_event_id = GetProperties()->EncoreEventId();
        request.quest_id = GetProperties()->EncoreEventMapQuest->Quest->Id;
        request.unit_uuids = uuids;
        QueueRequest(
            std::move(request), this,
            [this](const Ref<GameEventEncoreEventBattleResponse>& response) { OnResponseBattle(response); },
            [this](const Row<ErrorData>& error) { OnError(error); });
    }

    void OnResponseBattle(const Ref<GameEventEncoreEventBattleResponse>& response)
    {
        const Ref<EncoreEventModel> encore = Encore();
        std::vector<Ref<IEncoreEventDeckUnit>> battled;
        for (const Ref<EncoreEventDeckUnit>& slot : deck->JoinDeckUnits())
            battled.push_back(slot);
        // Done before the branch, so the run's battled units are updated whether the battle is
        // played or skipped.
        encore->UpdateBattledDeckUnits(battled);
        // With battles switched off on the map, the result comes at once, and the map takes it as after a battle: what
        // takes this list's place answers the map for it.
        if (!GameEventBattlePlaySettings::IsOn()) {
            const auto result = New<EncoreEventLiveResultProperties>();
            result->EncoreEvent = encore;
            Director().ReplaceAnswering(ViewNames::TownGameEventEncoreEventLiveResult, result);
            return;
        }
        const auto battle = New<BattleProperties>();
        battle->SetBattleResult(response);
        const Ref<EncoreEventMapQuestModel> fighting =
            encore->MapModel ? encore->MapModel->ChallengeableQuest : nullptr;
        // Takes the name of the floor the map model marks as challengeable, or that of the floor
        // this view was opened with when there is none.
        battle->SetRightPlayerName(fighting ? fighting->Quest->Name
                                            : GetProperties()->EncoreEventMapQuest->Quest->Name);
        Director().ReplaceAnswering(ViewNames::Battle, battle);
    }

    void OnError(const Row<ErrorData>& error) { New<EncoreEventErrorHandler>()->Handle(this, error); }

    void OpenTips(bool isFromTipsButton)
    {
        // The tips manager is optional: without one, both the opening call and the tips button do
        // nothing.
        if (const auto tips = ComponentLocator::GetOrNull<EncoreEventTipsManager>())
            tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::member_select, isFromTipsButton);
    }

    void OnClickReward()
    {
        if (!IsRaidClosed() && Encore())
            EncoreEventModelExtensions::ShowRewardDialog(*Encore());
    }

    void OnClickRival()
    {
        if (IsRaidClosed() || !Encore())
            return;
        // Failures here go through the same handler as those of the battle request.
        EncoreEventModelExtensions::RequestAndPushRivalInformation(
            this, *Encore(), GetProperties()->EncoreEventMapQuest,
            [this](const Row<ErrorData>& error) { OnError(error); });
    }

    void OnClickSort()
    {
        const auto sort = New<EncoreEventMemberSortDialogProperties>();
        sort->SetFilterViewName(SortFilterViewName());
        Director()
            .Push(ViewNames::TownGameEventEncoreEventMemberSort, sort)
            .OnResult(this, [this](const ListDialogAnswer& answer) {
                // Rebinds the list without rebuilding the deck, so slots edited but not yet saved
                // survive the dialog.
                if (answer.IsChanged())
                    RebindList();
            });
    }

    void OnClickOrder()
    {
        const auto manager = ComponentLocator::Get<SortFilterDataManager>();
        const Ref<SortData> sort = Sort();
        sort->SetIsAscending(!sort->IsAscending());
        // Saved before RebindList, which reads the order back through Sort().
        manager->SaveSortData(sort);
        RebindList();
    }

    void OnClickFilter()
    {
        const auto filter = New<TownMemberPartyFilterDialogProperties>();
        // The dialog is given the run's whole list, not the part that passes the current filter.
        filter->SetModel(ToListOf<Ref<IPlayerPartySelectBatchThumbnail>>(defaultModels));
        filter->SetFilterViewName(SortFilterViewName());
        Director()
            .Push(ViewNames::TownMemberPartyFilterDialog, filter)
            .OnResult(this, [this](const ListDialogAnswer& answer) {
                if (answer.IsChanged())
                    RebindList();
            });
    }

    void OnClickDeck()
    {
        const auto deckEdit = New<AllUnitDeckEditProperties>();
        deckEdit->SetAllUnitDeckType(AllUnitDeckType::encore_event);
        deckEdit->SetRaidId(GetProperties()->EncoreEventId());
        // Opens the encore deck for viewing only; changes to the floor's slots are made in this
        // layer.
        deckEdit->SetIsEditableDeck(false);
        deckEdit->SetCommentLocalizationKey("CommonAllUnitDeckEditLayer-EncoreEventPlaying");
        Director().Push(ViewNames::CommonAllUnitDeckEdit, deckEdit);
    }

    void OnClickClose()
    {
        // Keeps edits made by tap, drag or auto edit, which until now were only in memory.
        editableDeck->Save();
        PopView();
    }

    Handle<UILocalizationText> totalDeckPowerText;
    Handle<UILocalizationText> editableUnitNumberText;
    // Their order in the layout matters: the first thumbnail shows the first slot, and so on.
    std::vector<Handle<EncoreEventMemberSelectThumbnail>> unitThumbnails;
    Handle<CommonPushButton> closeButton;
    Handle<InfiniteGridScroll> batchScroll;
    Handle<EngineObject> emptyAlertObject;
    Handle<CommonPushButton> tipsButton;
    Handle<CommonPushButton> rewardButton;
    Handle<CommonPushButton> rivalButton;
    Handle<CommonPushButton> clearButton;
    Handle<CommonPushButton> autoEditButton;
    Handle<CommonPushButton> battleButton;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    Handle<CommonPushButton> deckButton;
    Handle<UILocalizationText> possessionText;
    Handle<CommonDragButtonGroup> dragButtonGroup;
    FIELDS(totalDeckPowerText, editableUnitNumberText, unitThumbnails, closeButton, batchScroll, emptyAlertObject,
           tipsButton, rewardButton, rivalButton, clearButton, autoEditButton, battleButton, sortButton, filterButton,
           deckButton, possessionText, dragButtonGroup)

    EncoreEventMemberModels defaultModels;
    // What the scroll shows. Cell indexes point into it, so replacing it calls for binding the
    // cells again, as RebindList does.
    EncoreEventMemberModels displayModels;
    // The slot that the next tapped member goes into. It must belong to the current deck, so
    // SetupEditableDeck chooses anew after making one.
    Ref<EncoreEventDeckUnit> selectedSlot;
    SortType sortType = SortType::TotalPower;
    // The deck last sent to battle, while editableDeck holds the one being edited.
    Ref<EncoreEventDeck> deck;
    Ref<EncoreEventEditableDeck> editableDeck;
};

REGISTER_COMPONENT(TownGameEventEncoreEventMemberSelectLayer);

} // namespace
} // namespace Orvel
