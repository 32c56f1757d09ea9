#include "base/containers/collections.h"
#include "town/equipment/recycle_selection.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

using Equipment::EquipmentAbsorptionSelectionModel;
using Entry = EquipmentAbsorptionSelectionModel::ExpItemAndEquipmentData;

constexpr int HeldUnits = 100'000;
constexpr int Items = 20;
constexpr int Pieces = 500;
constexpr int Gap = 50'000;

/// 100,000 units of 20 legend items, 1 to 20 points each, after them 500 pieces of 1 to 40 points: what the automatic
/// choice weighs for a piece that is 50,000 points from the top.
std::vector<Entry> Candidates()
{
    std::vector<Entry> entries;
    entries.reserve(HeldUnits + Pieces);
    for (int unit = 0; unit < HeldUnits; ++unit) {
        const int item = unit % Items + 1;
        entries.push_back(
            {.Id = item, .LegendExpPoint = item, .Type = EquipmentAbsorptionSelectionModel::ExpType::Item});
    }
    for (int piece = 0; piece < Pieces; ++piece)
        entries.push_back({.Id = 1000 + piece,
                           .LegendExpPoint = piece % 40 + 1,
                           .Type = EquipmentAbsorptionSelectionModel::ExpType::Equipment});
    return entries;
}

/// The nearest fit of the automatic choice. Target: at most 5 times `RecycleChoiceBaseline`.
void RecycleAutomaticChoice(benchmark::State& state)
{
    const std::vector<Entry> candidates = Candidates();
    for (auto _ : state) {
        const auto chosen = EquipmentAbsorptionSelectionModel::Optimize(candidates, Gap, true);
        benchmark::DoNotOptimize(chosen.data());
    }
}
BENCHMARK(RecycleAutomaticChoice)->Unit(benchmark::kMicrosecond);

/// One stable sort of the same entries by their points.
void RecycleChoiceBaseline(benchmark::State& state)
{
    const std::vector<Entry> candidates = Candidates();
    for (auto _ : state) {
        const auto sorted = OrderByDescending(candidates, [](const Entry& entry) { return entry.LegendExpPoint; });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(RecycleChoiceBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
