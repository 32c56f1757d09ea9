#include "base/containers/collections.h"
#include "bench/stable_order.h"
#include "bench/used_device.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "town/profile/pickers/still_sort_filter.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

using namespace Profile;
using namespace Profile::ProfileStillSortFilter;

constexpr int Stills = 3000;

/// The sample's stills, over and over, every third one bought, to the size of a collection that has grown for years:
/// made once for every call of the benchmark and of its baseline, so that both read the same models where the heap
/// first put them.
const ProfileAvatarStillModels& ManyStills()
{
    return KeptForTheBenchmark([] {
        SampleTown();
        auto models = std::make_unique<ProfileAvatarStillModels>();
        const auto avatars = Table<SubUnitAvatarData>().All();
        while (models->size() < Stills) {
            for (const auto& avatar : avatars) {
                if (models->size() < Stills)
                    models->push_back(New<ProfileAvatarStillModel>(avatar->Id, false, models->size() % 3 == 0));
            }
        }
        return models;
    });
}

/// Two unit types of the three and every rarity but the commonest.
FilterData StillFilter()
{
    FilterData filter("TownSelectProfileStillFilterDialog");
    filter.Infos().push_back(New<FilterInfo>(ToInt(FilterType::Type), std::vector<int>{1, 2}));
    filter.Infos().push_back(New<FilterInfo>(ToInt(FilterType::AvatarRarity), std::vector<int>{2, 3, 4, 5, 6}));
    return filter;
}

const SortData RarityDescending("TownSelectProfileStillSortDialogAvatarStillTab", false,
                                ToInt(AvatarStillSortType::Rarity));

/// Target: at most 3 times `ProfileStillSortFilterBaseline`.
void ProfileStillSortFilter(benchmark::State& state)
{
    const auto& models = ManyStills();
    const FilterData filter = StillFilter();
    size_t shown = 0;
    for (auto _ : state) {
        const auto sorted = ExecuteSort(ExecuteFilter(models, filter), RarityDescending);
        shown = sorted.size();
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(ProfileStillSortFilter)->Unit(benchmark::kMicrosecond);

/// The same order of the same stills by the standard stable sort, over keys worked out beforehand.
void ProfileStillSortFilterBaseline(benchmark::State& state)
{
    const auto models = ExecuteFilter(ManyStills(), StillFilter());
    std::vector<std::string> readings;
    for (const auto& model : models)
        readings.push_back(model->Phonetic());
    std::ranges::sort(readings, [](const auto& a, const auto& b) { return CompareCollated(a, b) < 0; });
    using Key = std::tuple<bool, int, int, int>;
    const auto keys = Select(models, [&](const Ref<ProfileAvatarStillModel>& model) {
        return Key{!model->IsActivated(), -ToInt(model->GetRarity()),
                   static_cast<int>(IndexOf(readings, model->Phonetic())), model->AvatarId};
    });
    MeasureStableOrder(state, keys);
}
BENCHMARK(ProfileStillSortFilterBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
