#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include "view/properties.h"

#include <string>
#include <vector>

namespace Orvel {

class IPlayerPartySelectBatchThumbnail;

/// For "TownMemberPartyFilterDialog", also opened by the encore event's member select.
class TownMemberPartyFilterDialogProperties : public Properties {
public:
    /// Every member of the list, for the count of those that pass the filter by their type and rarity.
    BAG_ENTRY(std::vector<Ref<IPlayerPartySelectBatchThumbnail>>, Model, "KeyModelList")
    /// Whose stored filter it changes.
    BAG_ENTRY(std::string, FilterViewName, "KeyFilterViewName")
};

/// For "TownGameEventEncoreEventMemberSort".
class EncoreEventMemberSortDialogProperties : public Properties {
public:
    /// Whose stored sort it changes.
    BAG_ENTRY(std::string, FilterViewName, "KeyFilterViewName")
};

} // namespace Orvel
