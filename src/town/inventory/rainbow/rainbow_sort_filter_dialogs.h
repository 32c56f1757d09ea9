#pragma once

#include "town/inventory/rainbow/rainbow_sort_filter.h"
#include "view/properties.h"

namespace Orvel::Inventory {

/// For "TownInventoryCenterMemoriaFilterDialogLayer": the cards that the player lacks, before the filter.
class InventoryCenterMemoriaFilterProperties : public Properties {
public:
    BAG_ENTRY(std::vector<MemoriaCellModel>, Models, "Models")
};

/// For "TownInventorySubUnitMemoriaFilterDialog": the cards not yet open, before the filter.
class InventorySubUnitMemoriaFilterProperties : public Properties {
public:
    BAG_ENTRY(std::vector<SubUnitMemoriaCellModel>, Models, "Models")
};

} // namespace Orvel::Inventory
