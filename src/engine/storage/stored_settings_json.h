#pragma once

#include "base/json/json.h"
#include "base/json/json_wrappers.h"
#include "engine/storage/stored_settings.h"

/// Records and lists in the stored settings, as JSON. A stored text that does not parse is logged and counts as absent.
namespace Orvel::StoredSettingsJson {

/// Answers whether the record was there to read.
bool Read(std::string_view key, const ValueType& type, void* record);

/// Empty when absent.
template <HasFields T>
Ref<T> GetPrefs(std::string_view key)
{
    const Ref<T> record = New<T>();
    return Read(key, TypeOf<T>(), record.Get()) ? record : nullptr;
}

template <HasFields T>
void SetPrefs(std::string_view key, const T& record)
{
    StoredSettings::SetString(key, ToJson(record));
}

template <class T>
std::vector<T> GetPrefsList(std::string_view key)
{
    const auto list = GetPrefs<ListSerialization<T>>(key);
    return list ? std::move(list->target) : std::vector<T>();
}

template <class T>
void SetPrefsList(std::string_view key, const std::vector<T>& list)
{
    SetPrefs(key, ListSerialization<T>{list});
}

} // namespace Orvel::StoredSettingsJson
