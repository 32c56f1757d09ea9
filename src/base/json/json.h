#pragma once

#include "base/json/fields.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvel {

/// Text that is not JSON, is nested too deep, or is not an object where a record is wanted.
class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

void ReadJson(std::string_view text, const ValueType& type, void* value);
std::string WriteJson(const ValueType& type, const void* value);

/// Reads one JSON object over a record's fields.
///
/// Unknown keys and values of the wrong kind are passed over. A key that is absent or null leaves its field alone,
/// except that an empty `Ref` becomes a record of defaults, whose hook does not run. Each record that is read has its
/// `OnAfterDeserialize` called, children first; none is called unless the whole text is well formed.
template <HasFields T>
void FromJsonOverwrite(std::string_view text, T& record)
{
    ReadJson(text, TypeOf<T>(), &record);
}

template <HasFields T>
Ref<T> FromJson(std::string_view text)
{
    Ref<T> record = New<T>();
    FromJsonOverwrite(text, *record);
    return record;
}

/// Every field, in order. An empty `Ref` is written as a record of defaults, an enumeration as its number.
template <HasFields T>
std::string ToJson(const T& record)
{
    return WriteJson(TypeOf<T>(), &record);
}

/// Told of each key that the reader passes over, as "Record.key". Tests use it to catch a misspelt field.
void SetSkippedJsonKeyHandler(std::function<void(std::string_view)> handler);

} // namespace Orvel
