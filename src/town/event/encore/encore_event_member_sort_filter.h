#pragma once

#include "base/enum.h"
#include "base/ref.h"

#include <string>
#include <vector>

namespace Orvel {

class EncoreEventMemberSelectCellModel;
class FilterData;
class SortData;

/// Orders and narrows the run's members for the encore member list. Members who are out of the run always come last.
class EncoreEventMemberSortFilterManager {
public:
    /// A value is the stored sort type.
    NESTED_ENUM(SortType, Hp = 0, Sp, TotalPower, Get, Period, Syllabary);
    /// A value is the stored category index.
    NESTED_ENUM(FilterType, Type = 0, AvatarRarityMember);

    using Models = std::vector<Ref<EncoreEventMemberSelectCellModel>>;

    /// Filtered, sorted, then the living before those out of the run.
    static Models ExecuteSortFilter(const Models& models, const FilterData& filterData, const SortData& sortData);
    /// The models, in their order, that pass every category with values.
    static Models ExecuteFilter(const Models& models, const FilterData& filterData);
    /// By the chosen key, then the others in their order, all in one direction; stable. An unknown sort type gives
    /// nothing.
    static Models ExecuteSort(const Models& models, const SortData& sortData);
    static std::string GetSortLabel(SortType sortType);
};

} // namespace Orvel
