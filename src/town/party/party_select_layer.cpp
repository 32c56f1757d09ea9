#include "base/log.h"
#include "base/text/text.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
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
#include "engine/scene/engine_object.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/vip.h"
#include "messages/overlay_messages.h"
#include "messages/town_broker.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/player_records.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/team.h"
#include "network/models/deck/team_unit.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/member/unit_dialog_properties.h"
#include "town/party/editable_deck.h"
#include "town/party/party_messages.h"
#include "town/party/party_select_properties.h"
#include "town/party/party_select_widgets.h"
#include "town/party/party_sort_filter.h"
#include "town/party/party_sort_filter_properties.h"
#include "town/pvp/pvp_utility.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <algorithm>

namespace Orvel::PartySelect {

namespace {

constexpr std::string_view CopyViewName = "TownMemberPartySelectCopy";
constexpr std::string_view PasteViewName = "TownMemberPartySelectPaste";
constexpr std::string_view SyncViewName = "TownMemberPartySelectSync";
constexpr std::string_view SyncPopViewName = "TownMemberPartySelectSyncPop";
constexpr std::string_view CancelViewName = "TownMemberPartySelectCancel";
constexpr std::string_view CloseViewName = "TownMemberPartySelectClose";

/// One deck tab; tab i stands for deck i + 1.
struct LockableTab {
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> label;
    Handle<CommonLock> commonLock;
    FIELDS(button, label, commonLock)
};

/// Where the numbered decks of every kind of live are formed: a deck's centre, members, memoria, centre skills and
/// name, which kinds of live use it, and a clipboard between decks. Edits stay local until another deck is shown, the
/// screen closes or a paste; a changed deck that a PvP mode uses offers to register it.
class TownMemberPartySelectLayer final : public ViewLayerOf<TownMemberPartySelectProperties> {
    void InitializeOnce() override;
    void OnLayerEnter() override;
    void OnLayerResume() override;
    void OnLayerAppear() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void OnLayerEnterForTop();
    void UpdateTabs();
    void OnSelectedButtonUpdated(const Handle<CommonPushButton>& button);
    void SetupForTop(int deckNumber);
    void UpdateDeck(int deckNumber);
    void UpdateDeck() { UpdateDeck(GetProperties()->DeckNumber()); }
    void SetupAssignments(int deckNumber);
    void RefreshAssignments(int deckNumber);
    void OnPartySelectTopParticipate(GameMode gameMode);
    void OnGuildRaidMemoria();
    void OnThumbnailSelected(const Ref<IPartySelectBatchThumbnail>& thumbnail);
    void OnThumbnailHeld(const Ref<IPartySelectBatchThumbnail>& thumbnail);
    void OnMemoriaSlotSelected(const MemoriaSlotThumbnailMessage& slot);
    void OnMemoriaThumbnailSelected(const MemoriaThumbnailCellMessage& cell);
    void OnMemoriaRecommendationSelected();
    void OnClickPartyEditSubUnitMemoria();
    void OnClickCenterSkill();
    void OnEndEdit(const std::string& text);
    void Reload();
    void CheckPvpChange();

    void SetDeckNumber(int deckNumber, bool isPaste);
    void RequestUpdate(bool isPop, std::function<void()> callback);
    void RequestDeckUpdate(std::function<void()> onResponse);
    bool IsPvpDeckSyncRequired() const;
    bool IsPvpDeck() const;
    void OnClickCopy();
    void OnClickPaste();
    void OnLayerResumeFromCommonDialogForTop(const PopCommonDialogProperties& answer);

    Mode CurrentMode() const { return GetProperties()->Mode(); }
    void SetMode(Mode mode);
    void ExitForTop();
    void InitializeOnceForBatch();
    void SetupForBatch(bool isClear);
    void UpdateSelectedSlot(bool isClear);
    void SetSlot(const Ref<DeckSlot>& slot);
    void UpdateDeckSubUnit();
    void UpdateSortFilter();
    void OnItemSlot(const Ref<PartySelectBatchThumbnailModel>& model);
    void OnSlotItemForBatch(const Ref<DeckSlot>& slot);
    void SetSubUnit(const Ref<DeckSlot>& slot, int unitId);
    void OnClickClear();
    void OnClickCancel();
    void OnClickConfigure();
    void OnClickOrder();
    void OnClickFilter();
    void OnClickCloseForBatch();
    void OnLayerResumeFromForBatch(const Ref<Properties>& result);
    void ExitForBatch();
    void RefillBatchGrid(bool isCountChanged);
    void ShowBox(std::string_view viewName, std::string_view title, std::string_view message,
                 const std::string& backKey, const std::string& primaryKey);

    int ShownDeckNumber() const { return GetProperties()->DeckNumber(); }
    std::vector<int> MemoriaIds() const { return ToIds(editableDeck->DeckMemorias()); }
    GameMode OpenedGameMode() const { return static_cast<GameMode>(GetProperties()->GameMode()); }
    template <class T, class Handler>
    void WhileActive(Handler handler)
    {
        if (TownBroker* town = TownBroker::Current())
            town->Receive<T>().Subscribe(this, [this, handler](const T& message) {
                if (IsActiveInHierarchy())
                    handler(message);
            });
    }

    Handle<CommonPushButton> closeButton;
    Handle<PartySelectTopThumbnail> mainUnitThumbnail;
    std::vector<Handle<PartySelectTopThumbnail>> subUnitThumbnails;
    Handle<MemoriaThumbnailSet> memoriaThumbnailSet;
    Handle<UILocalizationText> totalDeckPowerText;
    Handle<EngineObject> innerCanvas;
    Handle<InfiniteGridScroll> topScroll;
    Handle<CommonTextField> deckNameText;
    int inputDeckNameMaxQuantity = 12;
    Handle<EngineObject> deckNameObject;
    Handle<CommonPushButton> centerSkillButton;
    Handle<CommonPushButton> copyButton;
    Handle<CommonPushButton> pasteButton;
    Handle<CommonPushButtonGroup> buttonGroup;
    std::vector<LockableTab> tabs;
    Handle<EngineObject> recommendBadge;
    Handle<EngineObject> commentRoot;
    Handle<EngineObject> gvgComment;
    Handle<EngineObject> guildRaidComment;
    Handle<EngineObject> pvpComment;
    std::string copyPrimaryLocalization = "TownMemberPartySelectLayer-Copy";
    std::string cannotPastePrimaryLocalization = "dialog_button_ok";
    std::string pasteBackLocalization = "dialog_button_cancel";
    std::string pastePrimaryLocalization = "TownMemberPartySelectLayer-Paste";
    Handle<PartySelectTweenAnimation> partySelectAnimation;
    Handle<CommonPushButton> batctSelectButton;
    Handle<InfiniteGridScroll> batchScroll;
    Handle<CommonPushButton> clearButton;
    Handle<CommonPushButton> cancelButton;
    Handle<CommonPushButton> configureButton;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    Handle<UILocalizationText> possessionText;
    Handle<EngineObject> emptyAlertObject;
    std::string cancelBackLocalization = "dialog_button_cancel";
    std::string cancelPrimaryLocalization = "dialog_button_ok";
    std::string closeBackLocalization = "dialog_button_cancel";
    std::string closePrimaryLocalization = "dialog_button_ok";
    FIELDS(closeButton, mainUnitThumbnail, subUnitThumbnails, memoriaThumbnailSet, totalDeckPowerText, innerCanvas,
           topScroll, deckNameText, inputDeckNameMaxQuantity, deckNameObject, centerSkillButton, copyButton,
           pasteButton, buttonGroup, tabs, recommendBadge, commentRoot, gvgComment, guildRaidComment, pvpComment,
           copyPrimaryLocalization, cannotPastePrimaryLocalization, pasteBackLocalization, pastePrimaryLocalization,
           partySelectAnimation, batctSelectButton, batchScroll, clearButton, cancelButton, configureButton, sortButton,
           filterButton, possessionText, emptyAlertObject, cancelBackLocalization, cancelPrimaryLocalization,
           closeBackLocalization, closePrimaryLocalization)

    Ref<EditableDeck> editableDeck;
    Ref<DeckPlayerDeck> copiedDeck;
    Ref<DeckPlayerDeck> beforeEditDeck;
    DeckAssignmentList modifiedAssignments;
    std::vector<std::pair<GameMode, bool>> topModels;
    Ref<DeckSlot> selectingSlot;
    bool isResumeUpdated = false;
    bool isAssignPartySelected = false;
    int deckNumber = 0;
    /// Every owned member once: those in the deck's slots first, linked to their slots, then the waiting ones.
    PartySortFilterManager::Models defaultModels;
    PartySortFilterManager::Models displayModels;
    Ref<DeckSlot> selectedSlot;
    int sortType = ToInt(PartySortFilterManager::SortType::TotalPower);
};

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
        if (CurrentMode() == Mode::Batch)
            OnClickCloseForBatch();
        else
            RequestUpdate(true, {});
    });
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<PartySelectThumbnailMessage>().Subscribe(this, [this](const PartySelectThumbnailMessage& tap) {
            const Ref<DeckSlot> slot = tap.Thumbnail.As<DeckSlot>();
            if (IsActiveInHierarchy() && slot && !slot->IsLocked())
                OnThumbnailSelected(tap.Thumbnail);
        });
        town->Receive<PartySelectTopParticipateCellMessage>().Subscribe(
            this,
            [this](const PartySelectTopParticipateCellMessage& cell) { OnPartySelectTopParticipate(cell.GameMode); });
    }
    WhileActive<PartyHeldThumbnailMessage>([this](const auto& held) { OnThumbnailHeld(held.Thumbnail); });
    WhileActive<MemoriaSlotThumbnailMessage>([this](const auto& slot) { OnMemoriaSlotSelected(slot); });
    WhileActive<MemoriaThumbnailCellMessage>([this](const auto& cell) { OnMemoriaThumbnailSelected(cell); });
    WhileActive<MemoriaRecommendationMessage>([this](const auto&) { OnMemoriaRecommendationSelected(); });
    WhileActive<ClickPartyEditSubUnitMemoriaMessage>([this](const auto&) { OnClickPartyEditSubUnitMemoria(); });
    Broker::Receive<ClosePlayerRankUpEffectMessage>().Subscribe(this, [this] { SetupAssignments(ShownDeckNumber()); });

    buttonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnSelectedButtonUpdated(button); });
    deckNameText->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& text) { OnEndEdit(text); });
    centerSkillButton->OnClickUp().Subscribe(this, [this] { OnClickCenterSkill(); });
    copyButton->OnClickUp().Subscribe(this, [this] { OnClickCopy(); });
    pasteButton->OnClickUp().Subscribe(this, [this] { OnClickPaste(); });
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i].label->Set(static_cast<int>(i) + 1);
    batctSelectButton->OnClickUp().Subscribe(this, [this] { SetMode(Mode::Batch); });
    topScroll->Initialize();
    InitializeOnceForBatch();
}

void TownMemberPartySelectLayer::OnLayerEnter()
{
    innerCanvas->SetActive(false);
    Decks().RequestDeckList(this, [this] {
        innerCanvas->SetActive(true);
        OnLayerEnterForTop();
    });
}

void TownMemberPartySelectLayer::OnLayerEnterForTop()
{
    if (!IsDefined(static_cast<GameMode>(GetProperties()->GameMode())))
        GetProperties()->SetGameMode(ToInt(GameMode::stage));
    const int assigned = GetDeckNumber(Assignments().DeckAssignments(), OpenedGameMode());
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
}

void TownMemberPartySelectLayer::UpdateTabs()
{
    const int vipLevel = EntityRepository::Get<PlayerEntity>()->Player->VipLevel();
    const int allowed = TotalBonusValue(VipBonusType::max_deck_number, vipLevel);
    // Another deck cannot be shown while this one's members are being chosen.
    const bool isBatch = CurrentMode() == Mode::Batch;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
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
    if (!editableDeck || editableDeck->Deck()->DeckNumber() != shown) {
        const Ref<Deck> deck = Decks().GetDeck(shown);
        if (!deck)
            return;
        editableDeck = New<EditableDeck>(deck);
    }
    mainUnitThumbnail->Setup(New<PartySelectBatchThumbnailModel>(shown, editableDeck->MainUnit()->MainPlayerUnit(),
                                                                 true, Ref<IDeckUnit>(), false, 0));
    const auto& slots = editableDeck->SubUnitSlots();
    for (size_t i = 0; i < subUnitThumbnails.size(); ++i)
        subUnitThumbnails[i]->Setup(i < slots.size() ? Ref<IPartySelectBatchThumbnail>(slots[i])
                                                     : Ref<IPartySelectBatchThumbnail>());
    std::vector<Ref<DeckPlayerDeckMemoria>> memorias;
    for (const Ref<IDeckMemoria>& memoria : editableDeck->DeckMemorias())
        if (const Ref<DeckPlayerDeckMemoria> placed = memoria.As<DeckPlayerDeckMemoria>())
            memorias.push_back(placed);
    memoriaThumbnailSet->Setup(std::move(memorias));
    totalDeckPowerText->Set(editableDeck->TotalDeckPower());
}

void TownMemberPartySelectLayer::SetupAssignments(int shown)
{
    if (!isAssignPartySelected)
        modifiedAssignments = Assignments().CloneOrCopyDeckAssignmentsTo(modifiedAssignments);
    RefreshAssignments(shown);
}

void TownMemberPartySelectLayer::RefreshAssignments(int shown)
{
    deckNumber = shown;
    topModels.clear();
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
    const auto found = std::find_if(modifiedAssignments.begin(), modifiedAssignments.end(),
                                    [&](const auto& assignment) { return assignment->game_mode == ToInt(gameMode); });
    if (found == modifiedAssignments.end())
        return;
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
    if (CurrentMode() == Mode::Batch) {
        OnSlotItemForBatch(thumbnail.As<DeckSlot>());
        return;
    }
    selectingSlot = thumbnail.As<DeckSlot>();
    selectingSlot->PushUnitDialog(editableDeck->Deck());
}

void TownMemberPartySelectLayer::OnThumbnailHeld(const Ref<IPartySelectBatchThumbnail>& thumbnail)
{
    const Ref<AvatarThumbnailCellAvatar> avatar = thumbnail ? thumbnail->Avatar() : nullptr;
    if (!avatar)
        return;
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

void TownMemberPartySelectLayer::OnMemoriaSlotSelected(const MemoriaSlotThumbnailMessage& slot)
{
    const auto arguments = New<TownMemoriaChangeDialogProperties>();
    arguments->SetIsRequest(true);
    arguments->SetDeck(editableDeck->Deck());
    arguments->SetSlotType(slot.SlotType);
    arguments->SetMemoriaId(slot.MemoriaId);
    arguments->SetMemoriaIds(MemoriaIds());
    Director().Push(ViewNames::TownMemoriaChangeDialog, arguments);
}

void TownMemberPartySelectLayer::OnMemoriaThumbnailSelected(const MemoriaThumbnailCellMessage& cell)
{
    const auto arguments = New<TownMemoriaDetailDialogProperties>();
    arguments->SetIsRequest(true);
    arguments->SetIsRemovable(true);
    arguments->SetDeck(editableDeck->Deck());
    arguments->SetSlotType(cell.SlotType);
    arguments->SetMemoriaId(cell.MemoriaId);
    arguments->SetMemoriaIds(MemoriaIds());
    arguments->SetLimitedType(MemoriaLimitedBonusUtility::GetLimitedType(cell.MemoriaId));
    Director().Push(ViewNames::TownMemoriaDetailDialog, arguments);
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
    Director().Push(ViewNames::TownMemoriaRecommendationDialog, arguments);
}

void TownMemberPartySelectLayer::OnClickPartyEditSubUnitMemoria()
{
    const auto arguments = New<SubUnitMemoriaEditProperties>();
    arguments->SetEditDeckType(EditDeckType::Deck);
    arguments->SetEditableDeck(editableDeck);
    Director().Push(ViewNames::TownSubUnitMemoriaEdit, arguments);
}

void TownMemberPartySelectLayer::OnClickCenterSkill()
{
    if (!editableDeck)
        return;
    const auto arguments = New<TownMemberCenterSkillProperties>();
    arguments->SetIsUpdate(true);
    arguments->SetDeck(editableDeck->Deck());
    arguments->SetSkillIds(ToIds(editableDeck->DeckSkills()));
    Director().Push(ViewNames::TownMemberCenterSkill, arguments);
}

void TownMemberPartySelectLayer::OnEndEdit(const std::string& typed)
{
    if (!editableDeck)
        return;
    // Cut before a surrogate pair rather than through it, which would send malformed text.
    const std::string text =
        Utf16Length(typed) > inputDeckNameMaxQuantity ? Utf16Substring(typed, 0, inputDeckNameMaxQuantity) : typed;
    if (text != typed)
        deckNameText->GetInputField()->SetText(text);
    editableDeck->SetDeckName(text);
}

void TownMemberPartySelectLayer::OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& result)
{
    if (!result)
        return;
    if (CurrentMode() == Mode::Batch) {
        OnLayerResumeFromForBatch(result);
        return;
    }
    if (const auto answer = result.As<PopCommonDialogProperties>()) {
        OnLayerResumeFromCommonDialogForTop(*answer);
    } else if (const auto picked = result.As<TownMemberUnitDialogExitProperties>()) {
        if (!selectingSlot || !editableDeck)
            return;
        editableDeck->SetSubUnit(selectingSlot->DeckUnit()->Position(), picked->UnitId(), true);
        editableDeck->Save();
        RequestDeckUpdate([this] { SetupForTop(ShownDeckNumber()); });
    } else if (const auto skills = result.As<TownMemberCenterSkillExitProperties>()) {
        if (skills->IsUpdated())
            Reload();
    } else if (const auto memoria = result.As<TownMemoriaExitProperties>()) {
        if (memoria->IsUpdated())
            Reload();
    } else if (const auto cards = result.As<PopSubUnitMemoriaEditProperties>()) {
        if (cards->IsChange)
            Reload();
    }
}

void TownMemberPartySelectLayer::Reload()
{
    if (const Ref<Deck> deck = Decks().GetDeck(ShownDeckNumber()))
        editableDeck = New<EditableDeck>(deck);
    UpdateDeck();
    CheckPvpChange();
}

void TownMemberPartySelectLayer::CheckPvpChange()
{
    if (!isResumeUpdated && IsPvpDeck() && editableDeck && beforeEditDeck &&
        !(*editableDeck->Deck()->PlayerDeck() == *beforeEditDeck))
        isResumeUpdated = true;
}

void TownMemberPartySelectLayer::SetDeckNumber(int shown, bool isPaste)
{
    if (isPaste)
        if (const Ref<Deck> deck = Decks().GetDeck(shown))
            beforeEditDeck = deck->PlayerDeck()->Clone();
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
    const bool isSyncRequired = IsPvpDeckSyncRequired() || isResumeUpdated;
    isResumeUpdated = false;
    isAssignPartySelected = false;
    Assignments().RequestAssignmentsUpdate(modifiedAssignments, this, [this, isPop, isSyncRequired, callback] {
        RequestDeckUpdate([this, isPop, isSyncRequired, callback] {
            if (isSyncRequired) {
                if (callback)
                    callback();
                PvpUtility::ShowSyncDialog(std::string(isPop ? SyncPopViewName : SyncViewName),
                                           "TownMemberPartySelectLayer.Top-Embedded-08");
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
    return IsPvpDeck() && !(*editableDeck->Deck()->PlayerDeck() == *beforeEditDeck);
}

bool TownMemberPartySelectLayer::IsPvpDeck() const
{
    return IsPvp(modifiedAssignments, ShownDeckNumber());
}

void TownMemberPartySelectLayer::OnClickCopy()
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(CopyViewName));
    box->SetTitle(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-01"));
    box->SetMessage(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-02"));
    box->SetPrimaryButton(LocalizationText::Get(copyPrimaryLocalization));
    Director().Push(ViewNames::CommonDialog, box);
}

void TownMemberPartySelectLayer::OnClickPaste()
{
    const auto box = New<CommonDialogProperties>();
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
    Director().Push(ViewNames::CommonDialog, box);
}

void TownMemberPartySelectLayer::OnLayerResumeFromCommonDialogForTop(const PopCommonDialogProperties& answer)
{
    const std::string viewName = answer.ViewName();
    const bool isPrimary = answer.ClickButtonType() == ViewButtonType::Primary;
    if (viewName == SyncPopViewName && !isPrimary) {
        PopView();
        return;
    }
    if (!isPrimary || !editableDeck)
        return;
    if (viewName == CopyViewName) {
        if (!copiedDeck)
            copiedDeck = editableDeck->Deck()->PlayerDeck()->Clone();
        editableDeck->CopyTo(*copiedDeck);
        copiedDeck->name = editableDeck->DeckName();
    } else if (viewName == PasteViewName && copiedDeck) {
        editableDeck->Paste(*copiedDeck);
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
    if (editableDeck)
        editableDeck->Save();
}

void TownMemberPartySelectLayer::InitializeOnceForBatch()
{
    if (TownBroker* town = TownBroker::Current())
        town->Receive<PartySelectItemSlotMessage>().Subscribe(
            this, [this](const PartySelectItemSlotMessage& tap) { OnItemSlot(tap.ItemSlot); });
    clearButton->OnClickUp().Subscribe(this, [this] { OnClickClear(); });
    cancelButton->OnClickUp().Subscribe(this, [this] { OnClickCancel(); });
    configureButton->OnClickUp().Subscribe(this, [this] { OnClickConfigure(); });
    sortButton->SortButton()->OnClickUp().Subscribe(
        this, [] { Director().Push(ViewNames::TownMemberPartySortDialog, New<Properties>()); });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrder(); });
    filterButton->OnClickUp().Subscribe(this, [this] { OnClickFilter(); });
    batchScroll->Initialize();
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
    if (!isClear)
        for (const Ref<DeckSlot>& slot : slots)
            if (slot->IsNextSelectedSlot(selectedSlot)) {
                next = slot;
                break;
            }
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
    if (selectedSlot)
        selectedSlot->SetSelected(false);
    selectedSlot = slot;
    if (selectedSlot)
        selectedSlot->SetSelected(true);
}

void TownMemberPartySelectLayer::UpdateDeckSubUnit()
{
    const auto& slots = editableDeck->SubUnitSlots();
    for (size_t i = 0; i < subUnitThumbnails.size(); ++i)
        subUnitThumbnails[i]->Setup(i < slots.size() ? Ref<IPartySelectBatchThumbnail>(slots[i])
                                                     : Ref<IPartySelectBatchThumbnail>());
    totalDeckPowerText->Set(editableDeck->TotalDeckPower());
}

void TownMemberPartySelectLayer::UpdateSortFilter()
{
    const Ref<SortData> sort = StoredSort();
    const Ref<FilterData> filter = StoredFilter();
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
    const bool wasEmpty = selectedSlot->IsEmpty();
    SetSubUnit(selectedSlot, model->Avatar()->GetUnitId());
    if (wasEmpty) {
        const auto& slots = editableDeck->SubUnitSlots();
        const auto empty = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->IsEmpty(); });
        SetSlot(empty != slots.end() ? *empty : slots.front());
    }
    UpdateDeckSubUnit();
    RefillBatchGrid(false);
}

void TownMemberPartySelectLayer::OnSlotItemForBatch(const Ref<DeckSlot>& slot)
{
    if (!slot || slot->IsLocked())
        return;
    if (slot != selectedSlot) {
        SetSlot(slot);
    } else if (!slot->IsEmpty()) {
        const Ref<IDeckUnit> deckUnit = slot->DeckUnit();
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
    const auto atPosition = [&](const Ref<PartySelectBatchThumbnailModel>& model) {
        return model->DeckUnit() && model->DeckUnit()->Position() == position && model->UnitId() != unitId;
    };
    const auto displaced = std::find_if(defaultModels.begin(), defaultModels.end(), atPosition);
    const Ref<PartySelectBatchThumbnailModel> displacedModel = displaced != defaultModels.end() ? *displaced : nullptr;
    editableDeck->SetSubUnit(position, unitId, false);
    const auto placed = std::find_if(defaultModels.begin(), defaultModels.end(),
                                     [&](const auto& model) { return model->UnitId() == unitId; });
    if (placed != defaultModels.end()) {
        if ((*placed)->SubUnitMemoria())
            editableDeck->SetSubUnitMemoria(unitId, (*placed)->SubUnitMemoria()->sub_unit_memoria_id);
        (*placed)->SetDeckUnit(editableDeck->GetDeckUnit(unitId), false);
    }
    if (displacedModel)
        displacedModel->SetDeckUnit(editableDeck->GetDeckUnit(displacedModel->UnitId()), false);
    for (const Ref<PartySelectBatchThumbnailModel>& model : defaultModels)
        if (atPosition(model) && !editableDeck->GetDeckUnit(model->UnitId()))
            model->SetDeckUnit(nullptr, false);
}

void TownMemberPartySelectLayer::OnClickClear()
{
    editableDeck->Clear();
    for (const Ref<PartySelectBatchThumbnailModel>& model : defaultModels)
        model->SetDeckUnit(nullptr, false);
    UpdateDeckSubUnit();
    RefillBatchGrid(false);
}

void TownMemberPartySelectLayer::ShowBox(std::string_view viewName, std::string_view title, std::string_view message,
                                         const std::string& backKey, const std::string& primaryKey)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(viewName));
    box->SetTitle(LocalizationText::Get(title));
    box->SetMessage(LocalizationText::Get(message));
    box->SetBackButton(LocalizationText::Get(backKey));
    box->SetPrimaryButton(LocalizationText::Get(primaryKey));
    Director().Push(ViewNames::CommonDialog, box);
}

void TownMemberPartySelectLayer::OnClickCancel()
{
    if (!editableDeck->IsSaveRequired()) {
        SetMode(Mode::Top);
        return;
    }
    ShowBox(CancelViewName, "TownMemberPartySelectLayer.Batch-Embedded-01",
            "TownMemberPartySelectLayer.Batch-Embedded-02", cancelBackLocalization, cancelPrimaryLocalization);
}

void TownMemberPartySelectLayer::OnClickConfigure()
{
    if (!editableDeck->IsAligned())
        ShowToast(this, LocalizationText::Get("TownMemberPartySelectLayer.Batch-Embedded-05"));
    editableDeck->Save();
    RequestDeckUpdate([this] { SetMode(Mode::Top); });
}

void TownMemberPartySelectLayer::OnClickOrder()
{
    const Ref<SortData> sort = StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    RefillBatchGrid(true);
}

void TownMemberPartySelectLayer::OnClickFilter()
{
    const auto arguments = New<TownMemberPartyFilterDialogProperties>();
    std::vector<Ref<IPlayerPartySelectBatchThumbnail>> models(defaultModels.begin(), defaultModels.end());
    arguments->SetModel(std::move(models));
    arguments->SetFilterViewName(std::string(ViewNames::TownMemberPartyFilterDialog));
    arguments->FilterExecutor = [all = defaultModels](const FilterData& filter) {
        return static_cast<int>(PartySortFilterManager::ExecuteFilter(all, filter).size());
    };
    Director().Push(ViewNames::TownMemberPartyFilterDialog, arguments);
}

void TownMemberPartySelectLayer::OnClickCloseForBatch()
{
    if (!editableDeck || !editableDeck->IsUpdateRequired()) {
        PopView();
        return;
    }
    ShowBox(CloseViewName, "TownMemberPartySelectLayer.Batch-Embedded-03",
            "TownMemberPartySelectLayer.Batch-Embedded-04", closeBackLocalization, closePrimaryLocalization);
}

void TownMemberPartySelectLayer::OnLayerResumeFromForBatch(const Ref<Properties>& result)
{
    if (const auto answer = result.As<PopCommonDialogProperties>()) {
        if (answer->ClickButtonType() != ViewButtonType::Primary)
            return;
        if (answer->ViewName() == CancelViewName) {
            editableDeck->Cancel();
            SetMode(Mode::Top);
        } else if (answer->ViewName() == CloseViewName) {
            editableDeck->Cancel();
            PopView();
        }
    } else if (const auto sorted = result.As<TownMemberPartySortDialogExitProperties>()) {
        if (sorted->IsChanged())
            RefillBatchGrid(true);
    } else if (const auto filtered = result.As<TownMemberPartyFilterDialogExitProperties>()) {
        if (filtered->IsChanged())
            RefillBatchGrid(true);
    }
}

void TownMemberPartySelectLayer::ExitForBatch()
{
    if (selectedSlot)
        selectedSlot->SetSelected(false);
    selectedSlot = {};
    if (editableDeck)
        editableDeck->Save();
}

} // namespace

REGISTER_COMPONENT(TownMemberPartySelectLayer);

} // namespace Orvel::PartySelect
