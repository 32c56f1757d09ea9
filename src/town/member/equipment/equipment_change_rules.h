#pragma once

#include "common/equipment/equipment_panel.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/units/unit.h"

namespace Orvel {

class TownMemberEquipmentChangeDialogProperties;

/// What the equipment change dialog decides, apart from the screen.
namespace EquipmentChange {

/// The owned pieces that could go into the slot, best first: by grow level, aura, score at the lowest grow level and
/// then the newest. Worn pieces and the slot's own are never among them.
EquipmentList Candidates(const EquipmentList& owned, EquipableUnitType equipableUnitType, EquipmentType equipmentType,
                         int selectedPlayerEquipmentId);

/// The slot's piece can hand its growth on to `dest`, so the player is asked whether it should.
bool Inheritable(const Ref<EquipmentEquipment>& source, const EquipmentEquipment& dest);

/// What the right panel shows of `dest`: with inheritance, the piece as it will be at the source's grow level.
EquipmentPanel::Parameter DestPanelParameter(const Ref<EquipmentEquipment>& source, const Ref<EquipmentEquipment>& dest,
                                             int equipmentTargetUnitId);

/// Puts `destPlayerEquipmentId` into the slot that the arguments name, in place of its piece.
UnitEquipmentSetRequest SetRequest(const TownMemberEquipmentChangeDialogProperties& arguments,
                                   int destPlayerEquipmentId, bool isInherit);

} // namespace EquipmentChange

} // namespace Orvel
