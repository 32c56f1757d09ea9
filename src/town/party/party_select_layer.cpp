/*
 * Drives the party screen: one of several numbered decks with its members, cards, name and the
 * game modes that use it. Entering fetches the deck list and selects a tab; the tab's event leads
 * to SetDeckNumber, which sends what is pending and then shows the new deck through SetupForTop.
 * Edits gather in `editableDeck` and `modifiedAssignments`, and RequestUpdate sends the
 * assignments first and the deck after them. The mode kept in the properties decides whether slot
 * taps and the close button are handled here or by the batch half of the class. Changes that touch
 * a PvP deck are remembered so that a sync can be offered.
 */
#include "town/party/party_select_layer.h"

#include "base/text/text.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/vip.h"
#include "masterdata/units/character.h"
#include "messages/overlay_messages.h"
#include "network/apis/cards/constants.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/player_records.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/team_unit.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/pvp/pvp_utility.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel::PartySelect {

// Read from the manager at each call, under the sort dialog's view name, so a caller sees what was
// saved last.
Ref<SortData> StoredSort()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(
        std::string(ViewNames::TownMemberPartySortDialog), false, ToInt(PartySortFilterManager::SortType::TotalPower));
}

Ref<FilterData> StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(
        std::string(ViewNames::TownMemberPartyFilterDialog));
}

DeckEntity& Decks()
{
    return *EntityRepository::Get<DeckEntity>();
}

DeckAssignmentEntity& Assignments()
{
    return *EntityRepository::Get<DeckAssignmentEntity>();
}

void TownMemberPartySelectLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] {
        // Outside batch mode, closing goes through RequestUpdate, which sends the changes before
        // it pops the view.
        if (CurrentMode() == Mode::Batch)
            OnClickCloseForBatch();
        else
            RequestUpdate(true, {});
    });
    // A copy, so that adding the centre in front does not shift the indices that ShowDeckSlots
    // uses on `subUnitThumbnails`.
    std::vector<Handle<PartySelectTopThumbnail>> deckSlots = subUnitThumbnails;
    deckSlots.insert(deckSlots.begin(), mainUnitThumbnail);
    for (const Handle<PartySelectTopThumbnail>& deckSlot : deckSlots) {
        deckSlot->OnTapped().Subscribe(this, [this](const Ref<IPartySelectBatchThumbnail>& thumbnail) {
            // The centre's model and the locked frames are not DeckSlots, so the cast gives null
            // and a tap on them does nothing. Holding works without the cast, as the centre has a
            // detail view too.
            const Ref<DeckSlot> slot = thumbnail.As<DeckSlot>();
            if (IsActiveInHierarchy() && slot && !slot->IsLocked())
                OnThumbnailSelected(thumbnail);
        });
        deckSlot->OnHeld().Subscribe(this, [this](const Ref<IPartySelectBatchThumbnail>& thumbnail) {
            if (IsActiveInHierarchy())
                OnThumbnailHeld(thumbnail);
        });
    }
    memoriaThumbnailSet->OnEmptySlotTapped().Subscribe(this, [this](MemoriaSlotType slot) {
        if (IsActiveInHierarchy())
            OnMemoriaSlotSelected(slot);
    });
    memoriaThumbnailSet->OnMemoriaTapped().Subscribe(this, [this](const MemoriaThumbnailTap& card) {
        if (IsActiveInHierarchy())
            OnMemoriaThumbnailSelected(card);
    });
    memoriaThumbnailSet->OnRecommendationTapped().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnMemoriaRecommendationSelected();
    });
    memoriaThumbnailSet->OnSubUnitMemoriaTapped().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnClickPartyEditSubUnitMemoria();
    });
    Broker::Receive<ClosePlayerRankUpEffectMessage>().Subscribe(this, [this] { SetupAssignments(ShownDeckNumber()); });

    buttonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnSelectedButtonUpdated(button); });
    deckNameText->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& text) { OnEndEdit(text); });
    centerSkillButton->OnClickUp().Subscribe(this, [this] { OnClickCenterSkill(); });
    copyButton->OnClickUp().Subscribe(this, [this] { OnClickCopy(); });
    pasteButton->OnClickUp().Subscribe(this, [this] { OnClickPaste(); });
    // Decks are numbered from 1 and tabs from 0: the tab at index 2 is deck 3, a rule the code
    // below follows too.
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i].label->Set(static_cast<int>(i) + 1);
    batctSelectButton->OnClickUp().Subscribe(this, [this] { SetMode(Mode::Batch); });
    topScroll->Initialize();
    topScroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (index >= 0 && index < Count(topModels))
            OnPartySelectTopParticipate(topModels[index].first);
    });
    InitializeOnceForBatch();
}

void TownMemberPartySelectLayer::OnLayerEnter()
{
    // Hidden until the list is there, since what follows reads the decks from the cache.
    innerCanvas->SetActive(false);
    Decks().RequestDeckList(this, [this] {
        innerCanvas->SetActive(true);
        OnLayerEnterForTop();
    });
}

void TownMemberPartySelectLayer::OnLayerEnterForTop()
{
    // The number comes from whoever opened the view; one that names no game mode becomes the
    // stage.
    if (!IsDefined(static_cast<GameMode>(GetProperties()->GameMode())))
        GetProperties()->SetGameMode(ToInt(GameMode::stage));
    const int assigned = GetDeckNumber(Assignments().DeckAssignments(), OpenedGameMode());
    // With deck 3 assigned, index 2 is selected; with 0 the max gives 1 and so the first tab. No
    // deck is set up here: the button group's event does that through OnSelectedButtonUpdated.
    buttonGroup->SelectedIndex(std::max(assigned, 1) - 1);
}

void TownMemberPartySelectLayer::OnLayerResume()
{
    if (ShownDeckNumber() >= 1)
        buttonGroup->SelectedIndex(ShownDeckNumber() - 1);
}

void TownMemberPartySelectLayer::OnLayerAppear()
{
    UpdateTabs();
    OnGuildRaidMemoria();
    // A card or member grown above this screen changes no slot, but it changes what the deck is worth.
    if (editableDeck)
        totalDeckPowerText->Set(editableDeck->TotalDeckPower());
}

void TownMemberPartySelectLayer::UpdateTabs()
{
    const int vipLevel = EntityRepository::Get<PlayerEntity>()->Player->VipLevel();
    const int allowed = TotalBonusValue(VipBonusType::max_deck_number, vipLevel);
    // Another deck cannot be shown while this one's members are being chosen.
    const bool isBatch = CurrentMode() == Mode::Batch;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // With 3 decks allowed, tab 3 can be pressed and tab 4 gets a lock naming the VIP level
        // that opens it. In batch mode all tabs are disabled, but the lock still follows the level
        // alone.
        tabs[i].button->SetInteractable(number <= allowed && !isBatch);
        tabs[i].commonLock->SetActive(number > allowed);
        if (number > allowed)
            tabs[i].commonLock->Setup(RequireVipLevel(VipBonusType::max_deck_number, number));
    }
}

void TownMemberPartySelectLayer::OnSelectedButtonUpdated(const Handle<CommonPushButton>& button)
{
    const auto& buttons = buttonGroup->Buttons();
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    if (found != buttons.end())
        SetDeckNumber(static_cast<int>(found - buttons.begin()) + 1, false);
}

// Undoes what ExitForTop hid, so it serves both for showing another deck and for coming back from
// batch mode.
void TownMemberPartySelectLayer::SetupForTop(int shown)
{
    deckNameObject->SetActive(true);
    deckNameText->GetInputField()->SetInteractable(true);
    UpdateDeck(shown);
    SetupAssignments(shown);
    commentRoot->SetActive(true);
}

void TownMemberPartySelectLayer::UpdateDeck(int shown)
{
    // The same deck keeps its working copy and with it the edits not yet sent; Reload replaces the
    // copy itself when they must give way to the cache.
    if (!editableDeck || editableDeck->Deck()->DeckNumber() != shown) {
        const Ref<Deck> deck = Decks().GetDeck(shown);
        if (!deck)
            return;
        editableDeck = New<EditableDeck>(deck);
    }
    mainUnitThumbnail->Setup(New<PartySelectBatchThumbnailModel>(shown, editableDeck->MainUnit()->MainPlayerUnit(),
                                                                 true, Ref<IDeckUnit>(), false, 0));
    ShowDeckSlots();
    std::vector<Ref<DeckPlayerDeckMemoria>> memorias;
    for (const Ref<IDeckMemoria>& memoria : editableDeck->DeckMemorias())
        if (const Ref<DeckPlayerDeckMemoria> placed = memoria.As<DeckPlayerDeckMemoria>())
            memorias.push_back(placed);
    memoriaThumbnailSet->Setup(std::move(memorias));
    totalDeckPowerText->Set(editableDeck->TotalDeckPower());
}

void TownMemberPartySelectLayer::SetupAssignments(int shown)
{
    // Choices tapped but not yet sent would be lost if the list were copied again from the cache;
    // RequestUpdate clears the flag.
    if (!isAssignPartySelected)
        modifiedAssignments = Assignments().CloneOrCopyDeckAssignmentsTo(modifiedAssignments);
    RefreshAssignments(shown);
}

void TownMemberPartySelectLayer::RefreshAssignments(int shown)
{
    // Stored first, as the cell callback below reads the member whenever a cell is filled.
    deckNumber = shown;
    topModels.clear();
    // Each mode is paired with whether this deck serves it: with stage on deck 1 and gvg on deck
    // 2, showing deck 2 gives false and true, and turns on the gvg comment.
    for (const Ref<DeckAssignmentDeck>& assignment : modifiedAssignments)
        topModels.emplace_back(static_cast<GameMode>(assignment->game_mode), assignment->deck_number == shown);
    topScroll->Bind<PartySelectTopParticipateCell>(
        topModels, [this](PartySelectTopParticipateCell& cell, const std::pair<GameMode, bool>& model) {
            cell.Setup(model.first, model.second, deckNumber);
        });
    const auto selected = [this](auto matches) {
        return std::any_of(topModels.begin(), topModels.end(),
                           [&](const auto& model) { return model.second && matches(model.first); });
    };
    gvgComment->SetActive(selected([](GameMode mode) { return mode == GameMode::gvg; }));
    guildRaidComment->SetActive(selected([](GameMode mode) { return mode == GameMode::guild_raid; }));
    pvpComment->SetActive(selected([](GameMode mode) { return IsPvp(mode); }));
}

void TownMemberPartySelectLayer::OnPartySelectTopParticipate(GameMode gameMode)
{
    // Assigning replaces the mode's former deck, and a second tap changes nothing, so a mode can
    // be moved to another deck but not left without one. It stays local until RequestUpdate.
    const auto found = std::find_if(modifiedAssignments.begin(), modifiedAssignments.end(),
                                    [&](const auto& assignment) { return assignment->game_mode == ToInt(gameMode); });
    if (found == modifiedAssignments.end())
        return;
    // Tested before the number is overwritten, while it still tells whether the tap changes
    // anything. A PvP mode that moves to this deck makes the next RequestUpdate offer a sync.
    if (!isResumeUpdated && IsPvp(gameMode) && (*found)->deck_number != ShownDeckNumber())
        isResumeUpdated = true;
    (*found)->deck_number = ShownDeckNumber();
    RefreshAssignments(ShownDeckNumber());
    isAssignPartySelected = true;
}

void TownMemberPartySelectLayer::OnGuildRaidMemoria()
{
    const std::vector<int> bonusIds = GetProperties()->MemoriaIds();
    if (OpenedGameMode() != GameMode::guild_raid || bonusIds.empty())
        return;
    const Ref<Deck> raidDeck = Decks().GetDeck(GameMode::guild_raid);
    if (!raidDeck)
        return;
    // The badge lights when a slot type has bonus cards and none of them is placed. With bonus
    // card 11 for one type and 12 and 13 for another, a raid deck holding 12 alone lights it for
    // want of 11; types without bonus cards are passed over.
    for (const MemoriaSlotType type : EnumValues<MemoriaSlotType>()) {
        std::vector<int> ids;
        for (const MemoriaData& memoria : Table<MemoriaData>())
            if (memoria.MemoriaSlotType == type &&
                std::find(bonusIds.begin(), bonusIds.end(), memoria.Id) != bonusIds.end())
                ids.push_back(memoria.Id);
        if (ids.empty())
            continue;
        const auto& placed = raidDeck->PlayerDeck()->player_deck_memorias;
        const bool hasBonus = std::any_of(placed.begin(), placed.end(), [&](const Ref<DeckPlayerDeckMemoria>& slot) {
            return slot->slot_type == ToInt(type) && std::find(ids.begin(), ids.end(), slot->memoria_id) != ids.end();
        });
        if (!hasBonus) {
            recommendBadge->SetActive(true);
            return;
        }
    }
    recommendBadge->SetActive(false);
}

void TownMemberPartySelectLayer::OnThumbnailSelected(const Ref<IPartySelectBatchThumbnail>& thumbnail)
{
    if (!editableDeck)
        return;
    // In batch mode a tap selects or empties a slot instead of opening the dialog.
    if (CurrentMode() == Mode::Batch) {
        OnSlotItemForBatch(thumbnail.As<DeckSlot>());
        return;
    }
    // Kept until the dialog answers; its position tells where to put the unit picked.
    selectingSlot = thumbnail.As<DeckSlot>();
    selectingSlot->PushUnitDialog(editableDeck->Deck())
        .OnResult(this, [this](const TownMemberUnitDialogExitProperties& picked) {
            // The dialog's back button leaves with no answer, and so with no unit to put in the slot.
            if (!picked.Has("KeyUnitId") || !selectingSlot || !editableDeck || CurrentMode() == Mode::Batch)
                return;
            editableDeck->SetSubUnit(selectingSlot->DeckUnit()->Position(), picked.UnitId(), true);
            // Save aligns the edits into `requestDeck`, which is what RequestDeckUpdate sends. The
            // screen is set up again in the callback, so it shows the deck as accepted. If nothing
            // changed, the callback runs at once.
            editableDeck->Save();
            RequestDeckUpdate([this] { SetupForTop(ShownDeckNumber()); });
        });
}

/// The deck's slots, then those that her rank has not opened yet, each locked with the rank that opens it. A slot that
/// no rank opens stays empty.
void TownMemberPartySelectLayer::ShowDeckSlots()
{
    const auto& slots = editableDeck->SubUnitSlots();
    for (size_t i = 0; i < subUnitThumbnails.size(); ++i) {
        Ref<IPartySelectBatchThumbnail> shown;
        // For the thumbnail at index 3, if the deck has no such slot, the first row with a
        // MaxPosition of 4 or more gives the rank to show.
        if (i < slots.size()) {
            shown = slots[i];
        } else if (const auto opening = Table<DeckMaxPositionData>().FirstWhere(
                       [&](const DeckMaxPositionData& row) { return row.MaxPosition > static_cast<int>(i); })) {
            shown = New<PartySelectBatchThumbnailModel>(editableDeck->Deck()->DeckNumber(), nullptr, false,
                                                        Ref<IDeckUnit>(), true, opening->FromRank);
        }
        subUnitThumbnails[i]->Setup(shown);
    }
}

void TownMemberPartySelectLayer::OnThumbnailHeld(const Ref<IPartySelectBatchThumbnail>& thumbnail)
{
    const Ref<AvatarThumbnailCellAvatar> avatar = thumbnail ? thumbnail->Avatar() : nullptr;
    if (!avatar)
        return;
    // The centre and the other members have different detail views, the one keyed by unit id and
    // the other by avatar id.
    if (avatar->GetIsMainUnit()) {
        const auto arguments = New<TownMemberCenterUnitDetailProperties>();
        arguments->SetUnitId(avatar->GetUnitId());
        Director().Push(ViewNames::TownMemberCenterUnitDetail, arguments);
        return;
    }
    const auto arguments = New<TownMemberSubUnitDetailProperties>();
    arguments->SetSubUnitAvatarId(avatar->GetAvatarId());
    arguments->SetIsUnlock(true);
    Director().Push(ViewNames::TownMemberSubUnitDetail, arguments);
}

void TownMemberPartySelectLayer::OnMemoriaSlotSelected(MemoriaSlotType slot)
{
    const auto arguments = New<TownMemoriaChangeDialogProperties>();
    arguments->SetIsRequest(true);
    arguments->SetDeck(editableDeck->Deck());
    arguments->SetSlotType(slot);
    arguments->SetMemoriaId(MemoriaConstants::EmptyMemoriaId);
    arguments->SetMemoriaIds(MemoriaIds());
    // The dialog's result is not applied as an edit: if it reports an update, Reload takes the
    // deck from the cache again.
    Director().Push(ViewNames::TownMemoriaChangeDialog, arguments).OnResult(this, ReloadIfMemoriaUpdated());
}

void TownMemberPartySelectLayer::OnMemoriaThumbnailSelected(const MemoriaThumbnailTap& cell)
{
    const auto arguments = New<TownMemoriaDetailDialogProperties>();
    arguments->SetIsRequest(true);
    arguments->SetIsRemovable(true);
    arguments->SetDeck(editableDeck->Deck());
    arguments->SetSlotType(cell.SlotType);
    arguments->SetMemoriaId(cell.MemoriaId);
    arguments->SetMemoriaIds(MemoriaIds());
    arguments->SetLimitedType(MemoriaLimitedBonusUtility::GetLimitedType(cell.MemoriaId));
    Director().Push(ViewNames::TownMemoriaDetailDialog, arguments).OnResult(this, ReloadIfMemoriaUpdated());
}

void TownMemberPartySelectLayer::OnMemoriaRecommendationSelected()
{
    const auto uses = [this](GameMode mode) {
        return std::any_of(topModels.begin(), topModels.end(),
                           [&](const auto& model) { return model.second && model.first == mode; });
    };
    const bool isGuildRaid = uses(GameMode::guild_raid);
    const bool isRaid = uses(GameMode::raid);
    BonusType bonusType = BonusType::Unspecified;
    // With both raids on this deck, guild raid wins while its badge is lit, and the other raid
    // otherwise. One alone gives its own type, and neither leaves it Unspecified.
    if (isGuildRaid && (!isRaid || recommendBadge->IsActiveSelf()))
        bonusType = BonusType::GuildRaid;
    else if (isRaid)
        bonusType = BonusType::GameEvent;
    const auto arguments = New<TownMemoriaRecommendationDialogProperties>();
    arguments->SetDeck(editableDeck->Deck());
    arguments->SetMemoriaIds(MemoriaIds());
    arguments->SetBonusType(bonusType);
    arguments->SetRaidType(GetProperties()->RaidType());
    arguments->SetRaidId(GetProperties()->RaidId());
    Director().Push(ViewNames::TownMemoriaRecommendationDialog, arguments).OnResult(this, ReloadIfMemoriaUpdated());
}

void TownMemberPartySelectLayer::OnClickPartyEditSubUnitMemoria()
{
    const auto arguments = New<SubUnitMemoriaEditProperties>();
    arguments->SetEditDeckType(EditDeckType::Deck);
    // The view is handed this same working copy; Reload afterwards replaces it with one made from
    // the cache.
    arguments->SetEditableDeck(editableDeck);
    Director()
        .Push(ViewNames::TownSubUnitMemoriaEdit, arguments)
        .OnResult(this, [this](const PopSubUnitMemoriaEditProperties& cards) {
            if (cards.IsChange && CurrentMode() != Mode::Batch)
                Reload();
        });
}

void TownMemberPartySelectLayer::OnClickCenterSkill()
{
    if (!editableDeck)
        return;
    const auto arguments = New<TownMemberCenterSkillProperties>();
    arguments->SetIsUpdate(true);
    arguments->SetDeck(editableDeck->Deck());
    arguments->SetSkillIds(ToIds(editableDeck->DeckSkills()));
    Director()
        .Push(ViewNames::TownMemberCenterSkill, arguments)
        .OnResult(this, [this](const TownMemberCenterSkillExitProperties& skills) {
            if (skills.IsUpdated() && CurrentMode() != Mode::Batch)
                Reload();
        });
}

void TownMemberPartySelectLayer::OnEndEdit(const std::string& typed)
{
    if (!editableDeck)
        return;
    // Cut before a surrogate pair rather than through it, which would send malformed text.
    const std::string text =
        Utf16Length(typed) > inputDeckNameMaxQuantity ? Utf16Substring(typed, 0, inputDeckNameMaxQuantity) : typed;
    // The field is written only when the text was cut, so that it shows what is kept.
    if (text != typed)
        deckNameText->GetInputField()->SetText(text);
    // This changes the working copy alone; the name goes out with the next RequestDeckUpdate.
    editableDeck->SetDeckName(text);
}

std::function<void(const TownMemoriaExitProperties&)> TownMemberPartySelectLayer::ReloadIfMemoriaUpdated()
{
    return [this](const TownMemoriaExitProperties& memoria) {
        // In batch mode Reload would replace `editableDeck` and drop the edits being made.
        if (memoria.IsUpdated() && CurrentMode() != Mode::Batch)
            Reload();
    };
}

void TownMemberPartySelectLayer::Reload()
{
    // The new copy has new slots and none of the old edits, and it must be in place before
    // UpdateDeck draws it and CheckPvpChange compares it.
    if (const Ref<Deck> deck = Decks().GetDeck(ShownDeckNumber()))
        editableDeck = New<EditableDeck>(deck);
    UpdateDeck();
    CheckPvpChange();
}

void TownMemberPartySelectLayer::CheckPvpChange()
{
    // This can raise the flag but not lower it; RequestUpdate is where it is read and cleared.
    if (!isResumeUpdated && IsPvpDeck() && editableDeck && beforeEditDeck &&
        !(*editableDeck->Deck()->PlayerDeck() == *beforeEditDeck))
        isResumeUpdated = true;
}

void TownMemberPartySelectLayer::SetDeckNumber(int shown, bool isPaste)
{
    // The baseline for the PvP check. A paste takes it before sending, so that the pasted deck
    // differs from it later and a sync can be offered; a change of tab takes it afterwards, from
    // the deck then shown.
    if (isPaste)
        if (const Ref<Deck> deck = Decks().GetDeck(shown))
            beforeEditDeck = deck->PlayerDeck()->Clone();
    // The number in the properties changes in the callback, so that the PvP check at the start of
    // RequestUpdate still concerns the deck being left.
    RequestUpdate(false, [this, shown, isPaste] {
        GetProperties()->SetDeckNumber(shown);
        if (!isPaste)
            if (const Ref<Deck> deck = Decks().GetDeck(shown))
                beforeEditDeck = deck->PlayerDeck()->Clone();
        SetupForTop(shown);
        if (editableDeck)
            deckNameText->UpdateInputFieldText(editableDeck->DeckName());
    });
}

void TownMemberPartySelectLayer::RequestUpdate(bool isPop, std::function<void()> callback)
{
    // Worked out before the requests, since both the flags and the record compared may have
    // changed by the time they are answered.
    const bool isSyncRequired = IsPvpDeckSyncRequired() || isResumeUpdated;
    isResumeUpdated = false;
    isAssignPartySelected = false;
    // The deck goes out in the answer to the assignments, so the callback runs after both.
    Assignments().RequestAssignmentsUpdate(modifiedAssignments, this, [this, isPop, isSyncRequired, callback] {
        RequestDeckUpdate([this, isPop, isSyncRequired, callback] {
            if (isSyncRequired) {
                if (callback)
                    callback();
                // With a sync to offer, the view is not popped here even when closing: the
                // dialog's name tells OnDialogAnsweredForTop to pop it after the answer.
                AskTop(PvpUtility::ShowSyncDialog(std::string(isPop ? SyncPopViewName : SyncViewName),
                                                  "TownMemberPartySelectLayer.Top-Embedded-08"));
            } else if (isPop) {
                PopView();
            } else if (callback) {
                callback();
            }
        });
    });
}

void TownMemberPartySelectLayer::RequestDeckUpdate(std::function<void()> onResponse)
{
    // Without a change `onResponse` runs before this returns, so a caller must have ready
    // beforehand whatever its callback relies on.
    if (!editableDeck || !editableDeck->IsUpdateRequired()) {
        onResponse();
        return;
    }
    editableDeck->RequestUpdate(this, [onResponse](const auto&) { onResponse(); });
}

bool TownMemberPartySelectLayer::IsPvpDeckSyncRequired() const
{
    if (modifiedAssignments.empty() || !beforeEditDeck || !editableDeck)
        return false;
    // The record inside the deck is the one last sent, so edits still waiting to be sent do not
    // count here.
    return IsPvpDeck() && !(*editableDeck->Deck()->PlayerDeck() == *beforeEditDeck);
}

bool TownMemberPartySelectLayer::IsPvpDeck() const
{
    return IsPvp(modifiedAssignments, ShownDeckNumber());
}

void TownMemberPartySelectLayer::OnClickCopy()
{
    const auto box = New<CommonDialogProperties>();
    // The name comes back with the answer and is what OnDialogAnsweredForTop tells the boxes apart
    // by.
    box->SetViewName(std::string(CopyViewName));
    box->SetTitle(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-01"));
    box->SetMessage(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-02"));
    box->SetPrimaryButton(LocalizationText::Get(copyPrimaryLocalization));
    AskTop(Director().Push(ViewNames::CommonDialog, box));
}

void TownMemberPartySelectLayer::OnClickPaste()
{
    const auto box = New<CommonDialogProperties>();
    // With nothing copied, the box is a plain notice with no view name and no handler.
    if (!copiedDeck) {
        box->SetTitle(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-03"));
        box->SetMessage(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-04"));
        box->SetPrimaryButton(LocalizationText::Get(cannotPastePrimaryLocalization));
        Director().Push(ViewNames::CommonDialog, box);
        return;
    }
    box->SetViewName(std::string(PasteViewName));
    box->SetTitle(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-05"));
    box->SetMessage(LocalizationText::Format("TownMemberPartySelectLayer.Top-Embedded-06", copiedDeck->name,
                                             editableDeck ? editableDeck->DeckName() : ""));
    box->SetBackButton(LocalizationText::Get(pasteBackLocalization));
    box->SetPrimaryButton(LocalizationText::Get(pastePrimaryLocalization));
    AskTop(Director().Push(ViewNames::CommonDialog, box));
}

void TownMemberPartySelectLayer::AskTop(const PushedView& box)
{
    box.OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (CurrentMode() != Mode::Batch)
            OnDialogAnsweredForTop(answer);
    });
}

void TownMemberPartySelectLayer::OnDialogAnsweredForTop(const PopCommonDialogProperties& answer)
{
    const std::string viewName = answer.ViewName();
    const bool isPrimary = answer.ClickButtonType() == ViewButtonType::Primary;
    // Declining the sync on the way out still closes the screen, which RequestUpdate left open for
    // this answer.
    if (viewName == SyncPopViewName && !isPrimary) {
        PopView();
        return;
    }
    if (!isPrimary || !editableDeck)
        return;
    if (viewName == CopyViewName) {
        // The first copy makes the clipboard; later ones overwrite it. CopyTo gives the deck as
        // last saved, so the name, which may have been edited since, is set separately.
        if (!copiedDeck)
            copiedDeck = editableDeck->Deck()->PlayerDeck()->Clone();
        editableDeck->CopyTo(*copiedDeck);
        copiedDeck->name = editableDeck->DeckName();
    } else if (viewName == PasteViewName && copiedDeck) {
        editableDeck->Paste(*copiedDeck);
        // Sends the pasted deck by going to the same number again, which also redraws it.
        SetDeckNumber(ShownDeckNumber(), true);
        ShowLocalizedToast(this, "TownMemberPartySelectLayer.Top-Embedded-09");
    } else if (viewName == SyncViewName || viewName == SyncPopViewName) {
        const bool isPop = viewName == SyncPopViewName;
        PvpUtility::SyncRequest(this, [this, isPop] {
            if (isPop)
                PopView();
        });
    }
}

void TownMemberPartySelectLayer::SetMode(Mode mode)
{
    // The exit step runs at once, but the mode in the properties changes only when the animation
    // calls back; until then CurrentMode still gives the old one, and the new side is set up after
    // the switch.
    if (CurrentMode() == Mode::Batch)
        ExitForBatch();
    else
        ExitForTop();
    if (mode == Mode::Batch) {
        partySelectAnimation->PlayForward([this] {
            GetProperties()->SetMode(Mode::Batch);
            UpdateTabs();
            SetupForBatch(false);
        });
        return;
    }
    partySelectAnimation->PlayBackwards([this] {
        GetProperties()->SetMode(Mode::Top);
        UpdateTabs();
        SetupForTop(ShownDeckNumber());
    });
}

void TownMemberPartySelectLayer::ExitForTop()
{
    deckNameObject->SetActive(false);
    deckNameText->GetInputField()->SetInteractable(false);
    commentRoot->SetActive(false);
    // Makes the deck as it stands what cancelling batch mode goes back to.
    if (editableDeck)
        editableDeck->Save();
}

REGISTER_COMPONENT(TownMemberPartySelectLayer);

} // namespace Orvel::PartySelect
