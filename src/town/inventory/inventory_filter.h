#pragma once

#include "base/enum.h"
#include "network/apis/cards/equipment_records.h"

namespace Orvel {

class ConsumableItem;
class FilterData;
struct EquipmentData;

namespace Inventory {

/// The check-box filters of the equipment and item tabs. An entry passes iff it passes every category in which some box
/// is ticked; within a category the ticked boxes are alternatives.
namespace InventoryFilterManager {

/// The categories of the equipment filter, by their index.
NAMED_ENUM(EquipmentFilterType, Category = 0, Grade = 1, Rarity = 2, Aura = 3);
/// The boxes of the equipment's category.
NAMED_ENUM(CheckBoxWeaponType, Wear = 101, Mic = 102, Goods = 103, Shoes = 104, EarMonitor = 105, Etiquette = 106);
NAMED_ENUM(ItemFilterType, Category = 0);
NAMED_ENUM(ItemFilterKeyType, MemberGrow = 0, CostumeGrow = 1, MemoriaGrow = 2, Other = 3);

inline constexpr int AceAuraIndex = 1;
inline constexpr int LegendAuraIndex = 2;
inline constexpr int StarAuraIndex = 3;

/// Both keep the order of what they are given.
EquipmentList ExecuteFilter(const EquipmentList& models, const FilterData& filter);
std::vector<Ref<ConsumableItem>> ExecuteFilter(const std::vector<Ref<ConsumableItem>>& models,
                                               const FilterData& filter);

/// The box of the equipment's category that a piece ticks. 0 for a wearable that every unit type may wear, which the
/// filter counts under each of its part's three boxes, and, after an error, for a wearable of no known unit type.
int GetEquipmentTypeIndex(const EquipmentData& data);

} // namespace InventoryFilterManager
} // namespace Inventory
} // namespace Orvel
