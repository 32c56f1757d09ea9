#pragma once

// The standard sort that the baselines measure is flagged as deprecated by this standard library. Its templates are
// made at the end of the file that uses them, so the warning stays off for the rest of that file.
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Orvel {

/// What a list's order is held to: the standard stable sort of the places of keys worked out beforehand.
template <class Key>
std::vector<size_t> StableOrderOfKeys(const std::vector<Key>& keys)
{
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    return order;
}

} // namespace Orvel
