#pragma once

#include "view/properties.h"

namespace Orvel {

struct EquipmentEquipmentFragment;

/// The arguments of "TownInventoryExchangeItemDialog" for a consumable item.
struct TownInventoryExchangeItemDialogProperties : Properties {
    BAG_ENTRY(int, SelectItemId, "KeySelectItemId")
};

/// And for an equipment fragment.
struct TownInventoryExchangeFragmentDialogProperties : TownInventoryExchangeItemDialogProperties {
    Ref<EquipmentEquipmentFragment> Fragment;
};

/// The arguments of "TownInventorySkillEnhancementDialog".
struct TownInventorySkillEnhancementDialogProperties : Properties {
    /// The material that the player tapped.
    BAG_ENTRY(int, SelectItemId, "KeySelectItemId")
};

} // namespace Orvel
