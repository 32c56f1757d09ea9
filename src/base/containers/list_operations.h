#pragma once

#include "base/containers/collections.h"
#include "base/containers/pools.h"

// The rarer companions of collections.h: editing in place, filling a list that is reused, and chance.

namespace Orvel {

template <class List>
List& Swap(List& list, int indexA, int indexB)
{
    std::swap(Orvel::At(list, indexA), Orvel::At(list, indexB));
    return list;
}

template <class List, class Replace>
List& ReplaceAll(List& list, Replace replace)
{
    for (auto& item : list)
        item = replace(item);
    return list;
}

/// Keeps the elements that satisfy the predicate.
template <class List, class Predicate>
List& Filter(List& list, Predicate predicate)
{
    std::erase_if(list, [&](const auto& item) { return !std::invoke(predicate, item); });
    return list;
}

/// Keeps the first of equal elements. It compares every pair.
template <class List, class Equal = std::equal_to<>>
List& Unique(List& list, Equal equal = {})
{
    for (auto later = std::ssize(list) - 1; later > 0; --later) {
        if (std::any_of(list.begin(), list.begin() + later, [&](const auto& item) { return equal(list[later], item); }))
            list.erase(list.begin() + later);
    }
    return list;
}

/// Keeps from `begin` up to but not including `end`. An end of 0 or less counts from the list's end.
template <class List>
List& Sliced(List& list, int begin, int end = 0)
{
    if (end <= 0)
        end += Orvel::Count(list);
    if (begin < 0 || begin > end || end > Orvel::Count(list))
        throw std::out_of_range("The slice does not lie inside the list.");
    list.erase(list.begin() + end, list.end());
    list.erase(list.begin(), list.begin() + begin);
    return list;
}

/// Removes an element and gives it. A negative index counts from the end.
template <class List>
ElementOf<List> Pop(List& list, int index = -1)
{
    if (index < 0)
        index += Orvel::Count(list);
    ElementOf<List> item = std::move(Orvel::At(list, index));
    list.erase(list.begin() + index);
    return item;
}

/// Pushes onto a queue of fixed length, and gives what falls off its front. A short queue is first filled with `item`.
template <class List>
ElementOf<List> Extrude(List& list, int count, ElementOf<List> item)
{
    Orvel::Sliced(list, std::max(0, Orvel::Count(list) - count));
    list.resize(count + 1, item);
    return Orvel::Pop(list, 0);
}

/// Every ordering, by position. Repeated elements count once in what follows the first, so they shorten the orderings.
template <class Items>
std::vector<std::vector<ElementOf<Items>>> Permutation(const Items& items)
{
    if (std::size(items) == 1)
        return {Orvel::ToList(items)};
    std::vector<std::vector<ElementOf<Items>>> orderings;
    for (const auto& item : items) {
        const std::vector<ElementOf<Items>> head{item};
        for (const auto& tail : Orvel::Permutation(Orvel::Except(items, head)))
            orderings.push_back(Orvel::Concat(head, tail));
    }
    return orderings;
}

/// The distinct elements that only one of the two has.
template <class Items>
std::vector<ElementOf<Items>> ExclusiveDisjunction(const Items& first, const Items& second)
{
    return Orvel::Concat(Orvel::Except(first, second), Orvel::Except(second, first));
}

/// Throws `std::logic_error`, naming both types, when no entry satisfies the predicate.
template <class Key, class Value, class Predicate>
std::pair<Key, Value> First(const OrderedMap<Key, Value>& map, Predicate predicate)
{
    if (auto found = Orvel::TryFirst(map, predicate))
        return std::move(*found);
    throw std::logic_error(fmt::format("CollectionEx.First[{},{}]", TypeName(typeid(Key)), TypeName(typeid(Value))));
}

/// The last may be shorter.
template <class Items>
std::vector<std::vector<ElementOf<Items>>> Chunks(const Items& items, int size)
{
    std::vector<std::vector<ElementOf<Items>>> chunks;
    for (const auto& item : items) {
        if (chunks.empty() || Orvel::Count(chunks.back()) >= size)
            chunks.emplace_back();
        chunks.back().push_back(item);
    }
    return chunks;
}

template <class Items>
std::vector<ElementOf<Items>> Shuffle(const Items& items)
{
    auto shuffled = Orvel::ToList(items);
    for (int i = 0; i < Orvel::Count(shuffled); ++i)
        Orvel::Swap(shuffled, i, Random::Range(i, Orvel::Count(shuffled)));
    return shuffled;
}

/// Never an element whose weight is 0 or less. The default when there is no other.
template <class Items, class Weight>
ElementOf<Items> RandomChoice(const Items& items, Weight weight)
{
    const auto weightOf = [&](const auto& item) {
        return std::max(0.0f, static_cast<float>(std::invoke(weight, item)));
    };
    const float threshold = Orvel::Sum(items, weightOf) * Random::Value();
    float total = 0;
    return Orvel::FirstOrDefault(items, [&](const auto& item) { return (total += weightOf(item)) > threshold; });
}

/// Replaces the contents of `result`, so it allocates nothing once that is large enough.
template <class Items, class Predicate, class List>
List& ListWhere(const Items& items, Predicate predicate, List& result)
{
    result.clear();
    for (const auto& item : items) {
        if (std::invoke(predicate, item))
            result.push_back(item);
    }
    return result;
}

template <class Items, class Selector, class List>
List& ListSelected(const Items& items, Selector selector, List& result)
{
    result.clear();
    for (const auto& item : items)
        result.push_back(std::invoke(selector, item));
    return result;
}

template <class Items, class List>
List& ToNonAllocList(const Items& items, List& result)
{
    return Orvel::ListWhere(items, AnyElement(), result);
}

/// These give a list from the pool.
template <class Items, class Predicate>
std::vector<ElementOf<Items>> ListWhere(const Items& items, Predicate predicate)
{
    auto result = CollectionEx::ListPool<ElementOf<Items>>::Rent(std::size(items));
    return std::move(Orvel::ListWhere(items, predicate, result));
}

template <class Items, class Selector>
std::vector<SelectedOf<Items, Selector>> ListSelected(const Items& items, Selector selector)
{
    auto result = CollectionEx::ListPool<SelectedOf<Items, Selector>>::Rent(std::size(items));
    return std::move(Orvel::ListSelected(items, selector, result));
}

/// Also gives the source back to the pool.
template <class T, class Selector>
auto PopListSelected(std::vector<T>&& items, Selector selector)
{
    const CollectionEx::DisposableList<T> source(std::move(items));
    return Orvel::ListSelected(source.List, selector);
}

/// Valid until the next use of the shared list of that element type.
template <class Items, class Predicate>
const std::vector<ElementOf<Items>>& ToSharedListWhere(const Items& items, Predicate predicate)
{
    return Orvel::ListWhere(items, predicate, CollectionEx::SharedList<ElementOf<Items>>::List);
}

} // namespace Orvel
