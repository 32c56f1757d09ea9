#pragma once

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/ref.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// How the card lists sort: each card's keys are worked out once, and compared in order. Smaller comes first.
namespace Orvel::MemoriaSortKeys {

using Keys = std::vector<int64_t>;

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
    std::vector<std::pair<Keys, Ref<Card>>> keyed;
    keyed.reserve(cards.size());
    for (const Ref<Card>& card : cards) {
        std::optional<Keys> keys = keysOf(*card);
        if (!keys) {
            LogError("[{0}] unsupported sort: {1}", list, sortType);
            return {};
        }
        keyed.emplace_back(std::move(*keys), card);
    }
    const auto sorted = Orvel::Sorted(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
    return Select(sorted, [](const auto& entry) { return entry.second; });
}

/// The label of a sort type, by its number among the list's label keys. Empty, with an error that names the list, for a
/// type that the list does not know.
std::string Label(std::span<const std::string_view> labelKeys, std::string_view list, int sortType);

} // namespace Orvel::MemoriaSortKeys
