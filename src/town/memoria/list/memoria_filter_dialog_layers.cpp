/*
 * Registers the memoria list's filter and sort dialogs by filling in descriptors for shared dialog
 * macros, both of which name the storage keys that MemoriaSortFilter reads, so that a dialog and
 * the list work on the same stored choices.
 */
#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "town/memoria/list/memoria_filter_dialog_properties.h"
#include "town/memoria/list/memoria_sort_filter.h"

namespace Orvel::Memoria {
namespace {

// The memoria list's dialogs, kept under the list's own names.

REGISTER_FILTER_DIALOG(TownMemoriaFilterDialogLayer,
                       {.storedUnder = Always(MemoriaSortFilter::FilterViewName),
                        .groups = [](const Ref<Properties>&) -> std::vector<FilterGroup> {
                            return {{MemberOptions(), ToInt(MemoriaSortFilter::FilterType::Member)}};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto cells =
                                    PropertiesAs<TownMemoriaFilterDialogProperties>(arguments)->MemoriaData();
                                // The given filter is applied to the full cell list: 12 passing
                                // cells out of 40 give the pair (12, 40).
                                return std::pair(Count(MemoriaSortFilter::ExecuteFilter(cells, filter)), Count(cells));
                            }});

// StoredSort is called for its effect: its first use creates the entry with the default sort.
REGISTER_SORT_DIALOG(TownMemoriaSortDialogLayer, {.storedUnder = Always(MemoriaSortFilter::SortViewName),
                                                  .prepare = [] { MemoriaSortFilter::StoredSort(); }});

} // namespace
} // namespace Orvel::Memoria
