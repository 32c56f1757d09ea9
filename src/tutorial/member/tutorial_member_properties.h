#pragma once

#include "masterdata/cards/equipment_types.h"
#include "network/apis/cards/constants.h"
#include "network/apis/units/constants.h"
#include "view/properties.h"

namespace Orvel {

/// For "TutorialMember". The screen writes the selection back, so that a reload keeps it.
struct TutorialMemberProperties : Properties {
    BAG_ENTRY(int, UnitId, "KeyUnitId", UnitConstants::EmptyUnitId)
};

/// For "TutorialMemberUnitDialog", the member picker for a slot of that deck.
struct TutorialMemberUnitDialogProperties : Properties {
    BAG_ENTRY(int, DeckNumber, "KeyDeckNumber")
    /// Listed, but not to be picked.
    BAG_ENTRY(int, DisabledUnitId, "KeyUnitId", UnitConstants::EmptyUnitId)
};

/// What "TutorialMemberUnitDialog" answers: the member picked, or the empty unit id when it was closed.
struct TutorialMemberUnitDialogExitProperties : Properties {
    BAG_ENTRY(int, UnitId, "KeyUnitId", UnitConstants::EmptyUnitId)
};

/// For "TutorialMemberEquipmentChangeDialog": the empty slot to fill.
struct TutorialMemberEquipmentChangeDialogProperties : Properties {
    BAG_ENTRY(int, SelectedPlayerEquipmentId, "KeySelectedPlayerEquipmentId",
              EquipmentConstants::EmptyEquipmentPlayerId)
    BAG_ENTRY(Orvel::EquipableUnitType, EquipableUnitType, "KeyEquipableUnitType", Orvel::EquipableUnitType::all)
    BAG_ENTRY(Orvel::EquipmentType, EquipmentType, "KeyEquipmentType", Orvel::EquipmentType::weapon)
};

} // namespace Orvel
