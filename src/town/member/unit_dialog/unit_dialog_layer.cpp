/*
 * Shows the units that can fill a deck slot in a scrolling grid, and hands the choice back once
 * the frame has closed. On appearing, the layer builds its models from the deck; Refresh then
 * filters and sorts them into sortFilterModels, and RefreshGrid binds the cells to that list. A
 * changed sort or filter repeats those two steps over the same models. The answer waits in
 * exitProperties: the empty unit id at first, the tapped unit's id after a tap, null after Back.
 */
#include "town/member/unit_dialog/unit_dialog_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/battle_state_filter.h"
#include "town/member/unit_dialog/member_filter_dialog_properties.h"
#include "town/member/unit_dialog/unit_dialog_model.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {

using Models = MemberSortFilter::Models;
using SortType = MemberSortFilter::SortType;

namespace TownMemberUnitDialog {

// Lists Front, Support and Waiting units in that order; a team that the deck lacks adds nothing.
// Units with an id in disabledUnitIds are still listed, with false in place of true for the
// model's third argument.
Models BuildModels(const Deck& deck, const std::vector<int>& disabledUnitIds, bool isBonusIgnored)
{
    Models models;
    const auto add = [&](TeamType teamType, auto isListed) {
        if (const auto team = deck.GetTeam(teamType))
            for (const Ref<TeamUnit>& unit : team->TeamUnits())
                if (isListed(*unit))
                    models.push_back(New<UnitDialogModel>(deck.DeckNumber(), unit,
                                                          !Contains(disabledUnitIds, unit->UnitId()), isBonusIgnored));
    };
    // Deck slots without a sub-unit are empty and get no cell.
    const auto isMember = [](const TeamUnit& unit) { return unit.SubUnit() != nullptr; };
    add(TeamType::Front, isMember);
    add(TeamType::Support, isMember);
    // The avatar is tested before IsOpen, which receives it dereferenced.
    add(TeamType::Waiting,
        [](const TeamUnit& unit) { return unit.SubUnitAvatar() && IsOpen(*(unit.SubUnitAvatar())); });
    return models;
}

bool IsPromotionRequired(const Models& models)
{
    // Needs both a Front unit that cannot be tapped and at least one Support unit. If all Front
    // units can be tapped, or Support is empty, the answer is false. Since it takes the models, it
    // should be given the whole list and not a filtered one.
    const auto teamOf = [](const Ref<UnitDialogModel>& model) { return model->TeamUnit()->TeamType(); };
    return Any(models,
               [&](const auto& model) {
                   return teamOf(model) == TeamType::Front && !model->Avatar()->IsInteractable();
               }) &&
           Any(models, [&](const auto& model) { return teamOf(model) == TeamType::Support; });
}

std::optional<std::string_view> SortButtonKey(SortType sortType)
{
    // The value is cast from a stored number, so it can lie outside the enumerators; it then falls
    // through to the empty answer.
    switch (sortType) {
    case SortType::TotalPower: return "TownMemberSortDialogLayer-04";
    case SortType::Rarity: return "TownMemberSortDialogLayer-11";
    case SortType::Get: return "TownMemberSortDialogLayer-05";
    case SortType::Period: return "TownMemberSortDialogLayer-06";
    case SortType::Syllabary: return "TownMemberSortDialogLayer-07";
    }
    return std::nullopt;
}

} // namespace TownMemberUnitDialog

namespace {

Ref<SortData> StoredSort()
{
    // Refresh and FlipSortOrder both read the sort through here, so that they ask for the same
    // entry with the same arguments.
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(std::string(ViewNames::TownMemberSortDialog),
                                                                       false, ToInt(SortType::TotalPower));
}

/// A unit of the unit dialog with the label of the current sort, her "new" mark and her sub-unit memoria's.
class AvatarThumbnailSortFilterName final : public InfiniteGridCell {
public:
    void Setup(const UnitDialogModel& model, SortType sortType);
    void OnWake() override
    {
        // Subscribed once on waking and not in Setup, which runs again whenever the cell is bound
        // to another unit.
        cell->OnTapped().Subscribe(this, [this](const AvatarThumbnailTap&) { ReportTap(); });
    }

private:
    Handle<AvatarThumbnailCell> cell;
    Handle<UILocalizationText> labelText;
    Handle<CommonBadge> badge;
    Handle<EngineObject> subUnitMemoriaIconObject;
    Handle<EngineObject> activatedSubUnitMemoriaExclusiveIconObject;
    // A localisation key and not the format itself; Setup looks the format up and puts the total
    // battle points into it.
    std::string totalBattlePointKey = "format_separator";
    FIELDS(cell, labelText, badge, subUnitMemoriaIconObject, activatedSubUnitMemoriaExclusiveIconObject,
           totalBattlePointKey)
};

void AvatarThumbnailSortFilterName::Setup(const UnitDialogModel& model, SortType sortType)
{
    badge->GetObject()->SetActive(model.IsBadge());
    cell->Setup(*model.Avatar(), false);
    const TeamUnit& unit = *model.TeamUnit();
    // The label shows what the list is sorted by where that is a power or a generation; under the
    // other sorts it is the short name.
    if (sortType == SortType::TotalPower)
        labelText->SetFormat(LocalizationText::Get(totalBattlePointKey), unit.TotalBattlePoint());
    else if (sortType == SortType::Period)
        labelText->SetDirectText(unit.SubUnit()->GetCharacter()->GetGenerationName());
    else
        labelText->SetDirectText(model.Avatar()->Avatar()->ShortName());
    // At most one of the two icons shows. The activated one wins: a unit with the memoria equipped
    // and its exclusive effect active shows only that.
    const bool isActivated = model.HasActivatedSubUnitMemoriaExclusiveSkillEffect();
    subUnitMemoriaIconObject->SetActive(model.IsEquippedSubUnitMemoria() && !isActivated);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(isActivated);
}

/// The list from which the player picks a unit for a slot of a deck, removes the slot's unit, or looks one up. It
/// answers with the unit's id, with the empty unit id to remove, or with nothing.
class TownMemberUnitDialogLayer final : public ViewLayerOf<TownMemberUnitDialogProperties> {
public:
    using DisplayMode = UnitDialogDisplayMode;

    /// The frame's title and buttons in one mode.
    struct DisplayParameter {
        UnitDialogDisplayMode displayMode{};
        CommonUniqueDialog::Parameters parameters;
        FIELDS(displayMode, parameters)
    };

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    // Works out the list and updates the buttons, the counts and the alert, but not the cells;
    // RefreshGrid has to follow for the grid to match.
    void Refresh();
    void RefreshGrid();
    void OnClickButton(ButtonType type);
    void OpenFilterDialog();
    void OpenSortDialog();
    /// After the sort or the filter has changed.
    void ShowAgain();
    void FlipSortOrder();

    std::string promotionTitle;
    std::string promotionMessage;
    std::string promotionBackButton;
    std::string promotionPrimaryButton;
    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> posessionText;
    // One entry for each mode that the dialog can open in; of several for the same mode, the first
    // is used.
    std::vector<DisplayParameter> displayParameters;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    Handle<EngineObject> alertObject;
    FIELDS(promotionTitle, promotionMessage, promotionBackButton, promotionPrimaryButton, dialog, gridScroll,
           posessionText, displayParameters, sortButton, filterButton, alertObject)

    Models models;
    // The units as the grid shows them. Cell and tap indices refer to this list, not to `models`.
    Models sortFilterModels;
    // The sort of the last Refresh, from which the cells choose their labels.
    SortType sortType = SortType::TotalPower;
    // Passed on when the frame closes. Null stands for no answer: before the frame opens, and
    // after Back.
    Ref<TownMemberUnitDialogExitProperties> exitProperties;
    Ref<BattleStateFilter> battleStateFilter;
};

void TownMemberUnitDialogLayer::InitializeOnce()
{
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // The index comes from the grid, so it is checked against the current list before use.
        if (!IsInRange(sortFilterModels, index))
            return;
        ComponentLocator::Get<UnitDialogBadgeManager>()->MarkAsViewedAndSave();
        // Replaces the empty unit id set on opening, which would otherwise ask for the slot's unit
        // to be removed.
        if (exitProperties)
            exitProperties->SetUnitId(sortFilterModels[static_cast<size_t>(index)]->Avatar()->Avatar()->GetUnitId());
        dialog->Close();
    });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    // Popping only once the frame has closed lets its animation finish first.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(exitProperties); });
    sortButton->SortButton()->OnClickUp().Subscribe(this, [this] { OpenSortDialog(); });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { FlipSortOrder(); });
    filterButton->OnClickUp().Subscribe(this, [this] { OpenFilterDialog(); });
}

void TownMemberUnitDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    // Makes sure the entry exists before it is read below; a caller that leaves it out disables
    // nothing.
    if (!arguments->Has("KeyDisabledUnitIds"))
        arguments->SetDisabledUnitIds({});
    models = TownMemberUnitDialog::BuildModels(*arguments->Deck(), arguments->DisabledUnitIds(),
                                               arguments->IsBonusIgnored());
    // Built from the avatars of all the models, so it stays valid when the filter changes and can
    // be shared with the filter dialog.
    battleStateFilter = New<BattleStateFilter>(
        Select(models, [](const Ref<UnitDialogModel>& model) { return model->Avatar()->Avatar()->GetAvatarId(); }));

    // The order matters: RefreshGrid binds as many cells as Refresh has kept and labels them by
    // the sort that it stored, and the grid is initialised before cells are bound to it.
    Refresh();
    gridScroll->Initialize();
    RefreshGrid();

    const auto mode = arguments->DisplayMode();
    const auto parameter =
        TryFirst(displayParameters, [&](const DisplayParameter& candidate) { return candidate.displayMode == mode; });
    if (!parameter) {
        // The frame stays closed, and only its closing pops the view: leave at once rather than stand unseen.
        LogError("DisplayMode ({0}) is not set up", ToString(mode));
        Director().Pop();
        return;
    }
    dialog->Open(parameter->parameters);
    exitProperties = New<TownMemberUnitDialogExitProperties>();
    exitProperties->SetDisplayMode(mode);
    // The starting answer is the empty unit id, so closing by the Normal1 button without a tap
    // means removal.
    exitProperties->SetUnitId(UnitConstants::EmptyUnitId);
}

void TownMemberUnitDialogLayer::Refresh()
{
    const auto store = ComponentLocator::Get<SortFilterDataManager>();
    const Ref<FilterData> filter = store->GetFilterData(std::string(ViewNames::TownMemberFilterDialog));
    const Ref<SortData> sort = StoredSort();
    // Starts from the full list each time, so units that an earlier filter dropped come back when
    // it is loosened.
    sortFilterModels = MemberSortFilter::ExecuteSortFilter(models, *filter, *sort, battleStateFilter.Get());

    // The button is lit only if some category has a value ticked; a stored category with an empty
    // choice does not count.
    filterButton->SetIsOn(Any(filter->Infos(), [](const Ref<FilterInfo>& info) {
        return info->EnableFilters() && !info->EnableFilters()->empty();
    }));
    sortButton->SetIsAscendingOrder(sort->IsAscending());
    // Copied here so that the cells, which are bound later, label themselves by the sort that
    // ordered the list.
    sortType = static_cast<SortType>(sort->SortType());
    if (const auto key = TownMemberUnitDialog::SortButtonKey(sortType))
        sortButton->SetText(LocalizationText::Get(*key));
    else
        LogError("[TownMemberUnitDialogLayer] unsupported sort");

    // Both numbers include the deck's units, which no filter drops: 10 of them and 5 of 40 waiting
    // units read as 15 and 50.
    posessionText->Format(Count(sortFilterModels), Count(models));
    // For the same reason this shows only when the list holds no deck units and no waiting unit is
    // left.
    alertObject->SetActive(sortFilterModels.empty());
}

void TownMemberUnitDialogLayer::RefreshGrid()
{
    // The callback reads the members when a cell is bound, not copies taken now, so
    // sortFilterModels must not change without a new binding. Cells of another type are left
    // alone.
    gridScroll->BindCells(Count(sortFilterModels), [this](InfiniteGridCell& cell) {
        if (const auto sortFilterName = dynamic_cast<AvatarThumbnailSortFilterName*>(&cell))
            sortFilterName->Setup(*At(sortFilterModels, cell.Index()), sortType);
    });
    // After a new order or filter the old scroll position would point at unrelated units.
    gridScroll->ScrollToTop();
    gridScroll->Refresh();
}

void TownMemberUnitDialogLayer::OnClickButton(ButtonType type)
{
    // Stands before the branches, so every button marks the badges as viewed, Back included.
    ComponentLocator::Get<UnitDialogBadgeManager>()->MarkAsViewedAndSave();
    const auto arguments = GetProperties();
    if (type == ButtonType::Normal1) {
        // The question comes only in the removable mode, unless the caller has switched it off,
        // and only if removal leaves a Support unit to be promoted. The check uses all the models,
        // so the current filter has no influence on it.
        if (arguments->DisplayMode() == DisplayMode::EditRemovable && !arguments->DisablePromotionDialog() &&
            TownMemberUnitDialog::IsPromotionRequired(models)) {
            const auto question = New<CommonDialogProperties>();
            question->SetIsMountDialog(true);
            question->SetTitle(LocalizationText::Get(promotionTitle));
            question->SetMessage(LocalizationText::Get(promotionMessage));
            question->SetBackButton(LocalizationText::Get(promotionBackButton));
            question->SetPrimaryButton(LocalizationText::Get(promotionPrimaryButton));
            // Only the primary button goes on with the removal; after any other answer the list
            // stays open as it was.
            const auto answered = [this](const PopCommonDialogProperties& answer) {
                if (answer.ClickButtonType() == ViewButtonType::Primary)
                    dialog->Close();
            };
            Director().Push(ViewNames::CommonDialog, question).OnResult(this, answered);
            // Leaves without closing: the frame waits behind the question, and exitProperties
            // still holds the empty unit id for a later yes.
            return;
        }
        dialog->Close();
    } else if (type == ButtonType::Back) {
        // Cleared before closing, because the handler of OnClosed passes on whatever is held at
        // that moment.
        exitProperties = nullptr;
        dialog->Close();
    }
}

void TownMemberUnitDialogLayer::ShowAgain()
{
    Refresh();
    RefreshGrid();
}

void TownMemberUnitDialogLayer::OpenFilterDialog()
{
    const auto arguments = New<TownMemberFilterDialogProperties>();
    // The full list and the same battle-state filter as in Refresh, so that the dialog's count
    // matches what the list will show.
    arguments->SetModels(models);
    arguments->SetBattleStateFilter(battleStateFilter);
    const auto filtered = [this](const ListDialogAnswer& answer) {
        // An unchanged answer skips the refresh, which would throw the player back to the top of
        // the grid.
        if (answer.IsChanged())
            ShowAgain();
    };
    Director().Push(ViewNames::TownMemberFilterDialog, arguments).OnResult(this, filtered);
}

void TownMemberUnitDialogLayer::OpenSortDialog()
{
    const auto sorted = [this](const ListDialogAnswer& answer) {
        if (answer.IsChanged())
            ShowAgain();
    };
    // Pushed without arguments: the choice travels through the stored sort, which Refresh reads
    // again.
    Director().Push(ViewNames::TownMemberSortDialog).OnResult(this, sorted);
}

void TownMemberUnitDialogLayer::FlipSortOrder()
{
    const Ref<SortData> sort = StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    // Saved before Refresh, which fetches the sort from the store and not from this variable.
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    Refresh();
    RefreshGrid();
}

} // namespace

REGISTER_COMPONENT(AvatarThumbnailSortFilterName);
REGISTER_COMPONENT(TownMemberUnitDialogLayer);

} // namespace Orvel
