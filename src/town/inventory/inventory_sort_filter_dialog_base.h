#pragma once

#include "common/widgets/lists/filter_panel.h"

#include <vector>

namespace Orvel::Inventory {

/// The members offered as ticks: those with a released avatar who are still in the group, or whom `characterIds`
/// names, in the order of the member lists.
std::vector<FilterOption> InventoryMemberOptions(const std::vector<int>& characterIds);

} // namespace Orvel::Inventory
