#pragma once

#include "base/containers/ordered_map.h"
#include "base/numbers/random.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <typeinfo>
#include <vector>

// Queries over anything that a range-for can walk; those that give several elements give a new vector. A predicate, key
// or selector is a callable or a pointer to a member: `Sum(units, &Unit::Power)`. A "default" is a value-initialised
// element, so an empty `Ref` or 0.

namespace Orvel {

template <class Items>
using ElementOf = std::iter_value_t<decltype(std::begin(std::declval<const Items&>()))>;

template <class Items, class Selector>
using SelectedOf = std::remove_cvref_t<std::invoke_result_t<Selector&, const ElementOf<Items>&>>;

/// Throws `std::out_of_range`.
[[noreturn]] void ThrowIndexOutOfRange(int64_t index, size_t size);
/// Throws `std::logic_error`, naming the operation and the element's type.
[[noreturn]] void ThrowNoSuchElement(const char* operation, const std::type_info& element);

template <class Items>
bool IsInRange(const Items& items, int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(std::size(items));
}

/// For an index that comes from data: throws `std::out_of_range` instead of reading past the end.
template <class Items>
decltype(auto) At(Items&& items, int64_t index)
{
    if (!IsInRange(items, index))
        ThrowIndexOutOfRange(index, std::size(items));
    return *std::next(std::begin(items), index);
}

template <class Items>
ElementOf<Items> AtOrDefault(const Items& items, int64_t index)
{
    return IsInRange(items, index) ? ElementOf<Items>(At(items, index)) : ElementOf<Items>();
}

/// -1 when there is none.
template <class Items, class Predicate>
int FindIndex(const Items& items, Predicate predicate)
{
    int index = 0;
    for (const auto& item : items) {
        if (std::invoke(predicate, item))
            return index;
        ++index;
    }
    return -1;
}

template <class Items, class Value>
int IndexOf(const Items& items, const Value& value)
{
    return Orvel::FindIndex(items, [&](const auto& item) { return item == value; });
}

template <class Items, class Value>
bool Contains(const Items& items, const Value& value)
{
    return Orvel::IndexOf(items, value) >= 0;
}

template <class Items, class Predicate>
bool Any(const Items& items, Predicate predicate)
{
    return Orvel::FindIndex(items, predicate) >= 0;
}

template <class Items, class Predicate>
bool All(const Items& items, Predicate predicate)
{
    return !Orvel::Any(items, [&](const auto& item) { return !std::invoke(predicate, item); });
}

template <class Items>
int Count(const Items& items)
{
    return static_cast<int>(std::size(items));
}

template <class Items, class Predicate>
int Count(const Items& items, Predicate predicate)
{
    int count = 0;
    for (const auto& item : items)
        count += std::invoke(predicate, item) ? 1 : 0;
    return count;
}

/// The predicate of the searches below when they are given none.
struct AnyElement {
    bool operator()(const auto&) const { return true; }
};

template <class Items, class Predicate = AnyElement>
std::optional<ElementOf<Items>> TryFirst(const Items& items, Predicate predicate = {})
{
    for (const auto& item : items) {
        if (std::invoke(predicate, item))
            return item;
    }
    return std::nullopt;
}

/// Throws `std::logic_error` when there is none.
template <class Items, class Predicate = AnyElement>
ElementOf<Items> First(const Items& items, Predicate predicate = {})
{
    auto found = Orvel::TryFirst(items, predicate);
    if (!found)
        ThrowNoSuchElement("First", typeid(ElementOf<Items>));
    return std::move(*found);
}

template <class Items, class Predicate = AnyElement>
    requires std::is_invocable_v<Predicate&, const ElementOf<Items>&>
ElementOf<Items> FirstOrDefault(const Items& items, Predicate predicate = {})
{
    return Orvel::TryFirst(items, predicate).value_or(ElementOf<Items>());
}

/// Throws `std::out_of_range` when there is none.
template <class Items>
ElementOf<Items> Last(const Items& items)
{
    return Orvel::At(items, Orvel::Count(items) - 1);
}

template <class Items, class Predicate = AnyElement>
ElementOf<Items> LastOrDefault(const Items& items, Predicate predicate = {})
{
    ElementOf<Items> last{};
    for (const auto& item : items) {
        if (std::invoke(predicate, item))
            last = item;
    }
    return last;
}

/// The first element with that key, or the default.
template <class Items, class Selector, class Key>
ElementOf<Items> FindEquals(const Items& items, Selector keyOf, const Key& key)
{
    return Orvel::FirstOrDefault(items, [&](const auto& item) { return std::invoke(keyOf, item) == key; });
}

template <class Items, class Selector, class Key>
bool AnyEquals(const Items& items, Selector keyOf, const Key& key)
{
    return Orvel::Any(items, [&](const auto& item) { return std::invoke(keyOf, item) == key; });
}

template <class Items, class Predicate>
std::vector<ElementOf<Items>> Where(const Items& items, Predicate predicate)
{
    std::vector<ElementOf<Items>> result;
    for (const auto& item : items) {
        if (std::invoke(predicate, item))
            result.push_back(item);
    }
    return result;
}

template <class Items, class Selector>
std::vector<SelectedOf<Items, Selector>> Select(const Items& items, Selector selector)
{
    std::vector<SelectedOf<Items, Selector>> result;
    for (const auto& item : items)
        result.push_back(std::invoke(selector, item));
    return result;
}

template <class Items>
std::vector<ElementOf<Items>> ToList(const Items& items)
{
    return Orvel::Where(items, AnyElement());
}

/// Converts the elements too: `ToListOf<Ref<IUnit>>(mainUnits)`.
template <class T, class Items>
std::vector<T> ToListOf(const Items& items)
{
    return Orvel::Select(items, [](const auto& item) { return T(item); });
}

/// `more` must not be `list` itself.
template <class List, class Items>
List& Append(List& list, const Items& more)
{
    for (const auto& item : more)
        list.push_back(item);
    return list;
}

template <class Items, class... More>
std::vector<ElementOf<Items>> Concat(const Items& items, const More&... more)
{
    auto result = Orvel::ToList(items);
    (Orvel::Append(result, more), ...);
    return result;
}

template <class Items, class Selector>
auto SelectMany(const Items& items, Selector selector)
{
    std::vector<ElementOf<SelectedOf<Items, Selector>>> result;
    for (const auto& item : items)
        Orvel::Append(result, std::invoke(selector, item));
    return result;
}

template <class Items>
std::vector<ElementOf<Items>> Take(const Items& items, int64_t count)
{
    return Orvel::Where(items, [&](const auto&) { return count-- > 0; });
}

template <class Items>
std::vector<ElementOf<Items>> Skip(const Items& items, int64_t count)
{
    return Orvel::Where(items, [&](const auto&) { return count-- <= 0; });
}

template <class Items>
std::vector<ElementOf<Items>> Reversed(const Items& items)
{
    auto result = Orvel::ToList(items);
    std::reverse(result.begin(), result.end());
    return result;
}

/// `count` integers, from `start` up.
std::vector<int> IntRange(int start, int count);

template <class Items, class Selector = std::identity>
SelectedOf<Items, Selector> Sum(const Items& items, Selector selector = {})
{
    SelectedOf<Items, Selector> sum{};
    for (const auto& item : items)
        sum = sum + std::invoke(selector, item);
    return sum;
}

/// The first element with the smallest key, or the default.
template <class Items, class Selector, class Less = std::less<>>
ElementOf<Items> MinBy(const Items& items, Selector keyOf, Less less = {})
{
    if (std::size(items) < 2)
        return Orvel::FirstOrDefault(items);
    const auto keys = Orvel::Select(items, keyOf);
    return Orvel::At(items, std::min_element(keys.begin(), keys.end(), less) - keys.begin());
}

/// The first element with the largest key, or the default.
template <class Items, class Selector>
ElementOf<Items> MaxBy(const Items& items, Selector keyOf)
{
    return Orvel::MinBy(items, keyOf, std::greater<>());
}

/// The smallest selected value. Throws `std::logic_error` when there are no elements.
template <class Items, class Selector = std::identity>
SelectedOf<Items, Selector> MinOf(const Items& items, Selector selector = {})
{
    const auto values = Orvel::Select(items, selector);
    if (values.empty())
        ThrowNoSuchElement("Min", typeid(ElementOf<Items>));
    return *std::min_element(values.begin(), values.end());
}

template <class Items, class Selector = std::identity>
SelectedOf<Items, Selector> MaxOf(const Items& items, Selector selector = {})
{
    const auto values = Orvel::Select(items, selector);
    if (values.empty())
        ThrowNoSuchElement("Max", typeid(ElementOf<Items>));
    return *std::max_element(values.begin(), values.end());
}

namespace Detail {

template <class Key>
struct ReversedKey {
    Key key;
    bool operator<(const ReversedKey& other) const { return other.key < key; }
};

/// The positions 0 to `count` - 1, stably sorted. Not a template, so that the sort is compiled once.
std::vector<size_t> StableOrder(size_t count, const std::function<bool(size_t, size_t)>& less);

} // namespace Detail

/// Turns round one key of an `OrderBy`.
template <class Selector>
auto Descending(Selector keyOf)
{
    return [keyOf](const auto& item) {
        using Key = std::remove_cvref_t<decltype(std::invoke(keyOf, item))>;
        return Detail::ReversedKey<Key>{std::invoke(keyOf, item)};
    };
}

/// Stably sorted by a "comes before" test.
template <class Items, class Less = std::less<>>
std::vector<ElementOf<Items>> Sorted(const Items& items, Less less = {})
{
    const auto list = Orvel::ToList(items);
    const auto order = Detail::StableOrder(list.size(), [&](size_t a, size_t b) { return less(list[a], list[b]); });
    return Orvel::Select(order, [&](size_t position) -> ElementOf<Items> { return list[position]; });
}

/// Stably sorted by the first key, then by the next: `OrderBy(cards, Descending(&Card::rarity), &Card::id)`. Each key
/// is worked out once. With no key, by the elements themselves.
template <class Items, class... Selectors>
std::vector<ElementOf<Items>> OrderBy(const Items& items, Selectors... keysOf)
{
    if constexpr (sizeof...(Selectors) == 0) {
        return Orvel::Sorted(items);
    } else {
        const auto list = Orvel::ToList(items);
        std::vector<std::tuple<SelectedOf<Items, Selectors>...>> keys;
        for (const auto& item : list)
            keys.emplace_back(std::invoke(keysOf, item)...);
        const auto order = Detail::StableOrder(list.size(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        return Orvel::Select(order, [&](size_t position) -> ElementOf<Items> { return list[position]; });
    }
}

/// Only the first key is turned round.
template <class Items, class Selector, class... Selectors>
std::vector<ElementOf<Items>> OrderByDescending(const Items& items, Selector keyOf, Selectors... thenBy)
{
    return Orvel::OrderBy(items, Orvel::Descending(keyOf), thenBy...);
}

/// Groups are in the order of their first elements.
template <class Items, class Selector>
auto GroupBy(const Items& items, Selector keyOf)
{
    OrderedMap<SelectedOf<Items, Selector>, std::vector<ElementOf<Items>>> groups;
    for (const auto& item : items)
        groups[std::invoke(keyOf, item)].push_back(item);
    return groups;
}

/// Throws `std::invalid_argument` when two elements have the same key.
template <class Items, class KeySelector, class ValueSelector = std::identity>
auto ToDictionary(const Items& items, KeySelector keyOf, ValueSelector valueOf = {})
{
    OrderedMap<SelectedOf<Items, KeySelector>, SelectedOf<Items, ValueSelector>> map;
    for (const auto& item : items)
        map.Add(std::invoke(keyOf, item), std::invoke(valueOf, item));
    return map;
}

/// The first element of each key. Keys that have `==` but no `<`, such as a `Ref`, take quadratic time.
template <class Items, class Selector = std::identity>
std::vector<ElementOf<Items>> Distinct(const Items& items, Selector keyOf = {})
{
    using Key = SelectedOf<Items, Selector>;
    std::conditional_t<std::totally_ordered<Key>, std::set<Key>, std::vector<Key>> seen;
    return Orvel::Where(items, [&](const auto& item) {
        const Key key = std::invoke(keyOf, item);
        const size_t before = seen.size();
        if (std::totally_ordered<Key> || !Orvel::Contains(seen, key))
            seen.insert(seen.end(), key);
        return seen.size() > before;
    });
}

/// Like the other set operations, it keeps one of any repeated elements.
template <class Items, class Others>
std::vector<ElementOf<Items>> Except(const Items& items, const Others& others)
{
    return Orvel::Distinct(Orvel::Where(items, [&](const auto& item) { return !Orvel::Contains(others, item); }));
}

template <class Items, class Others>
std::vector<ElementOf<Items>> Intersect(const Items& items, const Others& others)
{
    return Orvel::Distinct(Orvel::Where(items, [&](const auto& item) { return Orvel::Contains(others, item); }));
}

template <class Items, class Others>
std::vector<ElementOf<Items>> Union(const Items& items, const Others& others)
{
    return Orvel::Distinct(Orvel::Concat(items, others));
}

/// The default when there are no elements.
template <class Items>
ElementOf<Items> RandomChoice(const Items& items)
{
    return Orvel::AtOrDefault(items, Random::Range(0, Orvel::Count(items)));
}

/// Removes the first element equal to `value`, and answers whether there was one.
template <class List, class Value>
bool RemoveFirst(List& list, const Value& value)
{
    const int index = Orvel::IndexOf(list, value);
    if (index >= 0)
        list.erase(std::next(list.begin(), index));
    return index >= 0;
}

/// For a standard map. It does not add the key.
template <class Map>
typename Map::mapped_type GetOrDefault(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

} // namespace Orvel
