/*
 * Declares a deck-forming screen that works in two modes: a top view that shows one numbered deck,
 * and a batch view that fills deck slots from a grid of owned members. The shown deck number and
 * the mode are read from the layer's properties, while the working deck, the clipboard deck,
 * pending assignments and grid lists are fields of the layer. Town messages reach the handlers
 * through a helper that drops them while the layer is inactive. Sort and filter choices and the
 * deck data come from free functions at the end, so they live outside the layer.
 */
#pragma once

#include "common/arguments/party_select_properties.h"
#include "messages/town_broker.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "town/party/editable_deck.h"
#include "town/party/party_select_widgets.h"
#include "town/party/party_sort_filter.h"
#include "view/view_layer.h"

namespace Orvel {
// These types appear below only through handles, Refs, pointers or references, so a declaration is
// enough here. A source file that uses their members has to include their full headers.
class CommonLock;
class CommonPushButton;
class CommonPushButtonGroup;
class CommonSortButton;
class CommonTextField;
class DeckEntity;
class FilterData;
class InfiniteGridScroll;
class MemoriaThumbnailSet;
class PopCommonDialogProperties;
class TownMemoriaExitProperties;
struct MemoriaThumbnailTap;
class SortData;
class UILocalizationText;
// An enum declared with its underlying type is already complete, which is why the slot handler
// below can take it by value. The type given here must match the one in the full definition, or
// the build fails.
enum class MemoriaSlotType : int32_t;
} // namespace Orvel

namespace Orvel::PartySelect {

inline constexpr std::string_view CopyViewName = "TownMemberPartySelectCopy";
inline constexpr std::string_view PasteViewName = "TownMemberPartySelectPaste";
inline constexpr std::string_view SyncViewName = "TownMemberPartySelectSync";
inline constexpr std::string_view SyncPopViewName = "TownMemberPartySelectSyncPop";
inline constexpr std::string_view CancelViewName = "TownMemberPartySelectCancel";
inline constexpr std::string_view CloseViewName = "TownMemberPartySelectClose";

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
    // The four overrides are private, so they are reached through the base class rather than
    // called on this type directly.
    void InitializeOnce() override;
    void OnLayerEnter() override;
    void OnLayerResume() override;
    void OnLayerAppear() override;

    void OnLayerEnterForTop();
    void UpdateTabs();
    void OnSelectedButtonUpdated(const Handle<CommonPushButton>& button);
    void SetupForTop(int deckNumber);
    void UpdateDeck(int deckNumber);
    // Redraws the deck number held in the properties, so a change of deck must be stored there
    // before this is called.
    void UpdateDeck() { UpdateDeck(GetProperties()->DeckNumber()); }
    void SetupAssignments(int deckNumber);
    void RefreshAssignments(int deckNumber);
    void OnPartySelectTopParticipate(GameMode gameMode);
    void OnGuildRaidMemoria();
    void OnThumbnailSelected(const Ref<IPartySelectBatchThumbnail>& thumbnail);
    void OnThumbnailHeld(const Ref<IPartySelectBatchThumbnail>& thumbnail);
    void OnMemoriaSlotSelected(MemoriaSlotType slot);
    void OnMemoriaThumbnailSelected(const MemoriaThumbnailTap& cell);
    void OnMemoriaRecommendationSelected();
    void OnClickPartyEditSubUnitMemoria();
    void OnClickCenterSkill();
    void OnEndEdit(const std::string& text);
    void Reload();
    /// The answer of the memoria dialogs: a change is read again.
    std::function<void(const TownMemoriaExitProperties&)> ReloadIfMemoriaUpdated();
    void CheckPvpChange();

    // The parameter has the same name as the deckNumber field and hides it, here and in the other
    // methods that take it; reaching the field there needs this->.
    void SetDeckNumber(int deckNumber, bool isPaste);
    void RequestUpdate(bool isPop, std::function<void()> callback);
    void RequestDeckUpdate(std::function<void()> onResponse);
    bool IsPvpDeckSyncRequired() const;
    bool IsPvpDeck() const;
    void OnClickCopy();
    void OnClickPaste();
    /// The answers of the boxes that the deck screen asks, by their view names.
    void AskTop(const PushedView& box);
    void OnDialogAnsweredForTop(const PopCommonDialogProperties& answer);

    // The mode is not cached in the layer: each call reads the properties, so they are the one
    // place to look for it.
    Mode CurrentMode() const { return GetProperties()->Mode(); }
    void SetMode(Mode mode);
    void ExitForTop();
    void InitializeOnceForBatch();
    void SetupForBatch(bool isClear);
    void UpdateSelectedSlot(bool isClear);
    void SetSlot(const Ref<DeckSlot>& slot);
    void UpdateDeckSubUnit();
    void ShowDeckSlots();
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
    /// Shows the grid anew once the sort or filter dialog answers that it changed something.
    void RefillOnceChanged(const PushedView& sortOrFilter);
    void ExitForBatch();
    void RefillBatchGrid(bool isCountChanged);
    /// Asks the box, and runs `onConfirmed` on its primary button.
    void ShowBox(std::string_view viewName, std::string_view title, std::string_view message,
                 const std::string& backKey, const std::string& primaryKey, std::function<void()> onConfirmed);

    // Reads the properties, not the deckNumber field below. The two are stored separately and can
    // differ, so pick deliberately.
    int ShownDeckNumber() const { return GetProperties()->DeckNumber(); }
    // Dereferences the working deck without a check, so editableDeck must be set before this is
    // called.
    std::vector<int> MemoriaIds() const { return ToIds(editableDeck->DeckMemorias()); }
    // A plain cast from the stored integer: a number that matches no GameMode passes through
    // unchanged, so a switch on the result should allow for it.
    GameMode OpenedGameMode() const { return static_cast<GameMode>(GetProperties()->GameMode()); }
    template <class T, class Handler>
    void WhileActive(Handler handler)
    {
        // With no current town broker nothing is subscribed, and nothing here tries again later. T
        // can't be deduced from the argument, so callers name the message type explicitly.
        if (TownBroker* town = TownBroker::Current())
            town->Receive<T>().Subscribe(this, [this, handler](const T& message) {
                // The check runs when a message arrives, not when subscribing. A message that
                // comes while the layer is inactive is dropped rather than queued, so state that
                // it would have changed must be read again on return. The captured handler is
                // const inside this lambda, so it must be callable as const.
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
    // The position in this list decides the deck: tabs[0] is deck 1 and deck 5 is tabs[4].
    // Reordering the entries changes which deck a tab opens.
    std::vector<LockableTab> tabs;
    Handle<EngineObject> recommendBadge;
    Handle<EngineObject> commentRoot;
    Handle<EngineObject> gvgComment;
    Handle<EngineObject> guildRaidComment;
    Handle<EngineObject> pvpComment;
    // The strings ending in Localization are text keys, not the shown words. Dialogs with a way
    // back have a pair of keys, one for back and one for primary; copy and cannot-paste have only
    // a primary one.
    std::string copyPrimaryLocalization = "TownMemberPartySelectLayer-Copy";
    std::string cannotPastePrimaryLocalization = "dialog_button_ok";
    std::string pasteBackLocalization = "dialog_button_cancel";
    std::string pastePrimaryLocalization = "TownMemberPartySelectLayer-Paste";
    Handle<PartySelectTweenAnimation> partySelectAnimation;
    // The spelling is repeated in FIELDS below, so a rename has to change both places.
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
    // Lists every member declared above it and none of those below, which are working state. A new
    // member that belongs with the widgets and settings must be added here too.
    FIELDS(closeButton, mainUnitThumbnail, subUnitThumbnails, memoriaThumbnailSet, totalDeckPowerText, innerCanvas,
           topScroll, deckNameText, inputDeckNameMaxQuantity, deckNameObject, centerSkillButton, copyButton,
           pasteButton, buttonGroup, tabs, recommendBadge, commentRoot, gvgComment, guildRaidComment, pvpComment,
           copyPrimaryLocalization, cannotPastePrimaryLocalization, pasteBackLocalization, pastePrimaryLocalization,
           partySelectAnimation, batctSelectButton, batchScroll, clearButton, cancelButton, configureButton, sortButton,
           filterButton, possessionText, emptyAlertObject, cancelBackLocalization, cancelPrimaryLocalization,
           closeBackLocalization, closePrimaryLocalization)

    Ref<EditableDeck> editableDeck;
    // Kept apart from editableDeck, so the clipboard is not tied to whichever deck is being
    // edited.
    Ref<DeckPlayerDeck> copiedDeck;
    Ref<DeckPlayerDeck> beforeEditDeck;
    DeckAssignmentList modifiedAssignments;
    std::vector<std::pair<GameMode, bool>> topModels;
    // A different field from selectedSlot further down, despite the close names; setting one does
    // not set the other.
    Ref<DeckSlot> selectingSlot;
    bool isResumeUpdated = false;
    bool isAssignPartySelected = false;
    // Decks count from 1, so the initial 0 matches no tab.
    int deckNumber = 0;
    /// Every owned member once: those in the deck's slots first, linked to their slots, then the waiting ones.
    PartySortFilterManager::Models defaultModels;
    // Has the same type as defaultModels but is a separate list, so it can hold fewer members or
    // another order while the full list stays whole.
    PartySortFilterManager::Models displayModels;
    Ref<DeckSlot> selectedSlot;
    // Holds the enum's value as an int, so comparing it with a SortType needs a conversion; it
    // starts at total power.
    int sortType = ToInt(PartySortFilterManager::SortType::TotalPower);
};

/// The stored sort and filter choices of the members grid.
Ref<SortData> StoredSort();
Ref<FilterData> StoredFilter();
// Returns a reference, as does the function below: bind it with auto&, because plain auto would
// ask for a copy of the entity, and changes to a copy would not reach the original.
DeckEntity& Decks();
DeckAssignmentEntity& Assignments();

} // namespace Orvel::PartySelect
