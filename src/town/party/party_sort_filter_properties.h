#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include "view/properties.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvel {

class FilterData;
class IPlayerPartySelectBatchThumbnail;

/// For "TownMemberPartyFilterDialog", also opened by the encore event's member select.
class TownMemberPartyFilterDialogProperties : public Properties {
public:
    /// Every member of the list, for the count.
    BAG_ENTRY(std::vector<Ref<IPlayerPartySelectBatchThumbnail>>, Model, "KeyModelList")
    /// Whose stored filter it changes.
    BAG_ENTRY(std::string, FilterViewName, "KeyFilterViewName")
    /// How many of the members pass a filter; without one the count is 0.
    std::function<int(const FilterData&)> FilterExecutor;
};

/// For "TownGameEventEncoreEventMemberSort".
class EncoreEventMemberSortDialogProperties : public Properties {
public:
    /// Whose stored sort it changes.
    BAG_ENTRY(std::string, FilterViewName, "KeyFilterViewName")
};

} // namespace Orvel
