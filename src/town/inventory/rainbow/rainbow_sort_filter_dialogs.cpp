/*
 * Registers the filter and sort dialogs of the two rainbow fragment lists. A filter dialog takes
 * the unfiltered cards from the properties it was opened with, offers the members found on them as
 * options, and counts matches with the list's own ExecuteFilter. The sort dialogs need only the
 * name their choice is stored under.
 */
#include "town/inventory/rainbow/rainbow_sort_filter_dialogs.h"

#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "town/inventory/inventory_sort_filter_dialog_base.h"
#include "view/view_names.h"

namespace Orvel::Inventory {
namespace {

// The rainbow fragments' lists keep their choices under the names of their dialogs' views.

/// The ticks of the centre's cards that rainbow fragments can make.
REGISTER_FILTER_DIALOG(TownInventoryCenterMemoriaFilterDialogLayer,
                       {.storedUnder = Always(ViewNames::TownInventoryCenterMemoriaFilterDialog),
                        .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
                            const auto models =
                                PropertiesAs<InventoryCenterMemoriaFilterProperties>(arguments)->Models();
                            // Only members who appear on the given cards are offered. The number
                            // beside them must be the Member category, since ExecuteFilter chooses
                            // its test by it.
                            return {{InventoryMemberOptions(CharacterIdsOf(models)),
                                     ToInt(InventoryCenterMemoriaSortFilter::FilterType::Member)}};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto models =
                                    PropertiesAs<InventoryCenterMemoriaFilterProperties>(arguments)->Models();
                                // The matches come first and the total second: 12 cards passing
                                // out of 40 gives 12 and 40.
                                return std::pair(Count(InventoryCenterMemoriaSortFilter::ExecuteFilter(models, filter)),
                                                 Count(models));
                            }});

/// The ticks of the members' cards that rainbow fragments can open.
REGISTER_FILTER_DIALOG(
    TownInventorySubUnitMemoriaFilterDialogLayer,
    {.storedUnder = Always(ViewNames::TownInventorySubUnitMemoriaFilterDialog),
     .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
         const auto models = PropertiesAs<InventorySubUnitMemoriaFilterProperties>(arguments)->Models();
         // The category number is taken from this list's own enum, as the two lists number their
         // categories separately.
         return {{InventoryMemberOptions(CharacterIdsOf(models)),
                  ToInt(InventorySubUnitMemoriaSortFilter::FilterType::Member)}};
     },
     .count =
         [](const Ref<Properties>& arguments, const FilterData& filter) {
             // The cards are fetched once, so both counts below speak of the same list.
             const auto models = PropertiesAs<InventorySubUnitMemoriaFilterProperties>(arguments)->Models();
             return std::pair(Count(InventorySubUnitMemoriaSortFilter::ExecuteFilter(models, filter)), Count(models));
         }});

REGISTER_SORT_DIALOG(TownInventoryCenterMemoriaSortDialogLayer,
                     {.storedUnder = Always(ViewNames::TownInventoryCenterMemoriaSortDialog)});
REGISTER_SORT_DIALOG(TownInventorySubUnitMemoriaSortDialogLayer,
                     {.storedUnder = Always(ViewNames::TownInventorySubUnitMemoriaSortDialog)});

} // namespace
} // namespace Orvel::Inventory
