/*
 * Times bulk training on generated tables against the bare random draws it rests on.
 * `TrainingBulkRun` takes four training models in turn, one for each rank, all working on one
 * status, until 10,000 executions are done. `XorshiftRangeBaseline` makes 10,000 * 8 = 80,000
 * draws and nothing else, so the ratio of the two shows what the training logic costs on top.
 */
#include "masterdata/master_data_manager.h"
#include "tools/content/tables/table_set.h"
#include "town/member/training/training_models.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

using namespace Training;

constexpr int Executions = 10'000;
/// No outcome's range holds 0, so every execution takes exactly two draws for each of its four parameters.
constexpr int DrawsPerExecution = 8;

/// Four ranks of ten groups, each of eight outcomes, two of which fail.
void LoadTrainingTables()
{
    TableSet tables;
    // Outcomes 1 to 6 weigh 10 to 60, 210 together, and give 1 to 6 at least and 6 to 11 at most.
    // Outcomes 7 and 8 weigh 3 each and give -3 to -1, so failures hold 6 of 216, 1 in 36. A range
    // that took in 0 would break the count in `DrawsPerExecution`.
    tables.AddTables("[SubUnit]\nId | UnitType\n201 | strength\n"
                     "[UnitTrainingEffectGroup]\nId | TrainingId | GrowGroupId | GrowRate\n"
                     "for t in 1..4: for g in 0..9: {t * 100 + g} | {t} | {t * 100 + g} | 0.{g}\n"
                     "[UnitTrainingEffect]\nId | GrowGroupId | Weight | MinInt | MaxInt\n"
                     "for t in 1..4: for g in 0..9: for e in 1..6: {t * 10000 + g * 10 + e} | {t * 100 + g} | {e * 10} "
                     "| {e} | {e + 5}\n"
                     "for t in 1..4: for g in 0..9: for e in 7..8: {t * 10000 + g * 10 + e} | {t * 100 + g} | 3 | -3 "
                     "| -1\n",
                     "tables");
    MasterDataManager& store = MasterDataManager::Instance();
    store.SetBinaryHash(std::string(SamplePackStamp));
    store.ReloadBasicPackBytes(tables.WritePack());
}

UnitTrainingStatus Parameters(int value)
{
    UnitTrainingStatus status;
    status.strength = status.agility = status.intelligence = status.vitality = value;
    return status;
}

/// Target: at most 8 times `XorshiftRangeBaseline`, which makes the same draws bare.
void TrainingBulkRun(benchmark::State& state)
{
    LoadTrainingTables();
    const auto item = New<TrainingItemModel>(TrainingItemRank::C, ItemType::coin, 0, 1, 1'000'000);
    for (auto _ : state) {
        // Status and models are made anew in each iteration, so each starts from zero parameters
        // and the same seeds.
        TrainingStatusModel status(201, Parameters(0), Parameters(1'000'000));
        std::vector<TrainingExecutionModel> ranks;
        for (int rank = 1; rank <= 4; ++rank) {
            // Only the first word differs between the ranks, which gives each its own sequence.
            // Rank 1 gets 88675124, the seed of the baseline.
            const std::vector<uint32_t> seed{88675123u + rank, 123456789, 362436069, 521288629};
            ranks.emplace_back(New<UnitTrainingSeed>(UnitTrainingSeed{seed, rank, 201}));
            ranks.back().SetIsAuto(true);
        }
        int executed = 0;
        for (int run = 0; executed < Executions; ++run) {
            TrainingExecutionModel& model = ranks[run % 4];
            // One call may carry out fewer executions than it is asked for, so progress is read
            // from the model's own count. The loop ends only if the calls keep adding to it.
            const int before = model.ExecutionCount();
            // The cap keeps the total from passing the goal: with 9,995 done, at most 5 are asked
            // for.
            model.Training(status, std::min(Constants::QuickAutoExecutedCount, Executions - executed), true,
                           UnitTrainingType::bulk, item);
            executed += model.ExecutionCount() - before;
            // After a failed run the status is restored before the next rank trains on it.
            if (!model.IsSuccess)
                status.OnRestore();
        }
        benchmark::DoNotOptimize(status.CurrentParameter.TrainingValue);
    }
    state.counters["executions"] = Executions;
}
BENCHMARK(TrainingBulkRun)->Unit(benchmark::kMicrosecond);

void XorshiftRangeBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        Xorshift generator(Xorshift::Seed{88675124, 123456789, 362436069, 521288629});
        int64_t sum = 0;
        for (int draw = 0; draw < Executions * DrawsPerExecution; ++draw)
            sum += generator.Range(1, 100);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(XorshiftRangeBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
