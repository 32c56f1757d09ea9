/*
 * Keeps a bag's values by key and converts them to query text and back. `Parse` guesses each type
 * from the text, while `ToString` leaves out entries that have no text form, so a round trip need
 * not keep types: the string "5" is written as 5 and read back as an `int32_t`.
 */
#include "view/properties.h"

#include "base/containers/collections.h"
#include "base/io/url.h"
#include "base/text/text.h"
#include "engine/text/collation.h"

#include <charconv>

namespace Orvel {
namespace {

// The whole trimmed text must be a number that fits `T`. `from_chars` takes a minus but no plus,
// so one plus is removed first: "+7" gives 7, while "+-7", "7a" and an empty text give nothing.
template <class T>
std::optional<T> ParseInteger(std::string_view text)
{
    std::string digits = Trim(text);
    if (digits.starts_with('+') && !digits.starts_with("+-"))
        digits.erase(0, 1);
    T value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? std::optional(value) : std::nullopt;
}

/// The items that parse.
template <class T>
std::vector<T> ParseIntegers(const std::vector<std::string>& items)
{
    std::vector<T> numbers;
    for (const std::string& item : items) {
        if (const auto number = ParseInteger<T>(item))
            numbers.push_back(*number);
    }
    return numbers;
}

// Tries the narrowest reading first, and a list takes its type from its first item: "[1,2]"
// becomes `int32_t`s, "[3000000000,1]" `int64_t`s and "[a, b]" the strings "a" and "b". "[]" has
// no items and stays text, as does a lone number too large for `int32_t`.
std::any ParseValue(const std::string& text)
{
    if (const auto number = ParseInteger<int32_t>(text))
        return *number;

    const auto items = SplitAny(text, {"[", ",", "]"}, SplitOptions::RemoveEmptyEntries);
    if (!text.starts_with('[') || !text.ends_with(']') || items.empty())
        return text;
    if (ParseInteger<int32_t>(items.front()))
        return ParseIntegers<int32_t>(items);
    if (ParseInteger<int64_t>(items.front()))
        return ParseIntegers<int64_t>(items);
    return Select(items, [](const std::string& item) { return Trim(item); });
}

template <class T>
std::string ListText(const std::vector<T>& items)
{
    std::string text;
    for (const T& item : items)
        text += fmt::format("{}{}", &item == items.data() ? "" : ",", item);
    return "[" + text + "]";
}

// The pointer form of `any_cast` gives null on another type instead of throwing, so the types can
// be tried in turn. Enumerations and `int64_t` lists match none and yield nothing.
std::optional<std::string> ValueText(const std::any& value)
{
    if (const auto* number = std::any_cast<int32_t>(&value))
        return std::to_string(*number);
    if (const auto* text = std::any_cast<std::string>(&value))
        return UrlEscape(*text);
    if (const auto* texts = std::any_cast<std::vector<std::string>>(&value))
        return ListText(*texts);
    if (const auto* numbers = std::any_cast<std::vector<int32_t>>(&value))
        return ListText(*numbers);
    return std::nullopt;
}

} // namespace

const std::any* Properties::Find(std::string_view key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

void Properties::Delete(std::string_view key)
{
    values.erase(std::string(key));
}

void Properties::Merge(const Ref<Properties>& other)
{
    // A bag merged into itself would not change. For a key in both, the entry of `other` wins.
    if (!other || other.Get() == this)
        return;
    for (const auto& [key, value] : other->values)
        values[key] = value;
}

int32_t Properties::AsInt(std::string_view key, const std::any& value)
{
    if (const auto* number = std::any_cast<int32_t>(&value))
        return *number;
    // Enumerations are stored as `Enumerator`, whichever type they had, so they can be read as
    // `int` or as another enumeration.
    if (const auto* enumerator = std::any_cast<Enumerator>(&value))
        return enumerator->value;
    ThrowInvalidCast(key, value, typeid(int32_t));
}

void Properties::ThrowInvalidCast(std::string_view key, const std::any& value, const std::type_info& wanted)
{
    throw InvalidCastError(
        fmt::format("The property {} holds {}, not {}", key, TypeName(value.type()), TypeName(wanted)));
}

std::string Properties::ToString() const
{
    const auto keys = Select(values, [](const auto& entry) { return entry.first; });
    std::string query;
    for (const std::string& key :
         Sorted(keys, [](const auto& a, const auto& b) { return CompareCollated(a, b) < 0; })) {
        // The separator depends on what has been written, not on the position, so a skipped first
        // entry leaves no leading "&".
        if (const auto text = ValueText(*Find(key)))
            query += fmt::format("{}{}={}", query.empty() ? "" : "&", key, *text);
    }
    return query;
}

void Properties::Parse(std::string_view query)
{
    // Splits before unescaping, so that an escaped separator stays within its value: "name=a%26b"
    // gives "a&b".
    const std::vector<std::string> fields = SplitAny(query, {"=", "&"});
    // Written as `i + 1 < size`, since `size - 1` would wrap around when there are no fields.
    for (size_t i = 0; i + 1 < fields.size(); i += 2)
        values[fields[i]] = ParseValue(UrlUnescape(fields[i + 1]));
}

} // namespace Orvel
