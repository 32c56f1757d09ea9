/*
 * Lets the player give cards to the members of a deck, or look through a deck that cannot be
 * edited. InitializeOnce builds the card models first and then one row per member;
 * UpdateSortFilter derives the shown rows from these and binds them to a grid of cells, whose taps
 * come back as indices into the shown rows. An edit is written to the deck and to the rows, after
 * which UpdateUI refreshes the list and the buttons. Edits wait in the deck until OnClickDecision
 * sends them. The sort and filter dialogs report only that something changed, and the layer then
 * reads the stored settings again.
 */
#include "base/containers/collections.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/arguments/other_player_sub_unit_memoria_properties.h"
#include "common/cards/sub_unit_memoria_edit_model.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/member_filter_options.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/deck.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/encore_event_model.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_edit_rows.h"
#include "town/party/editable_deck.h"
#include "town/party/party_select_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::SubUnitMemoria {

using SubUnitMemoriaEditSortFilter::SortType;

/// One member of the formation edit, with the card she carries. Its grid hears its taps.
class SubUnitMemoriaEditCell final : public InfiniteGridCell {
public:
    // Fills the cell from a row. The third line of text follows the row's SortType, which
    // UpdateSortFilter writes before it binds the grid, so the value shown is the one that the
    // list is sorted by.
    void Setup(const Ref<SubUnitMemoriaEditSubUnitModel>& row)
    {
        // Kept so that OnWake's tap handler can tell a filled cell from one that has had no row
        // yet.
        model = row;
        unitThumbnail->Setup(row);
        const auto& card = row->SubUnitMemoriaModel;
        subUnitMemoriaThumbnail->SetActive(card != nullptr);
        // The key has to be in place before Format below, which fills in the level and the
        // maximum. Without a card the other key stays as it is, with no numbers.
        levelText->SetLocalizationKey(card ? levelLocalization : notSetLevelLocalization);
        if (row->SortType == SortType::TotalPower)
            sortValueText->SetDirectText(LocalizationText::Format(totalBattlePointLocalization, row->UnitTotalPower()));
        else if (row->SortType == SortType::Generation)
            sortValueText->SetDirectText(GenerationName(row->CharacterId));
        else
            sortValueText->SetDirectText(row->Avatar() ? row->Avatar()->ShortName() : std::string());
        // A member without a card has no level to read, so both the thumbnail and the numbers are
        // skipped; the thumbnail was already hidden above.
        if (card) {
            subUnitMemoriaThumbnail->Setup(*card);
            levelText->Format(card->Level, card->MaxLevel());
        }
        goExclusiveEffect->SetActive(row->IsActivatedExclusiveSkillEffect);
        goEncoreEventHardMarker->SetActive(row->SelectableEncoreEventHard);
        goPlusIcon->SetActive(row->IsEditable);
        // In a read-only deck a tap can only open the carried card, so a member without one gets a
        // dead button. For an editable row the button is left alone, since an empty place can be
        // tapped to choose a card.
        if (!row->IsEditable)
            button->SetInteractable(row->IsEquipped());
    }

    void OnWake() override
    {
        // Both markers stay hidden until Setup decides on them, so a cell that has no row yet
        // shows neither.
        goEncoreEventHardMarker->SetActive(false);
        goExclusiveEffect->SetActive(false);
        button->OnClickUp().Subscribe(this, [this] {
            if (model)
                ReportTap();
        });
    }

private:
    // Gives an empty text when the master data has no such character, so the cell shows a blank
    // instead of failing.
    static std::string GenerationName(int characterId)
    {
        const auto character = Table<CharacterData>().FirstOrDefault(characterId);
        return character ? character->GetGenerationName() : std::string();
    }

    Handle<CommonPushButton> button;
    Handle<PartySelectTopThumbnail> unitThumbnail;
    Handle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    Handle<UILocalizationText> sortValueText;
    Handle<UILocalizationText> levelText;
    std::string levelLocalization = "format_level_of_max";
    std::string notSetLevelLocalization;
    Handle<EngineObject> goEncoreEventHardMarker;
    Handle<EngineObject> goExclusiveEffect;
    Handle<EngineObject> goPlusIcon;
    std::string totalBattlePointLocalization = "format_separator";
    FIELDS(button, unitThumbnail, subUnitMemoriaThumbnail, sortValueText, levelText, levelLocalization,
           notSetLevelLocalization, goEncoreEventHardMarker, goExclusiveEffect, goPlusIcon,
           totalBattlePointLocalization)

    Ref<SubUnitMemoriaEditSubUnitModel> model;
};

/// For "TownSubUnitMemoriaEditFilterDialog": the rows that it counts.
class SubUnitMemoriaEditFilterProperties : public Properties {
public:
    BAG_ENTRY(std::vector<Ref<SubUnitMemoriaEditSubUnitModel>>, Models, "Models")
};

namespace {

/// Every member of one deck with the card she carries: cards are given by hand or all at once, and the deck is sent
/// when the player decides.
class TownSubUnitMemoriaEditLayer final : public ViewLayerOf<SubUnitMemoriaEditProperties> {
    // Names the question that OnClickClose asks, and is compared with the name in the answer, so
    // both must use this constant.
    static constexpr std::string_view DiscardEditDialogViewName = "DiscardEditDialog";

    void InitializeOnce() override;

    EditDeckType Mode() const { return GetProperties()->EditDeckType(); }
    Ref<BaseDeck> EditedDeck() const;
    Ref<SubUnitMemoriaEditModel> CardOf(int subUnitMemoriaId) const;
    void SetSubUnitMemoria(int unitId, int subUnitMemoriaId);
    bool HasChangeEdit() const;
    void UpdateUnitModels();
    void UpdateUI();
    void UpdateSortFilter();
    void UpdateAllRemoveButton();
    void UpdateAutoEditButton();
    void AutoEdit(const SubUnitMemoriaEditSortFilter::Rows& units, bool isOnlyActivatedExclusiveSkillEffect);
    void OnClickClose();
    void OnClickAllRemove();
    void OnClickAutoEdit();
    void OnClickDecision();
    void OnClickSubUnitMemoriaEditCell(int index);
    void OnClickOrder();
    void InitializeForEncoreEvent();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> goEmpty;
    Handle<EngineObject> goComment;
    Handle<EngineObject> goTotalPowerComment;
    Handle<UILocalizationText> emptyMessageTitleText;
    Handle<UILocalizationText> emptyMessageText;
    std::string subUnitEmptyMessageTitleLocalization;
    std::string subUnitEmptyMessageLocalization;
    std::string afterFilterEmptyMessageTitleLocalization;
    std::string afterFilterEmptyMessageLocalization;
    std::string discardEditDialogTitleLocalization;
    std::string discardEditDialogMessageLocalization;
    std::string allRemoveToastLocalization;
    std::string allSetToastLocalization;
    std::string notHaveUnequippedSubUnitMemoriaToastLocalization;
    std::string emptySubUnitToastLocalization;
    FIELDS(dialog, sortButton, filterButton, scroll, goEmpty, goComment, goTotalPowerComment, emptyMessageTitleText,
           emptyMessageText, subUnitEmptyMessageTitleLocalization, subUnitEmptyMessageLocalization,
           afterFilterEmptyMessageTitleLocalization, afterFilterEmptyMessageLocalization,
           discardEditDialogTitleLocalization, discardEditDialogMessageLocalization, allRemoveToastLocalization,
           allSetToastLocalization, notHaveUnequippedSubUnitMemoriaToastLocalization, emptySubUnitToastLocalization)

    SubUnitMemoriaEditSortFilter::Rows originalUnitModels;
    // The rows on screen, in the order of the grid, so a tapped index belongs to this list and not
    // to originalUnitModels. Both lists refer to the same row objects: a card set through one is
    // seen through the other.
    SubUnitMemoriaEditSortFilter::Rows unitModels;
    // The cards that rows can refer to: the player's opened cards when editing, or the cards that
    // came with a read-only deck. CardOf finds nothing outside this list.
    std::vector<Ref<SubUnitMemoriaEditModel>> subUnitMemoriaModels;
    // Set in Deck mode only. It comes from the arguments and is shared with whoever opened the
    // view, which is why discarding has to call Cancel on it.
    Ref<EditableDeck> editableDeck;
    // Set in AllUnitDeck mode only, and stays empty when the repository has no such deck, so each
    // use checks it first.
    std::optional<EditableAllUnitDeck> editableAllUnitDeck;
    // Why the button cannot act at the moment, or empty when it can. The click handlers show this
    // text instead of acting, so it must be worked out again after each edit.
    std::string allRemoveToastMessage;
    std::string autoEditToastMessage;
    bool isEditable = false;
};

// Gives an empty handle when the dialog has no such button, as can happen in a read-only deck,
// where Back is the only button set. Callers must test the result.
Handle<CommonPushButton> ButtonOf(const Handle<CommonUniqueDialog>& dialog, ButtonType type)
{
    const auto button = dialog->GetCommonDialogButton(type);
    return button ? button->GetButton() : Handle<CommonPushButton>();
}

// Wires the buttons, loads the cards, builds the rows and shows the first list. The three modes
// differ in where the deck comes from: fixed data in the arguments, the repository, or an editable
// deck handed in by the caller.
void TownSubUnitMemoriaEditLayer::InitializeOnce()
{
    const auto& arguments = *GetProperties();
    isEditable = Mode() != EditDeckType::NotEditable;
    // Back must go through OnClickClose, which may first ask whether to discard the edits. With
    // automatic closing the view would be gone before the question.
    dialog->IsClickBackButtonAutoClose = false;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        switch (type) {
        case ButtonType::Back: OnClickClose(); break;
        case ButtonType::Normal1: OnClickAllRemove(); break;
        case ButtonType::Normal2: OnClickAutoEdit(); break;
        case ButtonType::Normal3: OnClickDecision(); break;
        default: break;
        }
    });
    goComment->SetActive(!isEditable);
    goTotalPowerComment->SetActive(isEditable);

    // A single deck keeps the order of its formation and is shown whole, so it has neither sorting
    // nor filtering.
    const bool isSortFilterShown = Mode() != EditDeckType::Deck;
    sortButton->SetActive(isSortFilterShown);
    filterButton->SetActive(isSortFilterShown);
    if (isSortFilterShown) {
        sortButton->SortButton()->OnClickUp().Subscribe(this, [this] {
            Director()
                .Push(ViewNames::TownSubUnitMemoriaEditSortDialog)
                .OnResult(this, [this](const ListDialogAnswer& sort) {
                    if (sort.IsChanged())
                        UpdateSortFilter();
                });
        });
        sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrder(); });
        filterButton->OnClickUp().Subscribe(this, [this] {
            const auto filter = New<SubUnitMemoriaEditFilterProperties>();
            // Hands over the unfiltered rows, so that the dialog counts against the whole deck.
            // With the shown rows, a filter already in use would lower the total and hide members
            // from the count.
            filter->SetModels(originalUnitModels);
            Director()
                .Push(ViewNames::TownSubUnitMemoriaEditFilterDialog, filter)
                .OnResult(this, [this](const ListDialogAnswer& chosen) {
                    if (chosen.IsChanged())
                        UpdateSortFilter();
                });
        });
    }

    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) { OnClickSubUnitMemoriaEditCell(index); });

    // The cards must be loaded before any row is made, because addRow looks each one up through
    // CardOf. In the other order the lookup would find nothing and members would appear to carry
    // no card.
    if (isEditable) {
        for (const auto& record : EntityRepository::Get<SubUnitMemoriaEntity>()->OpenedSubUnitMemorias())
            subUnitMemoriaModels.push_back(New<SubUnitMemoriaEditModel>(record));
    } else if (const auto& fixed = arguments.NotEditableDeck()) {
        for (const auto& record : fixed->SubUnitMemorias)
            subUnitMemoriaModels.push_back(New<SubUnitMemoriaEditModel>(record));
    }

    const auto addRow = [this](Ref<SubUnitMemoriaEditSubUnitModel> row, int subUnitMemoriaId) {
        row->SetSubUnitMemoriaModel(CardOf(subUnitMemoriaId));
        originalUnitModels.push_back(std::move(row));
    };
    const bool isDeck = Mode() == EditDeckType::Deck;
    if (Mode() == EditDeckType::NotEditable) {
        if (const auto& fixed = arguments.NotEditableDeck()) {
            for (const auto& unit : fixed->SubUnits)
                addRow(New<SubUnitMemoriaEditSubUnitModel>(unit), unit->sub_unit_memoria_id);
        }
    } else if (Mode() == EditDeckType::AllUnitDeck) {
        // When the repository has no deck of this type, no row is made and the list stays empty.
        if (const auto info = EntityRepository::Get<DeckEntity>()->GetAllUnitDeck(arguments.AllUnitDeckType())) {
            editableAllUnitDeck.emplace(New<AllUnitDeck>(info));
            for (const auto& unit : editableAllUnitDeck->EditDeck()->SubUnits())
                addRow(New<SubUnitMemoriaEditSubUnitModel>(unit), unit->SubUnitMemoriaId());
        }
        // Runs after the rows are made, since it marks the rows that already exist.
        if (arguments.AllUnitDeckType() == AllUnitDeckType::encore_event)
            InitializeForEncoreEvent();
    } else if ((editableDeck = arguments.EditableDeck())) {
        for (const auto& unit : editableDeck->Deck()->SubUnits())
            addRow(New<SubUnitMemoriaEditSubUnitModel>(unit), unit->SubUnitMemoriaId());
    }
    // A single deck is not filtered, so an empty list there means that it has no members. In the
    // other modes the text speaks of the filter instead.
    emptyMessageTitleText->SetLocalizationKey(isDeck ? subUnitEmptyMessageTitleLocalization
                                                     : afterFilterEmptyMessageTitleLocalization);
    emptyMessageText->SetLocalizationKey(isDeck ? subUnitEmptyMessageLocalization
                                                : afterFilterEmptyMessageLocalization);

    dialog->Open();
    if (!isEditable)
        dialog->SetButtons({{.buttonType = ButtonType::Back, .labelNameLocalization = "dialog_button_close"}});
    // Nothing has been edited yet, so there is nothing to send. UpdateUI enables the button once
    // HasChangeEdit is true.
    if (const auto decision = ButtonOf(dialog, ButtonType::Normal3))
        decision->SetInteractable(false);
    UpdateSortFilter();
    UpdateAllRemoveButton();
    UpdateAutoEditButton();
}

// Marks the members who meet the breakthrough condition of the event's hard difficulty. The limit
// is inclusive: with a minimum of 3, a member at 3 is marked and one at 2 is not. Without an event
// for the raid, or without such a condition, the rows are left untouched.
void TownSubUnitMemoriaEditLayer::InitializeForEncoreEvent()
{
    if (originalUnitModels.empty())
        return;
    const auto encore = Table<RaidEncoreEventData>().FirstOrDefault(GetProperties()->RaidId());
    const auto condition = encore ? encore->MinBreakthroughCondition(RaidEncoreEventDifficulty::hard) : nullptr;
    if (!condition)
        return;
    for (const auto& row : originalUnitModels) {
        const auto& unit = row->DeckSubPlayerUnit();
        row->SelectableEncoreEventHard = unit && unit->Breakthrough() >= condition->MinBreakthroughCount;
    }
}

// The deck that edits go to, or null in a read-only view or when no deck was found.
// UpdateUnitModels relies on the null to do nothing.
Ref<BaseDeck> TownSubUnitMemoriaEditLayer::EditedDeck() const
{
    if (Mode() == EditDeckType::AllUnitDeck && editableAllUnitDeck)
        return editableAllUnitDeck->EditDeck();
    if (Mode() == EditDeckType::Deck && editableDeck)
        return editableDeck->Deck();
    return nullptr;
}

// Null stands for no card: for the id 0, and also for an id that is not among the loaded cards, so
// such a member is shown without one.
Ref<SubUnitMemoriaEditModel> TownSubUnitMemoriaEditLayer::CardOf(int subUnitMemoriaId) const
{
    if (subUnitMemoriaId == 0)
        return nullptr;
    const auto found = std::ranges::find_if(subUnitMemoriaModels, [&](const Ref<SubUnitMemoriaEditModel>& card) {
        return card->SubUnitMemoria->Id == subUnitMemoriaId;
    });
    return found == subUnitMemoriaModels.end() ? nullptr : *found;
}

// Changes the deck only. The rows still hold the old card until UpdateUnitModels reads the deck
// again, or until the caller sets the row itself, as AutoEdit does.
void TownSubUnitMemoriaEditLayer::SetSubUnitMemoria(int unitId, int subUnitMemoriaId)
{
    if (Mode() == EditDeckType::AllUnitDeck && editableAllUnitDeck)
        editableAllUnitDeck->EditDeck()->SetSubUnitMemoria(unitId, subUnitMemoriaId);
    else if (Mode() == EditDeckType::Deck && editableDeck)
        editableDeck->SetSubUnitMemoria(unitId, subUnitMemoriaId);
}

// Decides both whether the decision button can be pressed and whether closing asks first. A
// read-only view has no changes, so it closes at once.
bool TownSubUnitMemoriaEditLayer::HasChangeEdit() const
{
    if (Mode() == EditDeckType::AllUnitDeck)
        return editableAllUnitDeck && editableAllUnitDeck->HasChangeEdit();
    if (Mode() == EditDeckType::Deck)
        return editableDeck && editableDeck->IsSaveRequired();
    return false;
}

// Copies the cards from the deck back into the rows, matching them by unit id, then refreshes the
// screen. It goes through all the rows and not just the edited one, so that whatever an edit did
// to other members in the deck shows as well.
void TownSubUnitMemoriaEditLayer::UpdateUnitModels()
{
    const auto deck = EditedDeck();
    if (!deck)
        return;
    for (const auto& row : originalUnitModels) {
        const auto unit = std::ranges::find_if(
            deck->SubUnits(), [&](const Ref<TeamUnit>& each) { return each->UnitId() == row->UnitId(); });
        // A row whose member is not in the deck keeps the card it had.
        if (unit != deck->SubUnits().end())
            row->SetSubUnitMemoriaModel(CardOf((*unit)->SubUnitMemoriaId()));
    }
    UpdateUI();
}

// Call this after the rows are up to date: the two toast messages and the shown list are worked
// out from them, while the decision button asks the deck.
void TownSubUnitMemoriaEditLayer::UpdateUI()
{
    if (const auto decision = ButtonOf(dialog, ButtonType::Normal3))
        decision->SetInteractable(HasChangeEdit());
    UpdateSortFilter();
    UpdateAllRemoveButton();
    UpdateAutoEditButton();
}

// Rebuilds the shown rows from the full list each time, so loosening a filter brings members back.
// Rebinding also makes the cells show cards that have just changed.
void TownSubUnitMemoriaEditLayer::UpdateSortFilter()
{
    if (Mode() == EditDeckType::Deck) {
        unitModels = originalUnitModels;
    } else {
        const auto sort = SubUnitMemoriaEditSortFilter::StoredSort();
        const auto filter = SubUnitMemoriaEditSortFilter::StoredFilter();
        // Every row is told the sort type, including those about to be filtered out, because the
        // cells read it to choose which value to show.
        for (const auto& row : originalUnitModels)
            row->SortType = static_cast<SortType>(sort->SortType());
        unitModels = SubUnitMemoriaEditSortFilter::ExecuteSortFilter(originalUnitModels, *sort, *filter);
        sortButton->SetText(SubUnitMemoriaEditSortFilter::GetSortName(static_cast<SortType>(sort->SortType())));
        sortButton->SetIsAscendingOrder(sort->IsAscending());
        filterButton->SetStateOn(filter->UseFilter(), true);
    }
    goEmpty->SetActive(unitModels.empty());
    // Must bind the very list that OnClickSubUnitMemoriaEditCell indexes; binding another would
    // open the wrong member.
    scroll->Bind<SubUnitMemoriaEditCell>(unitModels);
}

void TownSubUnitMemoriaEditLayer::OnClickOrder()
{
    const auto sort = SubUnitMemoriaEditSortFilter::StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    // Saved before the refresh, since UpdateSortFilter does not take the changed object but asks
    // for the stored sort again.
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    UpdateSortFilter();
}

void TownSubUnitMemoriaEditLayer::UpdateAllRemoveButton()
{
    if (!isEditable)
        return;
    const bool hasCard = std::ranges::any_of(originalUnitModels, [](const auto& row) { return row->IsEquipped(); });
    allRemoveToastMessage = hasCard ? std::string() : LocalizationText::Get(allRemoveToastLocalization);
    // Changes only the colour and leaves the button able to be pressed, so that a tap can still
    // explain through the toast why nothing happens.
    if (const auto button = ButtonOf(dialog, ButtonType::Normal1))
        button->SetColor(hasCard);
}

// Works out whether automatic choice has anything to do: it needs a member without a card and a
// card that nobody in the deck carries. With 5 members of whom 3 carry cards, 3 cards leave none
// to give and the toast says so, while a fourth card clears the message.
void TownSubUnitMemoriaEditLayer::UpdateAutoEditButton()
{
    if (!isEditable)
        return;
    const int carried = Count(originalUnitModels, [](const auto& row) { return row->IsEquippedSubUnitMemoria(); });
    // Tested first, because with no members the next test would compare 0 with 0 and claim that
    // everyone has a card.
    if (originalUnitModels.empty())
        autoEditToastMessage = LocalizationText::Get(emptySubUnitToastLocalization);
    else if (carried == Count(originalUnitModels))
        autoEditToastMessage = LocalizationText::Get(allSetToastLocalization);
    else if (!subUnitMemoriaModels.empty() && carried < Count(subUnitMemoriaModels))
        autoEditToastMessage.clear();
    else
        autoEditToastMessage = LocalizationText::Get(notHaveUnequippedSubUnitMemoriaToastLocalization);
    if (const auto button = ButtonOf(dialog, ButtonType::Normal2))
        button->SetColor(autoEditToastMessage.empty());
}

void TownSubUnitMemoriaEditLayer::OnClickAllRemove()
{
    if (!allRemoveToastMessage.empty()) {
        ShowToast(this, allRemoveToastMessage);
        return;
    }
    if (Mode() == EditDeckType::AllUnitDeck && editableAllUnitDeck)
        editableAllUnitDeck->EditDeck()->AllRemoveSubUnitMemoria();
    else if (Mode() == EditDeckType::Deck && editableDeck)
        editableDeck->AllRemoveSubUnitMemoria();
    // Removal changed the deck alone, so the rows are read back from it.
    UpdateUnitModels();
}

void TownSubUnitMemoriaEditLayer::OnClickAutoEdit()
{
    if (!autoEditToastMessage.empty()) {
        ShowToast(this, autoEditToastMessage);
        return;
    }
    if (Mode() == EditDeckType::NotEditable)
        return;
    // The order decides who chooses first. A single deck goes by its formation; an all-unit deck
    // goes by total power, whatever sort the player has stored for the list. The rows are shared
    // objects, so cards set on the sorted list also reach originalUnitModels.
    const auto rows = Mode() == EditDeckType::Deck
                          ? originalUnitModels
                          : SubUnitMemoriaEditSortFilter::ExecuteSort(originalUnitModels, SortType::TotalPower, false);
    const int carried = Count(rows, [](const auto& row) { return row->IsEquippedSubUnitMemoria(); });
    if (carried == Count(rows) || carried == Count(subUnitMemoriaModels))
        return;
    // Two passes. The first gives out only cards that activate a member's exclusive effect, and
    // the second fills the remaining places by parameter value. In a single pass, an early member
    // could take, for its value alone, the card whose effect a later member would have activated.
    AutoEdit(rows, true);
    AutoEdit(rows, false);
    // UpdateUI is enough here, because AutoEdit has already written each pick to both the deck and
    // its row.
    UpdateUI();
}

// Gives each member without a card the best unused one, in the order of the rows. Cards already
// carried are not moved. With the flag set, a member for whom no unused card activates the effect
// is passed over and stays empty.
void TownSubUnitMemoriaEditLayer::AutoEdit(const SubUnitMemoriaEditSortFilter::Rows& units,
                                           bool isOnlyActivatedExclusiveSkillEffect)
{
    // Built anew in each call from the rows, so the second pass knows what the first one gave out.
    // It grows with each pick, which keeps one card from going to two members.
    std::vector<int> used;
    for (const auto& row : units) {
        if (row->SubUnitMemoriaModel)
            used.push_back(row->SubUnitMemoriaModel->SubUnitMemoria->Id);
    }
    for (const auto& row : units) {
        if (row->SubUnitMemoriaModel)
            continue;
        // Once every card is used the remaining members stay empty: with 3 cards and 5 members,
        // the loop ends when it reaches the next empty member after the third card is given.
        if (Count(used) >= Count(subUnitMemoriaModels))
            return;
        // Sorted again for each member, since the value of a card depends on the type of the unit.
        // The higher value comes first, and equal values go by the lower id: cards 7 and 3, both
        // worth 120, come as 3, 7. The result therefore does not depend on the order in which the
        // cards were loaded.
        const auto candidates = Sorted(
            Where(subUnitMemoriaModels, [&](const auto& card) { return !Contains(used, card->SubUnitMemoria->Id); }),
            [&](const auto& a, const auto& b) {
                const float av = a->GetUnitMainParameterValue(row->UnitType());
                const float bv = b->GetUnitMainParameterValue(row->UnitType());
                return av != bv ? av > bv : a->SubUnitMemoria->Id < b->SubUnitMemoria->Id;
            });
        // Takes the first match in the sorted list, so of several cards that activate the effect,
        // the one with the highest value wins.
        const auto activating = std::ranges::find_if(candidates, [&](const Ref<SubUnitMemoriaEditModel>& card) {
            return card->IsActivatedExclusiveSkillEffect(row->DeckSubPlayerUnit());
        });
        Ref<SubUnitMemoriaEditModel> pick;
        if (activating != candidates.end())
            pick = *activating;
        else if (!isOnlyActivatedExclusiveSkillEffect && !candidates.empty())
            pick = candidates.front();
        if (!pick)
            continue;
        // Deck and row are set together; if only one were, the screen and the data to be sent
        // would differ.
        SetSubUnitMemoria(row->UnitId(), pick->SubUnitMemoria->Id);
        row->SetSubUnitMemoriaModel(pick);
        used.push_back(pick->SubUnitMemoria->Id);
    }
}

void TownSubUnitMemoriaEditLayer::OnClickDecision()
{
    // Runs with the response to the update, so the view stays open until then. The result tells
    // the opener that the deck has changed.
    const auto done = [this](const Ref<IDeckEditResponse>&) {
        const auto result = New<PopSubUnitMemoriaEditProperties>();
        result->IsChange = true;
        PopOwnView(result);
    };
    if (Mode() == EditDeckType::AllUnitDeck && editableAllUnitDeck)
        editableAllUnitDeck->RequestUpdate(this, done);
    else if (Mode() == EditDeckType::Deck && editableDeck)
        editableDeck->RequestUpdate(this, done);
}

// Closes at once when nothing was edited; otherwise it asks, and any answer but the primary button
// keeps the view and the edits.
void TownSubUnitMemoriaEditLayer::OnClickClose()
{
    if (!HasChangeEdit()) {
        Director().Pop();
        return;
    }
    const auto question = New<CommonDialogProperties>();
    question->SetViewName(std::string(DiscardEditDialogViewName));
    question->SetTitle(LocalizationText::Get(discardEditDialogTitleLocalization));
    question->SetMessage(LocalizationText::Get(discardEditDialogMessageLocalization));
    question->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    question->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    Director().Push(ViewNames::CommonDialog, question).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ViewName() != DiscardEditDialogViewName || answer.ClickButtonType() != ViewButtonType::Primary)
            return;
        // The single deck is shared with the opener, so its edits must be undone before leaving.
        // The all-unit deck is held by this layer and needs no such step.
        if (Mode() == EditDeckType::Deck && editableDeck)
            editableDeck->Cancel();
        Director().Pop();
    });
}

void TownSubUnitMemoriaEditLayer::OnClickSubUnitMemoriaEditCell(int index)
{
    if (index < 0 || index >= Count(unitModels))
        return;
    // Refers into unitModels, which is replaced whenever the list is refreshed. The callback below
    // therefore does not capture it and takes the ids from the answer.
    const auto& row = unitModels[index];
    if (!isEditable) {
        // A card of a deck that cannot be edited opens read only, with the member who carries it.
        if (row->IsEquipped()) {
            const auto card = New<OtherPlayer::TownOtherPlayerSubUnitMemoriaProperties>();
            card->SubUnitMemoria = row->SubUnitMemoria();
            card->SubUnit = row->DeckSubPlayerUnit();
            Director().Push(ViewNames::TownOtherPlayerSubUnitMemoriaDialog, card);
        }
        return;
    }
    const auto change = New<SubUnitMemoriaChangeProperties>();
    change->SetUnitId(row->UnitId());
    change->SetIsEnableRemove(true);
    if (Mode() == EditDeckType::AllUnitDeck && editableAllUnitDeck)
        change->SetDeck(editableAllUnitDeck->EditDeck());
    else if (editableDeck)
        change->SetDeck(editableDeck->ToModifiedDeck());
    Director()
        .Push(ViewNames::TownSubUnitMemoriaChangeDialog, change)
        .OnResult(this, [this](const PopSubUnitMemoriaChangeProperties& answer) {
            if (!answer.IsChange())
                return;
            // The edited deck is changed first and the rows are then read from it. In the other
            // order the grid would still show the old card.
            SetSubUnitMemoria(answer.UnitId(), answer.SubUnitMemoriaId());
            UpdateUnitModels();
        });
}

// The layer gets no sort from this dialog, only word that it changed, and then reads the stored
// sort again. The dialog must therefore store under the same name that StoredSort reads.
REGISTER_SORT_DIALOG(TownSubUnitMemoriaEditSortDialogLayer,
                     {.storedUnder = Always(SubUnitMemoriaEditSortFilter::SortViewName),
                      .prepare = [] { SubUnitMemoriaEditSortFilter::StoredSort(); }});

REGISTER_FILTER_DIALOG(TownSubUnitMemoriaEditFilterDialogLayer,
                       {.storedUnder = Always(SubUnitMemoriaEditSortFilter::FilterViewName),
                        .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
                            // Those still in the group, and the former members whom the deck lists.
                            const auto listed =
                                Select(PropertiesAs<SubUnitMemoriaEditFilterProperties>(arguments)->Models(),
                                       [](const auto& row) { return row->CharacterId; });
                            // An id with no character in the master data is offered only if the
                            // deck lists it, since the null check guards the second test alone.
                            const auto options = Where(MemberOptions(), [&](const FilterOption& option) {
                                const auto character = Table<CharacterData>().FirstOrDefault(option.first);
                                return Contains(listed, option.first) || (character && character->IsJoin());
                            });
                            return {{options, ToInt(SubUnitMemoriaEditSortFilter::FilterType::Member)}};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                // Counts with the filter passed in, which need not be the stored
                                // one. The pair is the matching rows and then all rows: 4 matches
                                // in a deck of 20 give 4 and 20.
                                const auto rows = PropertiesAs<SubUnitMemoriaEditFilterProperties>(arguments)->Models();
                                return std::pair(Count(SubUnitMemoriaEditSortFilter::ExecuteFilter(rows, filter)),
                                                 Count(rows));
                            }});

} // namespace

REGISTER_COMPONENT(SubUnitMemoriaEditCell);
REGISTER_COMPONENT(TownSubUnitMemoriaEditLayer);

} // namespace Orvel::SubUnitMemoria
