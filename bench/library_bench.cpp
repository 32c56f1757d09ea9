#include "base/containers/collections.h"
#include "bench/stable_order.h"
#include "bench/used_device.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_state.h"
#include "masterdata/units/character.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_unit_entity.h"
#include "tools/content/tables/table_set.h"
#include "town/member/battle_state_filter.h"
#include "town/member/library/library_models.h"
#include "town/member/library/library_sort_filter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>

namespace Orvel {
namespace {

using namespace LibraryDialog;

constexpr int Avatars = 3000;
constexpr int Arcana = 1000;

/// The sample's members, over and over, to the size of a collection that has grown for years: made once for every call
/// of the benchmark and of its baseline, so that both read the same models where the heap first put them.
const MemberSortFilter::Models& ManyMembers()
{
    return KeptForTheBenchmark([] {
        SampleTown();
        auto models = std::make_unique<MemberSortFilter::Models>();
        const auto avatars = Table<SubUnitAvatarData>().All();
        while (models->size() < Avatars) {
            for (const auto& avatar : avatars) {
                if (models->size() < Avatars)
                    models->push_back(New<AvatarThumbnailModel>(avatar, false));
            }
        }
        return models;
    });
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
    const auto& models = ManyMembers();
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
    const auto& models = ManyMembers();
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
    MeasureStableOrder(state, keys);
}
BENCHMARK(LibrarySortFilterMembersBaseline)->Unit(benchmark::kMicrosecond);

constexpr int FirstArcanumId = 101;

/// The sample's tables with 1,000 arcana more, each of four conditions: two members and two cards of the sample,
/// varied from arcanum to arcanum so that some are held and some are not, loaded after the sample town is up; and those
/// 1,000 arcana of four conditions.
const Rows<ArcanumData>& ManyArcana()
{
    return KeptForTheBenchmark([] {
        SampleTown();
        const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        TableSet tables = TableSet::FromFolder(build / "../../assets");
        tables.AddTables("[Arcanum]\nwith StartAt = 2020-01-01 00:00:00\nId | Name\n"
                         "for n in 0..999: {101 + n} | Arcanum {n}\n"
                         "[ArcanumResonanceItemSetting]\nwith ArcanumConditionType = avatar\nwith ConditionValue = 1\n"
                         "Id | ArcanumId | ConditionId\n"
                         "for n in 0..999: {1001 + 4 * n} | {101 + n} | {2011 + n % 9 * 10}\n"
                         "for n in 0..999: {1002 + 4 * n} | {101 + n} | {2012 + n / 9 % 9 * 10}\n"
                         "[ArcanumResonanceItemSetting]\nwith ArcanumConditionType = memoria\nwith ConditionValue = 1\n"
                         "Id | ArcanumId | ConditionId\n"
                         "for n in 0..999: {1003 + 4 * n} | {101 + n} | {3001 + n % 9}\n"
                         "for n in 0..999: {1004 + 4 * n} | {101 + n} | {3010 + n / 9 % 9}\n",
                         "bench-arcana");
        MasterDataManager::Instance().ReloadBasicPackBytes(tables.WritePack());
        auto arcana = std::make_unique<Rows<ArcanumData>>(
            Table<ArcanumData>().Where([](const ArcanumData& arcanum) { return arcanum.Id >= FirstArcanumId; }));
        if (arcana->size() != Arcana)
            throw std::logic_error("the benchmark's arcana are not all there");
        return arcana;
    });
}

/// Target: at most 2.1 times `LibrarySortFilterArcanaBaseline`, and one weighing of items for each arcanum.
void LibrarySortFilterArcana(benchmark::State& state)
{
    const auto& arcana = ManyArcana();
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

/// The same order by the standard stable sort, over keys worked out beforehand, and the arcana copied in it as the sort
/// hands them back.
void LibrarySortFilterArcanaBaseline(benchmark::State& state)
{
    const auto& arcana = ManyArcana();
    using Key = std::tuple<bool, bool, bool, int, int, int>;
    const auto keys = Select(arcana, [](const Row<ArcanumData>& arcanum) {
        const int locked = ArcanumSortFilter::LockConditionCountByItem(*arcanum, {});
        const bool canResonate = ArcanumUtility::CanResonate(arcanum->ResonanceItemSettings(), false, {}, {});
        return Key{ArcanumUtility::IsResonated(*arcanum),
                   !canResonate && locked != 0,
                   !ArcanumSortFilter::SearchEnoughNeedQuantity(*arcanum),
                   locked,
                   -arcanum->ConditionCount(),
                   arcanum->Id};
    });
    MeasureStableOrder(state, keys, arcana);
}
BENCHMARK(LibrarySortFilterArcanaBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
