#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include "network/apis/cards/equipment_records.h"
#include "town/inventory/inventory_properties.h"

namespace Orvel {

class ConsumableItem;

namespace Inventory {

/// The arguments of "TownInventoryFilterDialog ".
class TownInventoryFilterDialogProperties : public Properties {
public:
    BAG_ENTRY(InventoryTabType, TabType, "KeyIsTabType")

    /// The list's entries before its filter: pieces for the equipment tab, items for the item tab.
    EquipmentList EquipmentModels;
    std::vector<Ref<ConsumableItem>> ItemModels;
};

} // namespace Inventory
} // namespace Orvel
