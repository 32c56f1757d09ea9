/*
 * Builds the picker's emblem models and puts them through a filter and then a sort. The filter
 * settings become a list of predicates that must all hold, and the sort ranks chosen and earned
 * emblems ahead of the stored key. Filtering and sorting return new lists that share the model
 * objects, so the picker's marks carry over.
 */
#include "town/profile/pickers/emblem_sort_filter.h"

#include <algorithm>
#include <functional>

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "network/apis/player/profile_records.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_standing.h"

namespace Orvel::Profile::EmblemSortFilterManager {
namespace {

using Predicate = std::function<bool(const ProfileEmblemModel&)>;

// Values within a category are alternatives, while ExecuteFilter requires every category to pass.
// A category with nothing enabled adds no predicate and so hides nothing.
std::vector<Predicate> GetFilters(const FilterData& filterData)
{
    std::vector<Predicate> filters;
    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        const auto& values = info->EnableFilters();
        if (!values || values->empty())
            continue;
        const std::vector<int> enabled = *values;
        if (info->CategoryIndex() == ToInt(FilterType::Get)) {
            filters.emplace_back([enabled](const ProfileEmblemModel& model) {
                // Limited event emblems count as 1 and the rest as 0, so an enabled list of {1}
                // keeps only the former and {0, 1} keeps both.
                return Contains(enabled, model.Emblem->EmblemType == ProfileEmblemType::limited_event ? 1 : 0);
            });
        } else if (info->CategoryIndex() == ToInt(FilterType::Member)) {
            filters.emplace_back([enabled](const ProfileEmblemModel& model) {
                return Contains(enabled, model.Emblem->LinkedCharacterId);
            });
        }
    }
    return filters;
}

int Sign(std::strong_ordering order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

ProfileEmblemModels ListedEmblems()
{
    ProfileEmblemModels emblems;
    const auto& owned = EntityRepository::Get<PlayerEmblemEntity>()->Emblems();
    for (const ProfileEmblemData& row : Table<ProfileEmblemData>()) {
        if (!row.IsValid())
            continue;
        // An emblem whose character id finds no row is kept; only one whose character is found and
        // not open to the player is left out.
        if (const auto member = Table<CharacterData>().FirstOrDefault(row.LinkedCharacterId);
            member && !IsBrowseForSelfPlayer(*member))
            continue;
        const auto record =
            FirstOrDefault(owned, [&](const Ref<PlayerEmblem>& emblem) { return emblem->emblem_id == row.Id; });
        emblems.push_back(New<ProfileEmblemModel>(RefTo(&row), record ? record->InsertedAt : DateTimeOffset{}));
    }
    return emblems;
}

ProfileEmblemModels ExecuteFilter(const ProfileEmblemModels& emblems, const FilterData& filterData)
{
    const auto filters = GetFilters(filterData);
    return Where(emblems, [&](const Ref<ProfileEmblemModel>& model) {
        return std::ranges::all_of(filters, [&](const Predicate& passes) { return passes(*model); });
    });
}

ProfileEmblemModels ExecuteSort(const ProfileEmblemModels& emblems, const std::vector<int>& selectedIds,
                                const SortData& sortData)
{
    const int sortType = sortData.SortType();
    if (sortType != ToInt(SortType::Get) && sortType != ToInt(SortType::Syllabary)) {
        LogError("[TownSelectProfileEmblemLayer] unsupported sort {0}", sortType);
        return {};
    }
    // The direction turns only the phonetic and date comparisons. A descending order still keeps
    // chosen and earned emblems in front, and full ties still go by rising id.
    const int direction = sortData.IsAscending() ? 1 : -1;
    const auto compare = [&](const ProfileEmblemModel& a, const ProfileEmblemModel& b) {
        const bool aSelected = Contains(selectedIds, a.Emblem->Id);
        if (aSelected != Contains(selectedIds, b.Emblem->Id))
            return aSelected ? -1 : 1;
        if (a.HasEmblem() != b.HasEmblem())
            return a.HasEmblem() ? -1 : 1;
        if (sortType == ToInt(SortType::Syllabary)) {
            if (const int order = CompareCollated(a.Emblem->Phonetic, b.Emblem->Phonetic); order != 0)
                return (order < 0 ? -1 : 1) * direction;
        }
        // Emblems not earned share the default date, so they tie here and are ordered by id.
        if (const int order = Sign(a.InsertedAt <=> b.InsertedAt); order != 0)
            return order * direction;
        return Sign(a.Emblem->Id <=> b.Emblem->Id);
    };
    return Sorted(emblems, [&](const Ref<ProfileEmblemModel>& a, const Ref<ProfileEmblemModel>& b) {
        return compare(*a, *b) < 0;
    });
}

ProfileEmblemModels ExecuteSortFilter(const ProfileEmblemModels& defaultModels, const std::vector<int>& selectedIds,
                                      const FilterData& filterData, const SortData& sortData)
{
    // Filtering comes first, so a chosen emblem that fails the filter is not shown, even though
    // the sort would put it in front.
    return ExecuteSort(ExecuteFilter(defaultModels, filterData), selectedIds, sortData);
}

std::string GetSortLabel(SortType sortType)
{
    // The picker casts a stored number to SortType, so a value outside both cases can arrive; it
    // is logged and gives an empty label.
    switch (sortType) {
    case SortType::Get: return LocalizationText::Get("TownSelectProfileEmblemSortDialogLayer-04");
    case SortType::Syllabary: return LocalizationText::Get("TownSelectProfileEmblemSortDialogLayer-05");
    }
    LogError("[TownSelectProfileEmblemDialogLayer] unsupported sort");
    return "";
}

} // namespace Orvel::Profile::EmblemSortFilterManager
