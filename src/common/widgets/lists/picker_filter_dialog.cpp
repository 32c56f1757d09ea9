/*
 * Runs a picker's filter dialog from opening to pop. The buttons only record an outcome and close
 * the dialog; the closing handler then pops the view, with the applied result or after cancelling
 * the work. Both handlers share that outcome through one pointer, which stays null unless Filter
 * sets it.
 */
#include "common/widgets/lists/picker_filter_dialog.h"

#include <memory>

#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "core/settings/sort_filter_data_manager.h"
#include "messages/town_broker.h"
#include "view/view_layer.h"

namespace Orvel {

void RunPickerFilterDialog(Owner owner, Handle<CommonUniqueDialog> dialog, Handle<CommonFilterList> filterList,
                           Ref<FilterData> filterData, std::function<void(const FilterData&)> showCount,
                           std::function<Ref<Properties>(bool isChanged)> applied, Ref<Properties> unapplied)
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->BeginWork();
    showCount(*filterData);
    // Without a current broker the dialog still works, but the count keeps its opening value.
    if (TownBroker* town = TownBroker::Current())
        town->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
            owner, [showCount](const CommonFilterUpdateFilterMessage& update) { showCount(*update.FilterData); });
    // Set only by Filter: what the dialog pops with, and whether the edits are kept.
    const auto result = std::make_shared<Ref<Properties>>();
    dialog->OnClickButton().Subscribe(owner, [dialog, filterList, filterData, applied, result](ButtonType type) {
        if (type == ButtonType::Normal1)
            return filterList->AllCategoryClear();
        if (type == ButtonType::Normal2) {
            for (const Ref<FilterInfo>& info : filterData->Infos())
                info->EndWork();
            filterList->SaveFilterData();
            *result = applied(filterList->IsChanged());
        }
        // Reached by Filter and by every button other than Clear, which has already returned.
        dialog->Close();
    });
    dialog->OnClosed().Subscribe(owner, [filterData, result, unapplied] {
        // `applied` must return a non-null result, since a null one is handled here as a
        // dismissal.
        if (*result)
            return ViewLayer::Director().Pop(*result);
        for (const Ref<FilterInfo>& info : filterData->Infos())
            info->CancelWork();
        ViewLayer::Director().Pop(unapplied);
    });
    // Opened last, once the count is shown and both handlers are in place.
    dialog->Open();
}

} // namespace Orvel
