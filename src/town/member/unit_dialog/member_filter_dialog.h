#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "common/widgets/lists/filter_panel.h"
#include "core/settings/stored_settings_keys.h"
#include "town/member/unit_dialog/member_sort_filter.h"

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

/// Which tabs have something ticked.
struct TabMarks {
    bool member = false;
    bool skill = false;
};
TabMarks Marks(const FilterData& filter);

/// The tab that the dialog opens on next time: the one that has something ticked, or the one viewed when both have.
int SavedTabIndex(TabMarks marks, int viewTabIndex);

} // namespace TownMemberFilterDialog

} // namespace Orvel
