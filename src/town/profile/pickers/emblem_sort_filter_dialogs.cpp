#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "town/profile/pickers/emblem_sort_filter.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

/// By what the emblem picker orders its emblems.
REGISTER_SORT_DIALOG(TownSelectProfileEmblemSortDialogLayer,
                     {.storedUnder = Always(ViewNames::TownSelectProfileEmblemSortDialog)});

/// The kinds of emblem and the members that the emblem picker shows.
REGISTER_FILTER_DIALOG(TownSelectProfileEmblemFilterDialogLayer,
                       {.storedUnder = Always(ViewNames::TownSelectProfileEmblemFilterDialog),
                        .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
                            std::vector<int> linked;
                            // Held for the loop: arguments of another class are read into a new copy.
                            const auto emblems = PropertiesAs<TownSelectProfileEmblemFilterDialogProperties>(arguments);
                            for (const Ref<ProfileEmblemModel>& model : emblems->Emblems) {
                                if (model->Emblem->LinkedCharacterId > 0)
                                    linked.push_back(model->Emblem->LinkedCharacterId);
                            }
                            return {
                                {MemberOptionsJoinedOr(linked), ToInt(EmblemSortFilterManager::FilterType::Member)}};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto list =
                                    PropertiesAs<TownSelectProfileEmblemFilterDialogProperties>(arguments);
                                return std::pair(Count(EmblemSortFilterManager::ExecuteFilter(list->Emblems, filter)),
                                                 Count(list->Emblems));
                            }});

} // namespace
} // namespace Orvel::Profile
