#pragma once

#include "network/apis/cards/equipment_records.h"

namespace Orvel {

class ConsumableItem;
enum class ConsumableItemEffectType : int32_t;

/// Each keeps the order of `models` unless it says otherwise.

/// Those that nobody wears.
EquipmentList InInventory(const EquipmentList& models);
EquipmentList Equipped(const EquipmentList& models);
EquipmentList NotAura(const EquipmentList& models);
EquipmentList NotSetEquipment(const EquipmentList& models);
EquipmentList NotPersonalEquipment(const EquipmentList& models);
EquipmentList InInventoryWithGradeType(const EquipmentList& models, EquipmentGradeType gradeType);
EquipmentList SalableEquipmentsWithGradeType(const EquipmentList& models, EquipmentGradeType gradeType);

/// Those that may be remade, the least valuable first.
EquipmentList RemakeSourceSelections(const EquipmentList& models);

/// All of them, the least valuable first.
EquipmentList AbsorptionSourceAuraDefault(const EquipmentList& models);

/// Those whose aura the destination can still absorb: with both auras, then ace, then legend.
EquipmentList AbsorptionSelectionsInInventoryExcept(const EquipmentList& models, const EquipmentEquipment& destination);

/// Those of the destination's kind that have just the aura that it lacks.
EquipmentList UnionSourceSelections(const EquipmentList& models, const EquipmentEquipment& destination);

/// The items of one effect, the strongest first.
std::vector<Ref<ConsumableItem>> OrderByEffectValueDescendings(const std::vector<Ref<ConsumableItem>>& models,
                                                               ConsumableItemEffectType type);

/// The items whose points the destination can still absorb: ace, then legend.
std::vector<Ref<ConsumableItem>> AbsorptionSelections(const std::vector<Ref<ConsumableItem>>& models,
                                                      const EquipmentEquipment& destination);

} // namespace Orvel
