#pragma once

#include "town/battle/model/avatar.h"

namespace Orvel {

class FilterData;

/// Which of a unit's statuses her dialog lists.
namespace Battle::AvatarStatusSortFilter {

/// The name under which the filter is stored.
inline const std::string ViewName = "Battle";

using StatusList = std::vector<Ref<AvatarStatusBase>>;

/// Her states by id, then what the deck gives her. With no filter on, all that are in force.
StatusList GetStatusList(const FilterData& filterData, const Avatar& avatar);

} // namespace Battle::AvatarStatusSortFilter
} // namespace Orvel
