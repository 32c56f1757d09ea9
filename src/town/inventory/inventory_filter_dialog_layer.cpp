#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "town/inventory/inventory_filter.h"
#include "town/inventory/inventory_filter_dialog_properties.h"
#include "town/inventory/inventory_messages.h"

namespace Orvel::Inventory {
namespace {

bool IsEquipment(const Ref<Properties>& arguments)
{
    return PropertiesAs<TownInventoryFilterDialogProperties>(arguments)->TabType() == InventoryTabType::Equipment;
}

/// What the equipment or the item tab shows: the first panel is the equipment's, the second the items'.
REGISTER_FILTER_DIALOG(
    TownInventoryFilterDialogLayer,
    {.storedUnder =
         [](const Ref<Properties>& arguments) {
             return FilterKey(PropertiesAs<TownInventoryFilterDialogProperties>(arguments)->TabType());
         },
     .count =
         [](const Ref<Properties>& arguments, const FilterData& filter) {
             // Held for the counting: arguments of another class are read into a new copy.
             const auto lists = PropertiesAs<TownInventoryFilterDialogProperties>(arguments);
             if (IsEquipment(arguments))
                 return std::pair(Count(InventoryFilterManager::ExecuteFilter(lists->EquipmentModels, filter)),
                                  Count(lists->EquipmentModels));
             return std::pair(Count(InventoryFilterManager::ExecuteFilter(lists->ItemModels, filter)),
                              Count(lists->ItemModels));
         },
     .panel = [](const Ref<Properties>& arguments) { return IsEquipment(arguments) ? 0 : 1; },
     .panelHeights = {560, 260}});

} // namespace
} // namespace Orvel::Inventory
