#pragma once

#include <functional>

#include "base/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/lifetime.h"

namespace Orvel {

class CommonFilterList;
class CommonUniqueDialog;
class FilterData;
class Properties;

/// The round of a picker's filter dialog. The stored filter groups are edited in place from the opening, and the count
/// of what the picker would show follows every change. Clear clears; Filter keeps and stores the edits and pops with
/// what `applied` makes of whether they changed anything; every other way out drops the edits and pops with
/// `unapplied`, nothing unless given.
void RunPickerFilterDialog(Owner owner, Handle<CommonUniqueDialog> dialog, Handle<CommonFilterList> filterList,
                           Ref<FilterData> filterData, std::function<void(const FilterData&)> showCount,
                           std::function<Ref<Properties>(bool isChanged)> applied, Ref<Properties> unapplied = {});

} // namespace Orvel
