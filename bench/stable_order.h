#pragma once

// The standard sort that the baselines measure is flagged as deprecated by this standard library, where the sort is
// instantiated: at the end of each file that includes this one.
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace Orvel {

/// The baseline of a list's order: the standard stable sort of positions by keys worked out beforehand, once per
/// iteration.
template <class Key>
void MeasureStableOrder(benchmark::State& state, const std::vector<Key>& keys)
{
    for (auto _ : state) {
        std::vector<size_t> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        benchmark::DoNotOptimize(order.data());
    }
}

/// The same, with the items then copied in that order, as a list's sort hands them back: a baseline for a sort whose
/// items are counted references, so that the subject and its baseline copy as many.
template <class Key, class Item>
void MeasureStableOrder(benchmark::State& state, const std::vector<Key>& keys, const std::vector<Item>& items)
{
    for (auto _ : state) {
        std::vector<size_t> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        std::vector<Item> sorted;
        sorted.reserve(order.size());
        for (const size_t i : order)
            sorted.push_back(items[i]);
        benchmark::DoNotOptimize(sorted.data());
    }
}

} // namespace Orvel
