#pragma once

#include "base/enum.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "masterdata/cards/equipment_types.h"
#include "view/properties.h"

namespace Orvel {

NAMED_ENUM(InventoryTabType, Equipment = 1, Item = 2, EquipmentFragment = 3, AvatarRainbowFragment = 4,
           CenterMemoriaRainbowFragment = 5, SubUnitMemoriaRainbowFragment = 6);

/// For "TownInventory". The screen writes its tab back on every change, so that a reloaded screen, and the tutorial,
/// find it.
class TownInventoryProperties : public Properties {
public:
    BAG_ENTRY(InventoryTabType, CurrentTabType, "KeyCurrentTab", InventoryTabType::Equipment)
    /// The member whose rainbow fragments the avatar tab shows; 0 for all of them.
    BAG_ENTRY(int, FilteredCharacterId, "KeyFilteredCharacterId")
};

/// For "TownInventoryDesignDialog".
class TownInventoryDesignDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsSpecialDesignTab, "KeyIsSpecialDesignTab")
};

/// For "CommonEquipmentDialog", which shows one piece of the player's equipment.
class CommonEquipmentDialogProperties : public Properties {
public:
    BAG_ENTRY(int, DeckNumber, "KeyDeckNumber")
    BAG_ENTRY(int, PlayerEquipmentId, "KeyPlayerEquipmentId")
    BAG_ENTRY(Orvel::EquipableUnitType, EquipableUnitType, "KeyEquipableUnitType")
    BAG_ENTRY(bool, DisableColorDisassembleButton, "KeyDisableColorDisassembleButton")
    BAG_ENTRY(bool, LockButtonEnable, "KeyLockButtonEnable")
    /// The view that opened it.
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    /// The unit that wears the piece, when it was opened from her slot.
    BAG_ENTRY(int, EquipmentTargetUnitId, "KeyEquipmentTargetUnitId")
    /// Written by the dialog: the coin confirmation of a special customisation was accepted once.
    BAG_ENTRY(bool, IsCheckedCustomize, "KeyIsCheckedCustomize")

    /// The frame's buttons, with their labels already in the player's language. Kept with this object only.
    std::vector<CommonDialogBase::ButtonParameters> ButtonParameters;
};

/// What "CommonEquipmentDialog" answers when it closes.
class CommonEquipmentDialogExitProperties : public Properties {
public:
    /// The piece was strengthened or taken off, or the wearer's equipment was changed, while it was open.
    BAG_ENTRY(bool, IsUpdated, "KeyIsUpdated")
};

} // namespace Orvel
