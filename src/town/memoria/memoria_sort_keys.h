#pragma once

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/ref.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// How the card lists sort: each card's keys are worked out once, and compared in order. Smaller comes first.
namespace Orvel::MemoriaSortKeys {

/// What a sort type orders by, most significant first. A list sorts all of its cards by as many keys, so that a key
/// that a sort type does not use stays 0 and compares equal.
using SortTypeKeys = std::array<int64_t, 4>;

/// A card's keys: its group first, then its sort type's, then its id. Held in place, so that keying thousands of cards
/// allocates nothing for each.
using Keys = std::array<int64_t, 6>;

inline Keys CardKeys(int64_t group, const SortTypeKeys& keys, int64_t id)
{
    return {group, keys[0], keys[1], keys[2], keys[3], id};
}

inline int64_t Ascending(int64_t value)
{
    return value;
}

inline int64_t Descending(int64_t value)
{
    return -value;
}

/// Stably sorted by `keysOf(card)`. Empty, with an error that names the list, when that gives nothing: the sort type
/// is not one the list knows.
template <class Card, class KeysOf>
std::vector<Ref<Card>> Sorted(const std::vector<Ref<Card>>& cards, KeysOf keysOf, std::string_view list, int sortType)
{
    // Each card's keys beside its place, which breaks ties: the quicker unstable sort then keeps equal cards in their
    // order, and the cards are copied once, into their sorted places.
    std::vector<std::pair<Keys, size_t>> keyed;
    keyed.reserve(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::optional<Keys> keys = keysOf(*cards[i]);
        if (!keys) {
            LogError("[{0}] unsupported sort: {1}", list, sortType);
            return {};
        }
        keyed.emplace_back(*keys, i);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<Ref<Card>> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [keys, place] : keyed)
        sorted.push_back(cards[place]);
    return sorted;
}

/// The label of a sort type, by its number among the list's label keys. Empty, with an error that names the list, for a
/// type that the list does not know.
std::string Label(std::span<const std::string_view> labelKeys, std::string_view list, int sortType);

} // namespace Orvel::MemoriaSortKeys
