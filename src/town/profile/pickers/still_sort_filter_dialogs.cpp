/*
 * Describes two dialogs through small functions that read the properties they are opened with. The
 * sort dialog takes its storage key and its panel from them. The filter dialog is stored under one
 * fixed name, and builds its member options and its counts from the stills it is handed.
 */
#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "town/profile/pickers/still_sort_filter.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

/// By what the still picker orders its stills, on the first panel, or its frames, on the second.
REGISTER_SORT_DIALOG(TownSelectProfileStillSortDialogLayer,
                     {.storedUnder =
                          [](const Ref<Properties>& arguments) {
                              // The opener supplies the key, so this one dialog can edit several
                              // separately stored sorts.
                              return PropertiesAs<ProfileStillSortProperties>(arguments)->ViewName();
                          },
                      .panel =
                          [](const Ref<Properties>& arguments) {
                              return PropertiesAs<ProfileStillSortProperties>(arguments)->IsFrame() ? 1 : 0;
                          }});

/// The unit types, rarities and members of the stills that the picker shows.
REGISTER_FILTER_DIALOG(TownSelectProfileStillFilterDialogLayer,
                       {.storedUnder = Always(ViewNames::TownSelectProfileStillFilterDialog),
                        .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
                            // Collects each member once, in order of first appearance: stills of
                            // members 3, 5 and 3 give 3, 5.
                            std::vector<int> memberIds;
                            for (const Ref<ProfileAvatarStillModel>& model :
                                 PropertiesAs<ProfileStillFilterProperties>(arguments)->Models()) {
                                if (!Contains(memberIds, model->CharacterId()))
                                    memberIds.push_back(model->CharacterId());
                            }
                            return {
                                {MemberOptionsJoinedOr(memberIds), ToInt(ProfileStillSortFilter::FilterType::Member)}};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto models = PropertiesAs<ProfileStillFilterProperties>(arguments)->Models();
                                // The stills that pass the filter come first, then the total: if
                                // 12 of 40 pass, the pair is (12, 40).
                                return std::pair(Count(ProfileStillSortFilter::ExecuteFilter(models, filter)),
                                                 Count(models));
                            }});

} // namespace
} // namespace Orvel::Profile
