/*
 * Times the building of the main mission list against a plain stable sort of the same missions.
 * Both benchmarks read one shared list, so their times differ by the work done and not by the
 * data. The subject starts from the entities on each pass, while the baseline has its keys ready
 * before it measures.
 */
#include "base/containers/collections.h"
#include "bench/stable_order.h"
#include "bench/used_device.h"
#include "masterdata/tables/player/missions.h"
#include "network/apis/rewards/mission_records.h"
#include "town/mission/mission_tabs.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

constexpr int MainMissions = 2000;

/// The sample's main missions over and over, achieved, claimed or neither, as a list that has grown for years.
const std::vector<Ref<MissionListEntity>>& ManyMainMissions()
{
    return KeptForTheBenchmark([] {
        SampleTown();
        const auto rows = Table<MainMissionData>().All();
        std::vector<Ref<MissionListEntity>> list;
        for (int i = 0; i < MainMissions; ++i) {
            // Wraps round the table, which must have at least one row. Repeated rows give equal
            // sort keys, so ties occur: with 300 rows, entries 2 and 302 match in full.
            const MainMissionData& row = *rows[static_cast<size_t>(i) % rows.size()];
            const auto entity = New<MissionListEntity>();
            entity->mission_category = ToInt(MissionCategory::main);
            entity->mission_id = row.Id;
            entity->achieved_count = i % 3 == 0 ? row.AchievedCount : 0;
            // Independent of the achieved count: entry 0 is achieved and claimed, 3 achieved only,
            // 7 claimed only, 1 neither.
            entity->is_received = i % 7 == 0;
            list.push_back(entity);
        }
        return std::make_unique<std::vector<Ref<MissionListEntity>>>(std::move(list));
    });
}

/// Target: at most 3 times `MissionMainTabSetupBaseline`.
void MissionMainTabSetup(benchmark::State& state)
{
    const auto& entities = ManyMainMissions();
    for (auto _ : state) {
        const auto list = Mission::BuildMainList(entities);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(MissionMainTabSetup)->Unit(benchmark::kMicrosecond);

/// The same order by the standard stable sort, over keys worked out beforehand.
void MissionMainTabSetupBaseline(benchmark::State& state)
{
    const auto& entities = ManyMainMissions();
    using Key = std::tuple<bool, bool, int>;
    const auto keys = Select(entities, [](const Ref<MissionListEntity>& entity) {
        // Found for each entity, as the ids were taken from this same table.
        const auto row = Table<MainMissionData>().FirstOrDefault(entity->mission_id);
        const bool receivable = !entity->is_received && entity->achieved_count >= row->AchievedCount;
        // False sorts before true: claimable missions lead, then unachieved, then claimed, each
        // group by sort order.
        return Key{entity->is_received, !receivable, row->GetSortOrder()};
    });
    MeasureStableOrder(state, keys);
}
BENCHMARK(MissionMainTabSetupBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
