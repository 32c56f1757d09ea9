/*
 * Suggests replacement pieces for a unit's equipment slots. The constructor keeps the unit type
 * and slots; Select reads the owned pieces on each call, filters them per slot and returns the
 * best ones' ids without equipping anything.
 */
#include "town/inventory/equipment_auto_selection_all_model.h"

#include "base/containers/collections.h"
#include "masterdata/cards/equipment.h"
#include "network/entities/cards/equipment_entities.h"

namespace Orvel {

EquipmentAutoSelectionAllModel::EquipmentAutoSelectionAllModel(Orvel::UnitType type,
                                                               std::vector<Ref<TeamUnitEquipment>> teamUnitEquipments)
    : unitType(type), slots(std::move(teamUnitEquipments))
{
}

std::vector<int> EquipmentAutoSelectionAllModel::Select() const
{
    const EquipmentList& owned = EntityRepository::Get<PlayerEquipmentEntity>()->Equipments();
    std::vector<int> ids;
    for (const Ref<TeamUnitEquipment>& slot : slots) {
        // A slot only takes spare pieces of its own type that its wearer may wear, and never a locked piece's place.
        const auto better = Where(owned, [&](const Ref<EquipmentEquipment>& piece) {
            const EquipableUnitType wearers = piece->EquipmentData()->EquipableUnitType;
            // The two enums are compared by number, so their values must stay aligned.
            const bool fits = wearers == EquipableUnitType::all || ToInt(wearers) == ToInt(unitType);
            return fits && slot->IsWeakerThan(slot->EquipmentType(), *piece);
        });
        // Equal scores are settled by player_equipment_id. A slot without a better piece adds
        // nothing, so three slots may yield two ids.
        if (const auto best = FirstOrDefault(OrderByDescending(better, &EquipmentEquipment::ScoreAtMinGrowLevel,
                                                               &EquipmentEquipment::player_equipment_id)))
            ids.push_back(best->player_equipment_id);
    }
    return ids;
}

} // namespace Orvel
