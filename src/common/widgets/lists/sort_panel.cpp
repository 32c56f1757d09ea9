/*
 * Shows a stored sort choice on two button groups and writes the selection back on saving. The
 * place of a button in its group is itself the stored value, so reordering buttons changes what
 * saved choices mean.
 */
#include "common/widgets/lists/sort_panel.h"

#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"

namespace Orvel {
namespace {

int SelectionOf(const CommonPushButtonGroup& group)
{
    // A group with nothing selected counts as its first button.
    return group.SelectButton() ? group.SelectButton()->Index : 0;
}

} // namespace

void CommonSortList::Initialize(const std::string& viewName)
{
    sortData = ComponentLocator::Get<SortFilterDataManager>()->GetSortData(viewName, false, 0);
    sortButtonGroup->SelectedIndex(sortData->SortType());
    orderButtonGroup->SelectedIndex(sortData->SortOrder());
}

int CommonSortList::SortButtonIndex() const
{
    return SelectionOf(*sortButtonGroup);
}

int CommonSortList::OrderButtonIndex() const
{
    return SelectionOf(*orderButtonGroup);
}

void CommonSortList::SaveSortData()
{
    // Compared before the setters below, which would make both sides equal. `|=` keeps an earlier
    // change: saving 2 over 1, then 2 again, still reports true.
    isChanged |= SortButtonIndex() != sortData->SortType() || OrderButtonIndex() != sortData->SortOrder();
    sortData->SetSortType(SortButtonIndex());
    sortData->SetSortOrder(OrderButtonIndex());
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sortData);
}

REGISTER_COMPONENT(CommonSortList);

} // namespace Orvel
