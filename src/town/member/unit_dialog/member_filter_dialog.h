#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "common/widgets/lists/filter_dialog.h"
#include "core/settings/stored_settings_keys.h"
#include "town/member/unit_dialog/member_sort_filter.h"

#include <functional>
#include <vector>

namespace Orvel {

class FilterData;

/// The rules of the member filter dialog, "TownMemberFilterDialog", whose first tab filters by the member and whose
/// second by the battle states that her skills grant.
namespace TownMemberFilterDialog {

NAMED_ENUM(TabType, Member, Skill);

/// The categories of the member tab. Every other one is on the skill tab.
inline const std::vector<int> MemberFilterTargets{ToInt(MemberSortFilter::FilterType::Type),
                                                  ToInt(MemberSortFilter::FilterType::AvatarRarityMember),
                                                  ToInt(MemberSortFilter::FilterType::Member)};
constexpr int MemberFilterIndex = ToInt(MemberSortFilter::FilterType::Member);
/// The tab that the dialog opens on, for each world.
inline constexpr StoredSettingsKeys::WorldKey TabIndexPrefsKey = StoredSettingsKeys::SelectedMemberFilterDialogTabIndex;
/// How many of the units the choices keep, of how many.
constexpr std::string_view PossessionKey = "TownMemberFilterDialogLayer-03";

/// The battle-state settings of a skill category that have started, in table order.
std::vector<FilterOption> SkillOptions(MemberSortFilter::FilterType filterType);
std::vector<FilterOption> SkillOptions(FilterCategory category);

/// The tab of a category: the member tab for `MemberFilterTargets`, the skill tab for the others.
int TabOf(int category);

/// The battle states that skills grant, for the groups from `first` to `last`, each of the category that `categoryOf`
/// gives it and under that category's title.
std::vector<FilterGroup> SkillGroups(int first, int last, const std::function<FilterCategory(int group)>& categoryOf);

/// The same for a list whose `SortFilter` numbers its groups by its `FilterType`, from `Buff` to `SpecialPassive`.
template <class SortFilter>
std::vector<FilterGroup> SkillGroupsOf()
{
    using FilterType = typename SortFilter::FilterType;
    return SkillGroups(ToInt(FilterType::Buff), ToInt(FilterType::SpecialPassive),
                       [](int group) { return SortFilter::GetFilterCategory(static_cast<FilterType>(group)); });
}

} // namespace TownMemberFilterDialog

} // namespace Orvel
