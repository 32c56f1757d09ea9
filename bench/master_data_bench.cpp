/*
 * Times loading a large master data pack into the store against one UTF-8 conversion of the same
 * bytes, a yardstick that grows with the pack. Both benchmarks share one pack and one store
 * instance, so each sets up the store before its timed loop. The load also reports how much the
 * heap has grown once the loop ends.
 */
#include "base/text/text.h"
#include "masterdata/master_data_manager.h"
#include "tools/content/tables/table_set.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace Orvel {
namespace {

/// The sample pack's kinds of rows, at the size of a game that has run for years.
const std::vector<uint8_t>& ThirtyMegabytes()
{
    // Built on the first call only, which comes before either timed loop.
    static const std::vector<uint8_t> pack = [] {
        TableSet tables;
        tables.AddTexts("for n in 1..80000: skill_description_{n} = "
                        "ライブ開始時、味方全員のアピールが{n}%上がる。Raises the unit's appeal.",
                        "texts");
        tables.AddTables(
            "[CampaignMissionSchedule]\nwith StartAt = 2024-04-01 05:00:00\nwith EndAt = 2024-05-01 04:59:59\n"
            "Id\nfor n in 1..30000: {n}\n"
            "[ProduceStage]\nId\nfor n in 1..100000: {n}\n",
            "tables");
        return tables.WritePack();
    }();
    return pack;
}

size_t BytesAllocated()
{
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps separately are not in uordblks, so hblkhd adds them.
    return heap.uordblks + heap.hblkhd;
}

void PackOneTextPass(benchmark::State& state)
{
    const std::vector<uint8_t>& pack = ThirtyMegabytes();
    MasterDataManager& store = MasterDataManager::Instance();
    store.SetBinaryHash(std::string(SamplePackStamp));
    store.ReloadBasicPackBytes(pack);
    // Pairs of raw bytes are read as UTF-16 units: 31 bytes give 15 units, without the last byte.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(pack.data()), pack.size() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(ToUtf8(units));
}

/// Targets: at most 1.2 times one text pass over the pack, and at most 1.5 times its size in memory.
void PackLoad(benchmark::State& state)
{
    const std::vector<uint8_t>& pack = ThirtyMegabytes();
    MasterDataManager& store = MasterDataManager::Instance();
    store.SetBinaryHash(std::string(SamplePackStamp));
    // Replaces the full pack that an earlier benchmark loaded, which would otherwise count in the
    // starting figure and hide the growth.
    store.ReloadBasicPackBytes(TableSet().WritePack());

    const size_t before = BytesAllocated();
    for (auto _ : state)
        store.ReloadBasicPackBytes(pack);
    state.counters["megabytes"] = pack.size() / 1e6;
    // Growth of 45 MB for a 30 MB pack gives 1.5.
    state.counters["memory/size"] = static_cast<double>(BytesAllocated() - before) / pack.size();
}

BENCHMARK(PackOneTextPass)->Unit(benchmark::kMillisecond);
BENCHMARK(PackLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
