#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

NAMED_ENUM(InventoryTabType, Equipment = 1, Item = 2, EquipmentFragment = 3, AvatarRainbowFragment = 4,
           CenterMemoriaRainbowFragment = 5, SubUnitMemoriaRainbowFragment = 6);

// TODO(inventory): the inventory and the equipment dialog read these arguments, and the inventory keeps its tab
// current.

/// For "TownInventory".
class TownInventoryProperties : public Properties {
public:
    BAG_ENTRY(InventoryTabType, CurrentTabType, "KeyCurrentTabType", InventoryTabType::Equipment)
};

/// For "CommonEquipmentDialog", which shows one piece of the player's equipment.
class CommonEquipmentDialogProperties : public Properties {
public:
    BAG_ENTRY(int, PlayerEquipmentId, "KeyPlayerEquipmentId")
};

} // namespace Orvel
