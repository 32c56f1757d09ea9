#pragma once

#include "masterdata/units/unit_types.h"
#include "network/models/deck/team_unit.h"

namespace Orvel {

/// The automatic equipment of one unit: for every slot that is empty or holds an unlocked piece, the best piece that
/// the player has spare for it, when it beats what the slot holds. A slot with a locked piece is left as it is. Each
/// slot says who may wear it; the unit's type is not asked.
class EquipmentAutoSelectionAllModel {
public:
    EquipmentAutoSelectionAllModel(Orvel::UnitType unitType, std::vector<Ref<TeamUnitEquipment>> teamUnitEquipments);

    /// The `player_equipment_id`s to put on, in slot order. A slot with nothing better is left out.
    std::vector<int> Select() const;
    /// The strongest free piece that beats what the slot holds; none for a slot with a locked piece.
    static Ref<EquipmentEquipment> Select(const TeamUnitEquipment& slot);

private:
    std::vector<Ref<TeamUnitEquipment>> slots;
};

} // namespace Orvel
