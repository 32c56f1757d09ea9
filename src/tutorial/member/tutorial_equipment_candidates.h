#pragma once

#include "network/apis/cards/equipment_records.h"

namespace Orvel {

/// The pieces that the tutorial's equipment change offers for an empty slot, best first: by grow level, aura, score at
/// the lowest grow level and then the newest. Worn pieces and the slot's own are never among them.
EquipmentList TutorialEquipmentCandidates(const EquipmentList& owned, EquipableUnitType equipableUnitType,
                                          EquipmentType equipmentType, int selectedPlayerEquipmentId);

} // namespace Orvel
