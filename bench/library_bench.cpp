// The standard sort that the baselines measure is flagged as deprecated by this standard library.
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

#include "base/containers/collections.h"
#include "bench/used_device.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_state.h"
#include "masterdata/units/character.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_unit_entity.h"
#include "town/filter/battle_state_filter.h"
#include "town/member/library/library_models.h"
#include "town/member/library/library_sort_filter.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

using namespace LibraryDialog;

constexpr int Avatars = 3000;
constexpr int Arcana = 1000;

/// The sample player in the town, once for all the library's benchmarks.
UsedDevice& SampleTown()
{
    static UsedDevice* device = [] {
        auto* used = new UsedDevice;
        used->game.Launch().StartInTown();
        return used;
    }();
    return *device;
}

/// The sample's members, over and over, to the size of a collection that has grown for years.
MemberSortFilter::Models ManyMembers()
{
    SampleTown();
    MemberSortFilter::Models models;
    const auto avatars = Table<SubUnitAvatarData>().All();
    while (models.size() < Avatars) {
        for (const auto& avatar : avatars) {
            if (models.size() < Avatars)
                models.push_back(New<AvatarThumbnailModel>(avatar, false));
        }
    }
    return models;
}

/// Owned or not, and any state that a skill grants.
FilterData MemberFilter()
{
    FilterData filter("TownMemberLibraryUnitFilterDialog");
    filter.Infos().push_back(New<FilterInfo>(ToInt(MemberSortFilter::FilterType::Release), std::vector<int>{0, 1}));
    std::vector<int> states;
    for (const auto& row : Table<BattleStateFilterSettingData>().All())
        states.push_back(row->StateId);
    filter.Infos().push_back(New<FilterInfo>(ToInt(MemberSortFilter::FilterType::Buff), states));
    return filter;
}

/// Target: at most 3 times `LibrarySortFilterMembersBaseline`.
void LibrarySortFilterMembers(benchmark::State& state)
{
    const auto models = ManyMembers();
    const BattleStateFilter states(Distinct(Select(models, [](const auto& model) { return model->AvatarId; })));
    const FilterData filter = MemberFilter();
    const SortData sort("TownMemberLibraryUnitSortDialog", false, ToInt(MemberSortFilter::SortType::Rarity));
    size_t shown = 0;
    for (auto _ : state) {
        const auto sorted = MemberSortFilter::ExecuteSortFilter(models, filter, sort, &states);
        shown = sorted.size();
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(LibrarySortFilterMembers)->Unit(benchmark::kMicrosecond);

/// The same order by the standard stable sort, over keys worked out beforehand.
void LibrarySortFilterMembersBaseline(benchmark::State& state)
{
    const auto models = ManyMembers();
    using Key = std::tuple<bool, bool, int64_t, int, int, int>;
    std::vector<std::string> readings;
    for (const auto& model : models)
        readings.push_back(model->Character->Phonetic);
    std::ranges::sort(readings, [](const auto& a, const auto& b) { return CompareCollated(a, b) < 0; });
    const auto keys = Select(models, [&](const Ref<AvatarThumbnailModel>& model) {
        const CharacterData& member = *model->Character;
        const int reading = static_cast<int>(IndexOf(readings, member.Phonetic));
        return Key{IsOgValid(member),     !member.IsJoin(), member.GraduateAtForSort().UtcTicks(),
                   -ToInt(model->Rarity), reading,          model->AvatarId};
    });
    for (auto _ : state) {
        std::vector<size_t> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(LibrarySortFilterMembersBaseline)->Unit(benchmark::kMicrosecond);

/// The sample's arcana, over and over.
Rows<ArcanumData> ManyArcana()
{
    SampleTown();
    Rows<ArcanumData> arcana;
    const auto sample = Table<ArcanumData>().All();
    while (arcana.size() < Arcana) {
        for (const auto& arcanum : sample) {
            if (arcana.size() < Arcana)
                arcana.push_back(arcanum);
        }
    }
    return arcana;
}

/// Target: at most 3 times `LibrarySortFilterArcanaBaseline`, and one weighing of items for each arcanum.
void LibrarySortFilterArcana(benchmark::State& state)
{
    const auto arcana = ManyArcana();
    const SortData sort("TownMemberLibraryArcanumSortDialog", true, ToInt(ArcanumSortFilter::SortType::Completeness));
    const int64_t before = ArcanumSortFilter::SearchCount();
    int64_t sorts = 0;
    for (auto _ : state) {
        const auto sorted = ArcanumSortFilter::ExecuteSort(arcana, sort, {});
        benchmark::DoNotOptimize(sorted.data());
        ++sorts;
    }
    state.counters["weighings/arcanum"] =
        static_cast<double>(ArcanumSortFilter::SearchCount() - before) / static_cast<double>(sorts * Arcana);
}
BENCHMARK(LibrarySortFilterArcana)->Unit(benchmark::kMicrosecond);

/// The same order by the standard stable sort, over keys worked out beforehand.
void LibrarySortFilterArcanaBaseline(benchmark::State& state)
{
    const auto arcana = ManyArcana();
    using Key = std::tuple<bool, bool, bool, int, int, int>;
    const auto keys = Select(arcana, [](const Row<ArcanumData>& arcanum) {
        const int locked = ArcanumSortFilter::LockConditionCountByItem(*arcanum, {});
        const bool canResonate = ArcanumUtility::CanResonate(arcanum->ResonanceItemSettings(), false, {}, {});
        return Key{arcanum->IsResonated(),
                   !canResonate && locked != 0,
                   !ArcanumSortFilter::SearchEnoughNeedQuantity(*arcanum),
                   locked,
                   -arcanum->ConditionCount(),
                   arcanum->Id};
    });
    for (auto _ : state) {
        std::vector<size_t> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(LibrarySortFilterArcanaBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
