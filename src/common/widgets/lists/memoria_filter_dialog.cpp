/*
 * Connects the buttons of a filter or a sort dialog to its panel. For a filter, work begins on
 * each info before the first count, broker messages refresh that count, and the buttons then end
 * the work and save, or cancel it. A sort has no such working stage, as its panel writes the
 * stored choice only on saving.
 */
#include "common/widgets/lists/memoria_filter_dialog.h"

#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/sort_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "messages/town_broker.h"

namespace Orvel {

Ref<FilterData> WireFilterDialog(Owner owner, const Handle<CommonFilterList>& filterList,
                                 const Handle<CommonUniqueDialog>& dialog, const std::string& viewName,
                                 std::function<void(const FilterData&)> updateCount,
                                 std::function<void(bool isChanged)> onApplied)
{
    filterList->Initialize(viewName);
    const Ref<FilterData> filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(viewName);
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->BeginWork();
    // The messages come only after a change, so the opening count has to be shown here.
    updateCount(*filterData);

    TownBroker::Current()->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
        owner, [updateCount](const CommonFilterUpdateFilterMessage& update) { updateCount(*update.FilterData); });
    dialog->OnClickButton().Subscribe(owner, [filterList, dialog, filterData, onApplied](ButtonType type) {
        if (type == ButtonType::Normal1) {
            // The dialog stays open, so the cleared state can still be edited, applied or dropped.
            filterList->AllCategoryClear();
        } else if (type == ButtonType::Normal2) {
            // The work on every info ends before the save, and `IsChanged` is read after it, as
            // the panel's contract asks.
            for (const Ref<FilterInfo>& info : filterData->Infos())
                info->EndWork();
            filterList->SaveFilterData();
            onApplied(filterList->IsChanged());
            dialog->Close();
        } else if (type == ButtonType::Back) {
            for (const Ref<FilterInfo>& info : filterData->Infos())
                info->CancelWork();
            dialog->Close();
        }
    });
    return filterData;
}

void WireSortDialog(Owner owner, const Handle<CommonSortList>& sortList, const Handle<CommonUniqueDialog>& dialog,
                    const std::string& viewName, std::function<void(bool isChanged)> onApplied)
{
    sortList->Initialize(viewName);
    dialog->OnClickButton().Subscribe(owner, [sortList, dialog, onApplied](ButtonType type) {
        // Here the first button applies, whereas in the filter dialog it clears. Other buttons do
        // nothing in this handler.
        if (type != ButtonType::Normal1)
            return;
        sortList->SaveSortData();
        onApplied(sortList->IsChanged());
        dialog->Close();
    });
}

} // namespace Orvel
