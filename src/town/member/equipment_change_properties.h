#pragma once

#include "masterdata/cards/equipment_types.h"
#include "view/properties.h"

namespace Orvel {

/// For "TownMemberEquipmentChangeDialog", which puts a piece into one slot of a unit.
class TownMemberEquipmentChangeDialogProperties : public Properties {
public:
    /// The slot holds nothing.
    static constexpr int EmptyId = 0;

    BAG_ENTRY(bool, IsMainUnit, "KeyIsMainUnit")
    /// The unit that receives the piece.
    BAG_ENTRY(int, EquipmentTargetUnitId, "KeyEquipmentTargetUnitId")
    /// The piece in the slot now, or `EmptyId`.
    BAG_ENTRY(int, SelectedPlayerEquipmentId, "KeySelectedPlayerEquipmentId", EmptyId)
    /// Who may wear what goes into the slot.
    BAG_ENTRY(Orvel::EquipableUnitType, EquipableUnitType, "KeyEquipableUnitType", Orvel::EquipableUnitType{})
    BAG_ENTRY(Orvel::EquipmentType, EquipmentType, "KeyEquipmentType", Orvel::EquipmentType{})

    /// There is no piece to compare the new one with.
    bool IsEmptyLeftSide() const { return SelectedPlayerEquipmentId() == EmptyId; }
};

/// What the equipment change dialog always answers.
class TownMemberEquipmentChangeExitProperties : public Properties {
public:
    /// Only once the server has taken a change.
    BAG_ENTRY(bool, IsUpdated, "KeyIsUpdated")
};

} // namespace Orvel
