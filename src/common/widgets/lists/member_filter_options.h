#pragma once

#include "base/time/date_time.h"
#include "common/widgets/lists/filter_panel.h"

#include <vector>

namespace Orvel {

/// The members that a filter by member offers, each with her name: those still in the group first and the former ones
/// who appear as guests last. These are the ones whom the player may see.
std::vector<FilterOption> MemberOptions();
/// The same, for the player who began then.
std::vector<FilterOption> MemberOptions(DateTimeOffset playerStartAt);
/// The members still in the group, and of the former ones only those in `formerIds`, in the same order.
std::vector<FilterOption> MemberOptionsJoinedOr(const std::vector<int>& formerIds);

} // namespace Orvel
