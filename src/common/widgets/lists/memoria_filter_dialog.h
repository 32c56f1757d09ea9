#pragma once

#include "base/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/lifetime.h"

#include <functional>
#include <string>

namespace Orvel {

class CommonFilterList;
class CommonSortList;
class CommonUniqueDialog;
class FilterData;

/// The common behaviour of the card and member filter dialogs: the groups work on copies while the dialog is open,
/// the count follows every tick, the first button clears, the second applies and the back button drops the copies.
/// `onApplied` hears whether the applied filter differs; the dialog closes after either. Answers the filter state.
Ref<FilterData> WireFilterDialog(Owner owner, const Handle<CommonFilterList>& filterList,
                                 const Handle<CommonUniqueDialog>& dialog, const std::string& viewName,
                                 std::function<void(const FilterData&)> updateCount,
                                 std::function<void(bool isChanged)> onApplied);

/// The common behaviour of the sort dialogs: the first button saves the choice, tells `onApplied` whether it differs,
/// and closes the dialog. The list's stored choice must have been made first, so that the dialog finds its default.
void WireSortDialog(Owner owner, const Handle<CommonSortList>& sortList, const Handle<CommonUniqueDialog>& dialog,
                    const std::string& viewName, std::function<void(bool isChanged)> onApplied);

} // namespace Orvel
