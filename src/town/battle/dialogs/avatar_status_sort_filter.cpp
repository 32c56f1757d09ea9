/*
 * Builds the list of a unit's statuses that a filter lets through. With no filter in use it takes
 * the states in id order and then both deck groups. Otherwise it walks the filter's categories in
 * their stored order and appends what the enabled options of each select. Statuses that are not
 * valid are dropped on both paths.
 */
#include "town/battle/dialogs/avatar_status_sort_filter.h"

#include "base/containers/collections.h"
#include "core/settings/sort_filter_data_manager.h"

namespace Orvel::Battle::AvatarStatusSortFilter {

namespace {

using SortCategory = BattleUnitStateSortCategoryType;

// The filter's categories, and their options.
constexpr int StateCategory = 0;
constexpr int DeckCategory = 1;
// A filter option is a position in this array, so 3 selects condition_down. Reordering the entries
// changes what a given option selects.
constexpr std::array StateOptions{SortCategory::buff,           SortCategory::debuff,  SortCategory::condition_up,
                                  SortCategory::condition_down, SortCategory::special, SortCategory::trust};
constexpr int MemoriaOption = 0;
constexpr int BonusOption = 1;

std::vector<Ref<AvatarStatus>> StatesOf(const Avatar& avatar)
{
    return OrderBy(Where(avatar.StatusList(), &AvatarStatus::IsValid),
                   [](const Ref<AvatarStatus>& status) { return status->UnitState->Id; });
}

void AddIfValid(StatusList& list, const Ref<AvatarStatusBase>& status)
{
    if (status && status->IsValid())
        list.push_back(status);
}

void AddStates(StatusList& list, const std::vector<int>& options, const Avatar& avatar)
{
    for (const Ref<AvatarStatus>& state : StatesOf(avatar)) {
        // A state whose sort category is not in StateOptions has no option, so it is listed only
        // when no filter is in use.
        const int option = IndexOf(StateOptions, state->SortCategoryType());
        if (option >= 0 && Contains(options, option))
            list.push_back(state);
    }
}

void AddDeckEffects(StatusList& list, const std::vector<int>& options, const Avatar& avatar)
{
    // The order of the options decides the order of the list: {1, 0} puts the bonus and group
    // links before the memoria.
    for (const int option : options) {
        if (option == MemoriaOption) {
            for (const Ref<AvatarMemoriaStatus>& status : avatar.MemoriaStatusList())
                AddIfValid(list, status);
        } else if (option == BonusOption) {
            AddIfValid(list, avatar.BonusStatus);
            AddIfValid(list, avatar.GroupLinksStatus);
        }
    }
}

} // namespace

StatusList GetStatusList(const FilterData& filterData, const Avatar& avatar)
{
    StatusList list;
    if (!filterData.UseFilter()) {
        Append(list, StatesOf(avatar));
        AddDeckEffects(list, {MemoriaOption, BonusOption}, avatar);
        return list;
    }

    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        const FilterInfo::Filters& options = info->EnableFilters();
        // A category with nothing enabled adds nothing, so with deck options alone no states are
        // listed.
        if (!options || options->empty())
            continue;
        if (info->CategoryIndex() == StateCategory)
            AddStates(list, *options, avatar);
        else if (info->CategoryIndex() == DeckCategory)
            AddDeckEffects(list, *options, avatar);
    }
    return list;
}

} // namespace Orvel::Battle::AvatarStatusSortFilter
