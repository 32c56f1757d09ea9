#pragma once

#include "base/containers/collections.h"
#include "base/enum.h"
#include "base/ref.h"

#include <string>
#include <vector>

namespace Orvel {

class AvatarThumbnailCellAvatar;
class FilterData;
class PartySelectBatchThumbnailModel;
class SortData;

/// Orders and narrows the members of the party's batch grid by the stored choices of its sort and filter dialogs.
class PartySortFilterManager {
public:
    /// A value is the stored sort type and the place of its button in the sort dialog.
    NESTED_ENUM(SortType, TotalPower = 0, Get, Period, Syllabary);
    /// A value is the stored category index.
    NESTED_ENUM(FilterType, Type = 0, AvatarRarityMember);

    using Models = std::vector<Ref<PartySelectBatchThumbnailModel>>;

    /// The models, in their order, that pass every category with values.
    static Models ExecuteFilter(const Models& models, const FilterData& filterData);
    /// By the chosen key, then the others in their order, all in one direction; stable. An unknown sort type gives
    /// nothing.
    static Models ExecuteSort(const Models& models, const SortData& sortData);
    static Models ExecuteSortFilter(const Models& models, const FilterData& filterData, const SortData& sortData)
    {
        return ExecuteSort(ExecuteFilter(models, filterData), sortData);
    }
    static std::string GetSortLabel(SortType sortType);
};

/// Whether `avatar` passes every category of `filterData` that has values: its type and its rarity. No avatar passes
/// a category with values.
bool PassesAvatarFilter(const FilterData& filterData, const AvatarThumbnailCellAvatar* avatar);

/// `models` ordered stably by the `chosen` key, then by each other key of the enumeration in its order, all in one
/// direction. `compare(key, a, b)` is negative, zero or positive.
template <class Key, class Models, class Compare>
Models SortByKeys(const Models& models, Key chosen, bool isAscending, const Compare& compare)
{
    std::vector<Key> keys{chosen};
    for (const Key key : EnumValues<Key>())
        if (key != chosen)
            keys.push_back(key);
    return Sorted(models, [&](const auto& a, const auto& b) {
        for (const Key key : keys)
            if (const int order = compare(key, *a, *b))
                return isAscending ? order < 0 : order > 0;
        return false;
    });
}

} // namespace Orvel
