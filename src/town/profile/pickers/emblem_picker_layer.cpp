/*
 * Shows the listed emblems in a scrolling grid where the player picks a main and a sub emblem on
 * two tabs. The layer marks the models that match the ids in the pending change, and the cells
 * draw themselves from those marks, so a pick sets flags on the shared models and refreshes the
 * grid. Sorting and filtering rebuild only the displayed list and leave the full one alone. Picks
 * reach the pending change when the change button is pressed; the other dialog buttons close
 * without writing them.
 */
#include "base/containers/collections.h"
#include "common/profile/change_difference_profile.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "messages/tooltip_messages.h"
#include "network/apis/player/profile_records.h"
#include "town/profile/pickers/emblem_sort_filter.h"
#include "town/profile/pickers/picker_wallet.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

// The names of the two dialogs that this layer opens also serve as the keys of the stored sort and
// filter settings.
const std::string SortViewName(ViewNames::TownSelectProfileEmblemSortDialog);
const std::string FilterViewName(ViewNames::TownSelectProfileEmblemFilterDialog);

Ref<SortData> StoredSort()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(SortViewName, false,
                                                                       ToInt(EmblemSortFilterManager::SortType::Get));
}

Ref<FilterData> StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(FilterViewName);
}

/// One emblem of the grid: raised and lit when chosen, greyed when not earned.
class ProfileEmblemCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<ProfileEmblemModel>& value, bool isCurrentTabMainValue)
    {
        model = value;
        isCurrentTabMain = isCurrentTabMainValue;
        emblem->Setup(model->Emblem);
        button->SetColor(model->HasEmblem());
        const bool isOn = IsOn();
        Vector3 position = emblemTransform->LocalPosition();
        // The height is counted from startY and not from the present position, so that repeated
        // setups do not add up: with startY at 20 and the offset at -5, a chosen emblem sits at 15
        // each time and any other at 20.
        position.y = startY + (isOn ? selectedOffset : 0.0f);
        emblemTransform->SetLocalPosition(position);
        for (const Handle<EngineObject>& object : onObjects)
            object->SetActive(isOn);
        for (const Handle<EngineObject>& object : offObjects)
            object->SetActive(!isOn);
        // The overlay marks an emblem that is chosen for the other tab: the main emblem has it on
        // the sub tab, and the sub emblem on the main tab.
        if (model->IsSelectedMain) {
            selectText->SetLocalizationKey(mainSelectLocalization);
            goOverlay->SetActive(!isCurrentTabMain);
        } else if (model->IsSelectedSub) {
            selectText->SetLocalizationKey(subSelectLocalization);
            goOverlay->SetActive(isCurrentTabMain);
        }
    }

    bool IsOn() const { return model && (model->IsSelectedMain || model->IsSelectedSub); }

private:
    void OnWake() override
    {
        // Has to be read before the first Setup moves the emblem, since every later height is
        // built on it.
        startY = emblemTransform->LocalPosition().y;
        button->OnClickUp().Subscribe(this, [this] { OnClick(); });
    }

    void OnClick()
    {
        if (!model)
            return;
        // IsOn covers both roles, so a tap on the main emblem from the sub tab opens the tooltip
        // and is not reported. This keeps one emblem from taking both places, which
        // OnClickProfileEmblem does not check itself.
        if (IsOn() || !model->HasEmblem())
            return OnActiveTooltip();
        // An earned emblem that is not chosen yet.
        ReportTap();
    }

    void OnActiveTooltip()
    {
        Broker::Publish(
            ActiveCommonTooltipMessage(GetRectTransform(), TooltipType::Item, model->Emblem->Id, ItemType::emblem));
    }

    Handle<CommonPushButton> button;
    Handle<ProfileEmblem> emblem;
    Handle<EngineObject> goOverlay;
    Handle<UILocalizationText> selectText;
    std::string mainSelectLocalization;
    std::string subSelectLocalization;
    Handle<Transform> emblemTransform;
    std::vector<Handle<EngineObject>> onObjects;
    std::vector<Handle<EngineObject>> offObjects;
    float selectedOffset = -5;
    FIELDS(button, emblem, goOverlay, selectText, mainSelectLocalization, subSelectLocalization, emblemTransform,
           onObjects, offObjects, selectedOffset)

    Ref<ProfileEmblemModel> model;
    float startY = 0;
    bool isCurrentTabMain = true;
};

/// Where the player picks the main and the sub emblem of the profile. It writes them into the profile's pending
/// change, which the profile saves.
class TownSelectProfileEmblemLayer final : public ViewLayerOf<SelectProfileEmblemProperties> {
public:
    enum class TabType { Main = 0, Sub = 1 };

private:
    void InitializeOnce() override;
    void OnLayerAppear() override { HidePickerWallet(); }

    void UpdateSortFilter();
    void OnClickChange();
    void OnClickProfileEmblem(const Ref<ProfileEmblemModel>& model);
    void OnClickOrderButton();
    void OnTabChanged(int tabType);
    void OnClickReleaseSubEmblem();
    bool IsMainTab() const { return dialog->ViewTabIndex() == ToInt(TabType::Main); }
    std::vector<int> SelectedIds() const;

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    Handle<UILocalizationText> possessionText;
    Handle<CommonPushButton> releaseSubEmblemButton;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(dialog, sortButton, filterButton, possessionText, releaseSubEmblemButton, gridScroll)

    ProfileEmblemModels emblems;
    // The filtered and sorted view of emblems. It holds the same model objects, so marks set
    // through one list show in the other, and the index of a tapped cell counts in this list.
    ProfileEmblemModels displayEmblems;
    Ref<ProfileEmblemModel> selectedMainEmblem;
    Ref<ProfileEmblemModel> selectedSubEmblem;
};

void TownSelectProfileEmblemLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickChange();
        else
            dialog->Close();
    });
    // The buttons only close the dialog, and the layer pops itself when the dialog reports that it
    // has closed.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnTabChanged().Subscribe(this, [this](int tabIndex, bool isSelected) {
        if (isSelected)
            OnTabChanged(tabIndex);
    });
    // Set ahead of the Open call at the end, so that the dialog starts on the tab that the card
    // asked for.
    dialog->CurrentParameters().startTabIndex =
        ToInt(GetProperties()->IsSelectMainTab() ? TabType::Main : TabType::Sub);

    sortButton->SortButton()->OnClickUp().Subscribe(this, [this] {
        Director()
            .Push(ViewNames::TownSelectProfileEmblemSortDialog)
            .OnResult(this, [this](const ListDialogAnswer& exit) {
                if (exit.IsChanged())
                    UpdateSortFilter();
            });
    });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrderButton(); });
    filterButton->OnClickUp().Subscribe(this, [this] {
        const auto properties = New<TownSelectProfileEmblemFilterDialogProperties>();
        properties->Emblems = emblems;
        Director()
            .Push(ViewNames::TownSelectProfileEmblemFilterDialog, properties)
            .OnResult(this, [this](const ListDialogAnswer& exit) {
                if (exit.IsChanged())
                    UpdateSortFilter();
            });
    });
    releaseSubEmblemButton->OnClickUp().Subscribe(this, [this] {
        if (selectedSubEmblem)
            OnClickReleaseSubEmblem();
    });
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) { OnClickProfileEmblem(At(displayEmblems, index)); });

    const ChangeDifferenceProfile& record = *GetProperties()->ChangeDifferenceProfile();
    const int mainId = record.EmblemId();
    const int subId = record.SubEmblemId();
    emblems = EmblemSortFilterManager::ListedEmblems();
    for (const Ref<ProfileEmblemModel>& model : emblems) {
        if (model->Emblem->Id == mainId) {
            model->IsSelectedMain = true;
            selectedMainEmblem = model;
        } else if (model->Emblem->Id == subId) {
            model->IsSelectedSub = true;
            selectedSubEmblem = model;
        }
    }
    gridScroll->Initialize();
    // The chosen models have to be marked by now, because the sort puts SelectedIds first and the
    // cells draw the marks.
    UpdateSortFilter();
    dialog->Open();
}

std::vector<int> TownSelectProfileEmblemLayer::SelectedIds() const
{
    // The record's own ids stand for an emblem that is not listed, so that it keeps its place.
    const ChangeDifferenceProfile& record = *GetProperties()->ChangeDifferenceProfile();
    const int mainId = selectedMainEmblem ? selectedMainEmblem->Emblem->Id : record.EmblemId();
    return {mainId, selectedSubEmblem ? selectedSubEmblem->Emblem->Id : 0};
}

// Runs at opening and after each change of sort, order or filter. A pick does not come here, so a
// newly chosen emblem keeps its place in the grid and moves to the front only at the next rebuild.
void TownSelectProfileEmblemLayer::UpdateSortFilter()
{
    const Ref<SortData> sort = StoredSort();
    const Ref<FilterData> filter = StoredFilter();
    displayEmblems = EmblemSortFilterManager::ExecuteSortFilter(emblems, SelectedIds(), *filter, *sort);
    filterButton->SetStateOn(filter->UseFilter(), true);
    sortButton->SetIsAscendingOrder(sort->IsAscending());
    sortButton->SetText(
        EmblemSortFilterManager::GetSortLabel(static_cast<EmblemSortFilterManager::SortType>(sort->SortType())));
    // Both numbers are taken after filtering: if 30 emblems pass and 12 of them are earned, the
    // text gets 12 and 30.
    possessionText->SetFormat(
        LocalizationText::Get("TownSelectProfileEmblemLayer-Possession"),
        Count(displayEmblems, [](const Ref<ProfileEmblemModel>& model) { return model->HasEmblem(); }),
        Count(displayEmblems));
    // The tab is asked for at each cell setup and not captured as a value, so cells set up after a
    // tab change get the new one.
    gridScroll->Bind<ProfileEmblemCell>(
        displayEmblems,
        [this](ProfileEmblemCell& cell, const Ref<ProfileEmblemModel>& model) { cell.Setup(model, IsMainTab()); });
}

void TownSelectProfileEmblemLayer::OnClickChange()
{
    ChangeDifferenceProfile& record = *GetProperties()->ChangeDifferenceProfile();
    // A current emblem that is not listed, such as one not yet released, stays as it is.
    if (selectedMainEmblem)
        record.SetEmblemId(selectedMainEmblem->Emblem->Id);
    record.SetSubEmblemId(selectedSubEmblem ? selectedSubEmblem->Emblem->Id : 0);
    dialog->Close();
}

void TownSelectProfileEmblemLayer::OnClickProfileEmblem(const Ref<ProfileEmblemModel>& model)
{
    if (!model || !model->HasEmblem())
        return;
    // In both branches the old mark is cleared before the new one is set. In the other order,
    // choosing the same model again would leave it unmarked.
    if (IsMainTab()) {
        if (selectedMainEmblem)
            selectedMainEmblem->IsSelectedMain = false;
        model->IsSelectedMain = true;
        selectedMainEmblem = model;
    } else {
        if (selectedSubEmblem)
            selectedSubEmblem->IsSelectedSub = false;
        model->IsSelectedSub = true;
        selectedSubEmblem = model;
        releaseSubEmblemButton->SetInteractable(true);
    }
    gridScroll->Refresh();
}

void TownSelectProfileEmblemLayer::OnClickOrderButton()
{
    const Ref<SortData> sort = StoredSort();
    // The direction is flipped and saved first, because UpdateSortFilter reads the stored settings
    // again.
    sort->SetIsAscending(!sort->IsAscending());
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    UpdateSortFilter();
}

// The release button is live only on the sub tab with a sub emblem chosen. The marks are the same
// on both tabs, but the overlay is not, hence the refresh.
void TownSelectProfileEmblemLayer::OnTabChanged(int tabType)
{
    releaseSubEmblemButton->SetInteractable(tabType == ToInt(TabType::Sub) && selectedSubEmblem);
    gridScroll->Refresh();
}

// Needs a chosen sub emblem, which the click handler checks beforehand. The flag is cleared while
// the pointer still leads to the model, and the pending change keeps its sub emblem until the
// change button is pressed.
void TownSelectProfileEmblemLayer::OnClickReleaseSubEmblem()
{
    selectedSubEmblem->IsSelectedSub = false;
    selectedSubEmblem = nullptr;
    releaseSubEmblemButton->SetInteractable(false);
    gridScroll->Refresh();
}

} // namespace

REGISTER_COMPONENT(ProfileEmblemCell);
REGISTER_COMPONENT(TownSelectProfileEmblemLayer);

} // namespace Orvel::Profile
