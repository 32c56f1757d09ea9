/*
 * Registers the filter and sort dialogs of the library's four tabs by filling in descriptions,
 * with no layer class written out here. For a filter dialog, callbacks read the opening tab's
 * properties to give the storage name, the groups of options and the count for a filter being
 * tried. Each count callback runs that tab's own sort-filter class over the tab's models, so the
 * numbers follow the same rules as that class. The sort dialogs need only a storage name, and both
 * arcanum dialogs also hide the wallet bar.
 */
#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "core/settings/stored_settings_keys.h"
#include "masterdata/units/battle_state.h"
#include "town/member/battle_state_filter.h"
#include "town/member/library/library_models.h"
#include "town/member/library/library_sort_filter.h"
#include "town/member/library_properties.h"
#include "town/member/unit_dialog/member_filter_dialog.h"
#include "town/memoria/arcanum/arcanum_information.h"

namespace Orvel::LibraryDialog {
namespace {

// Each tab of the library keeps its sort and its filter under the names that the tab gives its dialogs.

std::string FilterStoredUnder(const Ref<Properties>& arguments)
{
    // Reads through the base class of the properties, so one function serves all four filter
    // dialogs.
    return PropertiesAs<TownMemberLibraryFilterDialogPropertiesBase>(arguments)->FilterViewName();
}

/// The members whom the player whose library it is may see, in the group of the tab's member filter.
FilterGroup MembersIn(int group, const Ref<Properties>& arguments)
{
    // The options depend on the start time of the library's owner, taken from the properties. The
    // group number comes from the caller because each sort-filter class has its own FilterType.
    return {MemberOptions(PropertiesAs<TownMemberLibraryFilterDialogPropertiesBase>(arguments)->PlayerStartAt()),
            group};
}

// Arguments must be named by the caller, as it appears only inside the body; Models is deduced
// from the filtered result.
template <class Arguments, class Models>
std::pair<int, int> Shown(const Models& shown, const Ref<Properties>& arguments)
{
    // The order is matches first, then the whole: 12 of 30 models passing gives 12 and 30. The
    // total comes from the unfiltered models in the properties.
    return std::pair(Count(shown), Count(PropertiesAs<Arguments>(arguments)->Models));
}

/// The members tab's: who she is on one page, the battle states that her skills grant on the other.
REGISTER_FILTER_DIALOG(
    TownMemberLibraryUnitFilterDialogLayer,
    {.storedUnder = FilterStoredUnder,
     .groups =
         [](const Ref<Properties>& arguments) {
             // The member group comes first and the skill groups are appended, all numbered by
             // MemberSortFilter, the same class that runs the filter in the count below.
             std::vector<FilterGroup> groups{MembersIn(ToInt(MemberSortFilter::FilterType::Member), arguments)};
             Append(groups, TownMemberFilterDialog::SkillGroupsOf<MemberSortFilter>());
             return groups;
         },
     .count =
         [](const Ref<Properties>& arguments, const FilterData& filter) {
             const auto tab = PropertiesAs<TownMemberLibraryUnitFilterDialogProperties>(arguments);
             // This filter takes the battle state filter from the properties as a third input, in
             // addition to the options chosen in the dialog.
             return Shown<TownMemberLibraryUnitFilterDialogProperties>(
                 MemberSortFilter::ExecuteFilter(tab->Models, filter, tab->BattleStateFilter.Get()), arguments);
         },
     // The member page holds the groups up to the members'.
     .tabOf = [](int group) { return group <= ToInt(MemberSortFilter::FilterType::Member) ? 0 : 1; },
     .tabStoredUnder = [] { return StoredSettingsKeys::SelectedMemberLibraryUnitFilterDialogTabIndex(); }});

// A single member group on one page, so neither tabOf nor a stored tab index is given.
REGISTER_FILTER_DIALOG(TownMemberLibraryCenterMemoriaFilterDialogLayer,
                       {.storedUnder = FilterStoredUnder,
                        .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
                            // The group number must come from CenterMemoriaSortFilter, the class
                            // that evaluates the filter below; a number from another class's
                            // FilterType could point to a different group.
                            return {MembersIn(ToInt(CenterMemoriaSortFilter::FilterType::Member), arguments)};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto tab =
                                    PropertiesAs<TownMemberLibraryCenterMemoriaFilterDialogProperties>(arguments);
                                // The properties type named here must be the one cast to above,
                                // since Shown casts the same arguments again to get the total.
                                return Shown<TownMemberLibraryCenterMemoriaFilterDialogProperties>(
                                    CenterMemoriaSortFilter::ExecuteFilter(tab->Models, filter), arguments);
                            }});

REGISTER_FILTER_DIALOG(TownMemberLibrarySubUnitMemoriaFilterDialogLayer,
                       {.storedUnder = FilterStoredUnder,
                        .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
                            // Takes its number from SubUnitMemoriaSortFilter for the same reason:
                            // the group and the filter that reads it must agree.
                            return {MembersIn(ToInt(SubUnitMemoriaSortFilter::FilterType::Member), arguments)};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto tab =
                                    PropertiesAs<TownMemberLibrarySubUnitMemoriaFilterDialogProperties>(arguments);
                                // Filters the full model list on each call, so the result does not
                                // depend on a filter tried earlier.
                                return Shown<TownMemberLibrarySubUnitMemoriaFilterDialogProperties>(
                                    SubUnitMemoriaSortFilter::ExecuteFilter(tab->Models, filter), arguments);
                            }});

REGISTER_FILTER_DIALOG(TownMemberLibraryArcanumFilterDialogLayer,
                       {.storedUnder = FilterStoredUnder,
                        .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
                            return {MembersIn(ToInt(ArcanumSortFilter::FilterType::Member), arguments)};
                        },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto tab =
                                    PropertiesAs<TownMemberLibraryArcanumFilterDialogProperties>(arguments);
                                // The arcanum filter also needs to know whose library it is: the
                                // viewer carries the other-player flag and that player's open
                                // arcanum ids.
                                const ArcanumViewer viewer{tab->IsOtherPlayer(), tab->OtherOpenArcanumIds()};
                                return Shown<TownMemberLibraryArcanumFilterDialogProperties>(
                                    ArcanumSortFilter::ExecuteFilter(tab->Models, filter, viewer), arguments);
                            },
                        .onOpen = HideArcanumWalletBar});

// All four sort dialogs share one properties type, so here the cast goes to that type directly.
std::string SortStoredUnder(const Ref<Properties>& arguments)
{
    return PropertiesAs<TownMemberLibrarySortDialogProperties>(arguments)->SortViewName();
}

REGISTER_SORT_DIALOG(TownMemberLibraryUnitSortDialogLayer, {.storedUnder = SortStoredUnder});
REGISTER_SORT_DIALOG(TownMemberLibraryCenterMemoriaSortDialogLayer, {.storedUnder = SortStoredUnder});
REGISTER_SORT_DIALOG(TownMemberLibrarySubUnitMemoriaSortDialogLayer, {.storedUnder = SortStoredUnder});
// Hides the wallet bar that the arcanum tab shows in the player's own library; the library layer
// restores it through SwitchWalletBar when it resumes.
REGISTER_SORT_DIALOG(TownMemberLibraryArcanumSortDialogLayer,
                     {.storedUnder = SortStoredUnder, .prepare = HideArcanumWalletBar});

} // namespace
} // namespace Orvel::LibraryDialog
