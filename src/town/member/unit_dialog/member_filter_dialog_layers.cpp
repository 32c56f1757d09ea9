/*
 * Builds the groups of options for the member filter dialog and registers that dialog and the sort
 * dialog of the same list. The member options form the first group, and the skill groups follow
 * from the battle-state setting table, one for each category. The count runs the same
 * ExecuteFilter as the list itself, so its numbers agree with what the list will keep.
 */
#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/battle_state.h"
#include "town/member/battle_state_filter.h"
#include "town/member/unit_dialog/member_filter_dialog.h"
#include "town/member/unit_dialog/member_filter_dialog_properties.h"
#include "town/member/unit_dialog/member_sort_filter.h"
#include "view/view_names.h"

#include <map>

namespace Orvel {

using FilterType = MemberSortFilter::FilterType;

namespace TownMemberFilterDialog {

std::vector<FilterOption> SkillOptions(FilterType filterType)
{
    // The filter and the setting table number their categories differently, so the value is
    // translated first.
    return SkillOptions(MemberSortFilter::GetFilterCategory(filterType));
}

std::vector<FilterOption> SkillOptions(FilterCategory category)
{
    const auto rows = Table<BattleStateFilterSettingData>().Where(
        [&](const BattleStateFilterSettingData& row) { return row.FilterCategory == category && row.IsValid(); });
    return Select(rows, [&](const Row<BattleStateFilterSettingData>& row) {
        // The option's id has to be of the kind that MemberSortFilter compares: the effect type id
        // for special passives, the state id for the rest. With the other kind a tick would be
        // held against the wrong ids.
        return FilterOption(category == FilterCategory::SpecialPassive ? row->EffectTypeId : row->StateId, row->Name);
    });
}

int TabOf(int category)
{
    // Buff, for instance, is not among the member targets and so lands on the skill tab.
    return ToInt(Contains(MemberFilterTargets, category) ? TabType::Member : TabType::Skill);
}

std::vector<FilterGroup> SkillGroups(int first, int last, const std::function<FilterCategory(int group)>& categoryOf)
{
    static const std::map<FilterCategory, std::string_view> titles{
        {FilterCategory::Buff, "TownMemberFilterDialogLayer-Buff"},
        {FilterCategory::ConditionUp, "TownMemberFilterDialogLayer-ConditionUp"},
        {FilterCategory::Special, "TownMemberFilterDialogLayer-Special"},
        {FilterCategory::Debuff, "TownMemberFilterDialogLayer-Debuff"},
        {FilterCategory::ConditionDown, "TownMemberFilterDialogLayer-ConditionDown"},
        {FilterCategory::SpecialPassive, "TownMemberFilterDialogLayer-SpecialPassive"},
    };
    std::vector<FilterGroup> groups;
    // Both ends are included, so Buff to SpecialPassive gives six groups.
    for (int group = first; group <= last; ++group) {
        const FilterCategory category = categoryOf(group);
        const auto title = titles.find(category);
        // The group carries the filter's own number, not the table's category, because
        // ExecuteFilter casts the stored index back to a FilterType. A category without an entry
        // above gets an empty title.
        groups.push_back({SkillOptions(category), group,
                          title == titles.end() ? std::string() : LocalizationText::Get(title->second)});
    }
    return groups;
}

} // namespace TownMemberFilterDialog

namespace {

/// The unit types, rarities, members and battle states by which the unit dialog filters, on two tabs.
REGISTER_FILTER_DIALOG(
    TownMemberFilterDialogLayer,
    {.storedUnder = Always(ViewNames::TownMemberFilterDialog),
     .groups =
         [](const Ref<Properties>&) {
             std::vector<FilterGroup> groups{{MemberOptions(), TownMemberFilterDialog::MemberFilterIndex}};
             Append(groups, TownMemberFilterDialog::SkillGroupsOf<MemberSortFilter>());
             return groups;
         },
     .count =
         [](const Ref<Properties>& arguments, const FilterData& filter) {
             const auto list = PropertiesAs<TownMemberFilterDialogProperties>(arguments);
             const MemberSortFilter::Models models = list->Models();
             // Deck members pass every filter and count on both sides: with 10 on the deck and 5
             // of 40 waiting units kept, the pair is 15 and 50.
             return std::pair(Count(MemberSortFilter::ExecuteFilter(models, filter, list->BattleStateFilter().Get())),
                              Count(models));
         },
     .tabOf = TownMemberFilterDialog::TabOf,
     .tabStoredUnder = [] { return TownMemberFilterDialog::TabIndexPrefsKey(); }});

/// By what the unit dialog sorts its waiting units, and in which order.
REGISTER_SORT_DIALOG(TownMemberSortDialogLayer, {.storedUnder = Always(ViewNames::TownMemberSortDialog)});

} // namespace

} // namespace Orvel
