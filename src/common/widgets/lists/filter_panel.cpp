/*
 * Turns tick boxes and selectable scroll cells into the stored filter of one list, and back.
 * `CommonFilterList` numbers its categories, fills them from the stored data and gives each a
 * callback. A change in a category runs that callback, which reads the selections of all
 * categories into `filterData` and publishes it. Boxes hold their own state, while a scroll
 * category keeps a list of selected indexes and exchanges messages about it.
 */
#include "common/widgets/lists/filter_panel.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "messages/town_broker.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

// `Index` must have been assigned first. Callers test the result, as a category may have no stored
// entry yet.
Ref<FilterInfo> InfoOf(const FilterData& data, const ICommonFilterCategory& category)
{
    return FindEquals(data.Infos(), &FilterInfo::CategoryIndex, category.Index);
}

} // namespace

void CommonCheckBoxFilter::Initialize(const FilterOption& model)
{
    // The template is switched off on waking, so a copy of it has to be switched on.
    SetActive(true);
    filterIndex = model.first;
    if (label)
        label->SetText(model.second);
    SetStateOn(false);
}

void CommonCheckBoxFilter::SetStateOn(bool isOn)
{
    button->SetIsOn(isOn);
}

bool CommonCheckBoxFilter::IsOn() const
{
    return button->IsOn();
}

void ICommonFilterCategory::OnWake()
{
    clearButton->OnClickUp().Subscribe(this, [this] {
        Clear();
        NotifyChanged();
    });
    allSelectButton->OnClickUp().Subscribe(this, [this] {
        AllSelect();
        NotifyChanged();
    });
}

void ICommonFilterCategory::NotifyChanged() const
{
    // Calling an empty `std::function` throws, so a category without a callback stays silent.
    if (updateFilterData)
        updateFilterData();
}

void CommonFilterCategory::OnWake()
{
    ICommonFilterCategory::OnWake();
    if (templateCheckBoxFilter)
        templateCheckBoxFilter->SetActive(false);
}

void CommonFilterCategory::AddCheckBox(const std::vector<FilterOption>& models, std::string_view title)
{
    if (titleText)
        titleText->SetDirectText(title);
    // The copies join `filterButtons`, so this has to run before `Initialize`, which subscribes to
    // the clicks of the boxes it finds there.
    for (const FilterOption& model : models) {
        filterButtons.push_back(Instantiate(templateCheckBoxFilter, parentTransform));
        filterButtons.back()->Initialize(model);
    }
}

void CommonFilterCategory::Initialize(std::function<void()> onChanged)
{
    ICommonFilterCategory::Initialize(std::move(onChanged));
    Clear();
    // Drops the subscriptions of an earlier call, so that one click does not notify twice.
    clicks.DropAll();
    for (const Handle<CommonCheckBoxFilter>& box : filterButtons)
        box->Button()->OnClickUp().Subscribe(clicks, [this] { NotifyChanged(); });
}

void CommonFilterCategory::SetAll(bool isOn)
{
    for (const Handle<CommonCheckBoxFilter>& box : filterButtons)
        box->SetStateOn(isOn);
}

void CommonFilterCategory::SetIsOn(const std::vector<int>& values)
{
    // Only switches boxes on, so earlier ticks must be cleared first. A value with no box is
    // skipped, and is gone from the data at the next update, which reads the boxes alone.
    for (const int value : values) {
        if (const auto box = FindEquals(filterButtons, &CommonCheckBoxFilter::FilterIndex, value))
            box->SetStateOn(true);
    }
}

std::vector<int> CommonFilterCategory::GetSelectFilter() const
{
    return Select(Where(filterButtons, &CommonCheckBoxFilter::IsOn), &CommonCheckBoxFilter::FilterIndex);
}

void CommonFilterCategoryScroll::OnWake()
{
    ICommonFilterCategory::OnWake();
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<CommonFilterSelectedButtonMessage>().Subscribe(
            this, [this](const CommonFilterSelectedButtonMessage& option) { Toggle(option); });
        town->Receive<CommonFilterClearSelectedMessage>().Subscribe(this, [this] { Clear(); });
    }
}

void CommonFilterCategoryScroll::Setup(std::vector<int> indexes,
                                       std::function<void(Handle<InfiniteGridCell>)> updateCell)
{
    // Stored first, since their count sizes the grid.
    filterIndexes = std::move(indexes);
    scroll->Initialize();
    scroll->BindCells(Count(filterIndexes),
                      [updateCell = std::move(updateCell)](InfiniteGridCell& cell) { updateCell(&cell); });
    scroll->Refresh();
}

bool CommonFilterCategoryScroll::IsSelectedIndex(int index) const
{
    return Contains(selectedFilterIndexes, index);
}

void CommonFilterCategoryScroll::SetIsOn(const std::vector<int>& values)
{
    // Replaces the whole selection, where the box version only adds to it.
    selectedFilterIndexes = values;
    TownBroker::PublishIfInTown(CommonFilterUpdateStateButtonMessage{values});
}

void CommonFilterCategoryScroll::Toggle(const CommonFilterSelectedButtonMessage& option)
{
    // New ticks go to the end: {3, 7} with 5 switched on becomes {3, 7, 5}, and switching 3 off
    // then leaves {7, 5}. The selection is stored before the callback runs, because the callback
    // reads it back.
    std::vector<int> values = selectedFilterIndexes;
    if (option.IsOn)
        values.push_back(option.Index);
    else
        RemoveFirst(values, option.Index);
    SetIsOn(values);
    NotifyChanged();
}

std::vector<Handle<ICommonFilterCategory>> CommonFilterList::Categories() const
{
    // Box categories come first, then scrolls, and the position becomes the stored category
    // number. With 3 box categories, 2 scrolls get 3 and 4, so one more box category would shift
    // the numbers under which the scrolls' ticks are stored.
    auto categories = ToListOf<Handle<ICommonFilterCategory>>(filterCategories);
    return Append(categories, filterCategoryScrolls);
}

void CommonFilterList::AddCheckBoxFilter(const std::vector<FilterOption>& checkboxes, int index, std::string_view title)
{
    if (IsInRange(filterCategories, index))
        filterCategories[index]->AddCheckBox(checkboxes, title);
}

void CommonFilterList::Initialize(const std::string& viewName)
{
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(viewName);
    int index = 0;
    for (const Handle<ICommonFilterCategory>& category : Categories()) {
        // The order matters: `InfoOf` looks up by this index, and `Initialize` clears the boxes,
        // so the stored ticks go in after both.
        category->Index = index++;
        category->Initialize([this] { UpdateAndAnnounce(); });
        const Ref<FilterInfo> info = InfoOf(*filterData, *category);
        if (info && info->EnableFilters() && !info->EnableFilters()->empty())
            category->SetIsOn(*info->EnableFilters());
    }
}

void CommonFilterList::UpdateFilterData()
{
    for (const Handle<ICommonFilterCategory>& category : Categories()) {
        const std::vector<int> selection = category->GetSelectFilter();
        if (const Ref<FilterInfo> info = InfoOf(*filterData, *category)) {
            // The flag stays up once raised, so ticking a box and unticking it again still counts
            // as a change. A category with no stored entry counts as one too.
            isChanged |= info->EnableFilters() != selection;
            info->SetEnableFilters(selection);
        } else {
            isChanged = true;
            filterData->Infos().push_back(New<FilterInfo>(category->Index, selection));
        }
    }
}

void CommonFilterList::UpdateAndAnnounce()
{
    UpdateFilterData();
    TownBroker::PublishIfInTown(CommonFilterUpdateFilterMessage{filterData});
}

void CommonFilterList::SaveFilterData()
{
    // Reads the selections once more, so that what is saved matches what the boxes show.
    UpdateFilterData();
    ComponentLocator::Get<SortFilterDataManager>()->SaveFilterData(filterData);
}

int CommonFilterList::CategoryCount() const
{
    return Count(Categories());
}

void CommonFilterList::AllCategoryClear()
{
    SelectIndexesCategoryClear(IntRange(0, Count(Categories())));
}

void CommonFilterList::SelectIndexesCategoryClear(const std::vector<int>& categoryIndexes)
{
    const auto categories = Categories();
    for (const int index : categoryIndexes) {
        if (!IsInRange(categories, index))
            return;
        categories[index]->Clear();
    }
    // One update after the loop covers all the cleared groups.
    UpdateAndAnnounce();
}

REGISTER_COMPONENT(CommonCheckBoxFilter);
REGISTER_COMPONENT(CommonFilterCategory);
REGISTER_COMPONENT(CommonFilterCategoryScroll);
REGISTER_COMPONENT(CommonFilterList);

} // namespace Orvel
