#pragma once

#include "view/properties.h"

#include <string>
#include <vector>

namespace Orvel::Lottery {

/// For "TownGachaSubUnitMemoriaLineupDialog": every card of a lottery's sub-unit memoria set.
struct TownGachaSubUnitMemoriaLineupDialogProperties : Properties {
    /// In the lineup's order, the featured card first.
    BAG_ENTRY(std::vector<int>, SubUnitMemoriaIds, "KeySubUnitMemoriaIds")
    BAG_ENTRY(int, PickupSubUnitMemoriaId, "KeyPickupSubUnitMemoriaId")
    BAG_ENTRY(std::string, GachaName, "KeyGachaName")
};

} // namespace Orvel::Lottery
