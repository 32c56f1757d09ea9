/*
 * Keeps one sort record and one filter record for each view name, in lists that `OnWake` loads
 * from the stored settings. Every save writes its whole list, so `OnWake` has to come first, or
 * the records stored earlier would be overwritten. `FilterInfo` lets a choice be edited and then
 * kept or dropped.
 */
#include "core/settings/sort_filter_data_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel {
namespace {

template <class Data>
Ref<Data> FindByName(const std::vector<Ref<Data>>& list, const std::string& viewName)
{
    return FirstOrDefault(list, [&](const Ref<Data>& data) { return data->ViewName() == viewName; });
}

template <class Data>
void Store(const std::string& key, std::vector<Ref<Data>>& list, const Ref<Data>& data)
{
    // A view without a record gives a null reference, which is not in the list, so the data is
    // appended. Otherwise it takes the old record's place, which keeps names unique.
    if (const int index = IndexOf(list, FindByName(list, data->ViewName())); index >= 0)
        list[index] = data;
    else
        list.push_back(data);
    StoredSettingsJson::SetPrefsList(key, list);
}

bool IsUnset(const Ref<FilterInfo>& info)
{
    // Unset differs from empty: an empty set is a choice of no filters.
    return !info || !info->EnableFilters();
}

} // namespace

SortData::SortData(std::string viewName, bool isDefaultAscending, int defaultSortType)
    : viewName(std::move(viewName)), sortType(defaultSortType)
{
    SetIsAscending(isDefaultAscending);
}

void FilterInfo::BeginWork()
{
    isWorking = true;
    workingFilters = enableFilters;
}

void FilterInfo::EndWork()
{
    // Without a `BeginWork` before it, or after `CancelWork`, this does nothing; otherwise the
    // empty working copy would wipe the filters in use.
    if (std::exchange(isWorking, false))
        enableFilters = workingFilters;
}

void FilterInfo::CancelWork()
{
    workingFilters.reset();
    isWorking = false;
}

bool FilterData::IsNullFilters() const
{
    return Any(infos, IsUnset);
}

bool FilterData::UseFilter() const
{
    // The first info that is unset or not empty decides. An empty one followed by {3} gives true,
    // an unset one followed by {3} gives false.
    for (const Ref<FilterInfo>& info : infos) {
        if (IsUnset(info))
            return false;
        if (!info->EnableFilters()->empty())
            return true;
    }
    return false;
}

void SortFilterDataManager::OnWake()
{
    sortDataList = StoredSettingsJson::GetPrefsList<Ref<SortData>>(StoredSettingsKeys::SortData());
    filterDataList = StoredSettingsJson::GetPrefsList<Ref<FilterData>>(StoredSettingsKeys::FilterData());
}

Ref<SortData> SortFilterDataManager::GetSortData(const std::string& viewName, bool isDefaultAscending,
                                                 int defaultSortType)
{
    Ref<SortData> sortData = FindByName(sortDataList, viewName);
    // The defaults count only at a view's first request, as the record is stored at once.
    if (!sortData) {
        sortData = New<SortData>(viewName, isDefaultAscending, defaultSortType);
        SaveSortData(sortData);
    }
    return sortData;
}

void SortFilterDataManager::SaveSortData(const Ref<SortData>& sortData)
{
    Store(StoredSettingsKeys::SortData(), sortDataList, sortData);
}

Ref<FilterData> SortFilterDataManager::GetFilterData(const std::string& viewName) const
{
    const Ref<FilterData> filterData = FindByName(filterDataList, viewName);
    // Unlike sort data, a new record is not stored until `SaveFilterData`. A stored one with an
    // unset info is passed over, but stays in the list.
    return filterData && !filterData->IsNullFilters() ? filterData : New<FilterData>(viewName);
}

void SortFilterDataManager::SaveFilterData(const Ref<FilterData>& filterData)
{
    Store(StoredSettingsKeys::FilterData(), filterDataList, filterData);
}

void SortFilterDataManager::ClearFilter(const std::string& viewName)
{
    if (const Ref<FilterData> filterData = FindByName(filterDataList, viewName)) {
        filterData->ClearInfo();
        SaveFilterData(filterData);
    }
}

REGISTER_COMPONENT(SortFilterDataManager);

} // namespace Orvel
