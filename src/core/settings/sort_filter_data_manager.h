#pragma once

#include "base/json/fields.h"
#include "engine/scene/component.h"

namespace Orvel {

/// How one list is sorted. What a sort type means is the list's own affair.
class SortData {
public:
    SortData() = default;
    SortData(std::string viewName, bool isDefaultAscending, int defaultSortType);

    const std::string& ViewName() const { return viewName; }
    int SortType() const { return sortType; }
    void SetSortType(int value) { sortType = value; }
    /// 0 is ascending, and 1 descending.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }
    bool IsAscending() const { return sortOrder == 0; }
    void SetIsAscending(bool value) { sortOrder = value ? 0 : 1; }

private:
    std::string viewName;
    int sortType = 0;
    int sortOrder = 0;
    FIELDS(viewName, sortType, sortOrder)
};

/// The filters that are on in one category. While a dialog edits them, it works on a copy that is never stored.
class FilterInfo {
public:
    /// Absent until they have first been set. With none on, the category does not filter.
    using Filters = std::optional<std::vector<int>>;

    FilterInfo() = default;
    FilterInfo(int categoryIndex, Filters filters) : categoryIndex(categoryIndex), enableFilters(std::move(filters)) {}

    int CategoryIndex() const { return categoryIndex; }
    void SetCategoryIndex(int value) { categoryIndex = value; }
    /// The copy, while there is one.
    const Filters& EnableFilters() const { return isWorking ? workingFilters : enableFilters; }
    void SetEnableFilters(Filters value) { (isWorking ? workingFilters : enableFilters) = std::move(value); }

    void BeginWork();
    void EndWork();
    void CancelWork();

private:
    int categoryIndex = 0;
    Filters enableFilters;
    FIELDS(categoryIndex, enableFilters)

    Filters workingFilters;
    bool isWorking = false;
};

/// How one list is filtered.
class FilterData {
public:
    FilterData() = default;
    explicit FilterData(std::string viewName) : viewName(std::move(viewName)) {}

    const std::string& ViewName() const { return viewName; }
    std::vector<Ref<FilterInfo>>& Infos() { return infos; }
    const std::vector<Ref<FilterInfo>>& Infos() const { return infos; }
    void ClearInfo() { infos.clear(); }

    /// Some category has never been set.
    bool IsNullFilters() const;
    /// A filter is on, in a category before any that has never been set.
    bool UseFilter() const;

private:
    std::string viewName;
    std::vector<Ref<FilterInfo>> infos;
    FIELDS(viewName, infos)
};

/// Remembers the player's last sort and filter for each list. It goes with its scene, so the next one reads the choices
/// of whichever world is current then.
class SortFilterDataManager final : public Component {
public:
    /// The live record, made from the defaults and saved when the list has none. Change it, then save it.
    Ref<SortData> GetSortData(const std::string& viewName, bool isDefaultAscending, int defaultSortType);
    void SaveSortData(const Ref<SortData>& sortData);

    /// The live record, or an empty one that is not kept until it is saved.
    Ref<FilterData> GetFilterData(const std::string& viewName) const;
    void SaveFilterData(const Ref<FilterData>& filterData);
    void ClearFilter(const std::string& viewName);

    void OnWake() override;

private:
    std::vector<Ref<SortData>> sortDataList;
    std::vector<Ref<FilterData>> filterDataList;
};

} // namespace Orvel
