/*
 * Picks replacement equipment slot by slot: the list form of Select skips slots with a locked
 * piece and asks the single form for the best of the player's pieces, which it finds by filtering
 * all of them through the slot's own comparison and sorting what is left.
 */
#include "common/equipment/equipment_auto_selection_all_model.h"

#include "base/containers/collections.h"
#include "network/entities/cards/equipment_entities.h"

namespace Orvel {

EquipmentAutoSelectionAllModel::EquipmentAutoSelectionAllModel(Orvel::UnitType,
                                                               std::vector<Ref<TeamUnitEquipment>> teamUnitEquipments)
    : slots(std::move(teamUnitEquipments))
{
}

std::vector<int> EquipmentAutoSelectionAllModel::Select() const
{
    std::vector<int> ids;
    for (const Ref<TeamUnitEquipment>& slot : slots) {
        if (!slot->IsEmpty() && slot->Equipment() && slot->Equipment()->IsLocked)
            continue;
        if (const auto best = Select(*slot))
            ids.push_back(best->player_equipment_id);
    }
    return ids;
}

Ref<EquipmentEquipment> EquipmentAutoSelectionAllModel::Select(const TeamUnitEquipment& slot)
{
    // Each slot says who may wear it, and only a free piece that beats what the slot holds comes in.
    const auto better =
        Where(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
              [&](const Ref<EquipmentEquipment>& piece) { return slot.IsWeakerThan(slot.EquipmentType(), *piece); });
    // Equal scores are settled by the id, so the same stock gives the same pick.
    return FirstOrDefault(
        OrderByDescending(better, &EquipmentEquipment::ScoreAtMinGrowLevel, &EquipmentEquipment::player_equipment_id));
}

} // namespace Orvel
