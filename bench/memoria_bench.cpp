#include "base/containers/collections.h"
#include "base/json/json.h"
#include "bench/allocations.h"
#include "bench/bench_app.h"
#include "bench/kept.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/services/config_file.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/master_data_manager.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/rewards/login_bonus_records.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "tools/content/tables/table_set.h"
#include "tools/standin/servers.h"
#include "town/memoria/list/memoria_sort_filter.h"
#include "town/memoria/memoria_recommendation_model.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <tuple>

namespace Orvel {
namespace {

using namespace Memoria;

constexpr int FirstMemoriaId = 100'001;
constexpr int FragmentOnlyCards = 500;

/// 5,500 cards, enough for the largest collection and the cards that the list knows only by their pieces, of every
/// rarity and slot type with parameters and scores, 2,000 skills of which 400 count in one of 20 running event raids
/// (each with groups of its own) and are mapped to cards of the types A to C, so that type D has no bonus card and
/// ranks all of its own.
void LoadMemoriaTables()
{
    TableSet tables;
    tables.AddTables("[MemoriaRarityDetails]\nId | MemoriaRarity | RequiredFragment | MaxAwakening | MaxLevel\n"
                     "for r in 1..4: {r} | {r} | {r * 20} | 5 | {r * 20}\n"
                     "[Memoria]\nwith AwakeningSettingGroupId = 1\nId | MemoriaRarity | MemoriaSlotType | FullName\n"
                     "for n in 0..5499: {100001 + n} | {n / 4 % 4 + 1} | {n % 4 + 1} | Card {n}\n"
                     "[MemoriaFragment]\nId | TargetMemoriaId\n"
                     "for n in 0..5499: {100001 + n} | {100001 + n}\n"
                     "[MemoriaAwakeningItemSetting]\nwith AwakeningSettingGroupId = 1\n"
                     "Id | AwakeningCount | ItemType | ItemId | ItemQuantity\n"
                     "for a in 1..5: {10 * a + 1} | {a} | consumable_item | 8 | {a}\n"
                     "for a in 1..5: {10 * a + 2} | {a} | money | 0 | {5000 * a}\n"
                     "[MemoriaAwakeningScoreSetting]\nId | AwakeningNumber | MultipleValue\n"
                     "for a in 0..5: {a + 1} | {a} | {10 * a}\n"
                     "[MemoriaAwakeningEffectSetting]\nId | ParameterType | AwakeningNumber | MultipleValue\n"
                     "for p in 1..7: for a in 0..5: {10 * p + a} | {p} | {a} | {10 * a}\n"
                     "[DeckMaxPosition]\nId | FromRank | MaxPosition\n1 | 0 | 5\n"
                     "[MemoriaGrowthGroupSetting]\n"
                     "Id | GrowthGroupId | LevelFrom | LevelTo | GrowthPercentageFrom | GrowthPercentageTo\n"
                     "1 | 1 | 1 | 80 | 0 | 100\n"
                     "[MemoriaBaseParameterDetail]\nwith MemoriaGrowthGroupId = 1\n"
                     "Id | MemoriaId | ParameterType | ParameterValueFrom | ParameterValueTo\n"
                     "for n in 0..5499: for p in 1..4: {4 * n + p} | {100001 + n} | {p} | {5 + (n + p) % 7 * 5} | "
                     "{100 + (n * p) % 11 * 40}\n"
                     "[MemoriaScore]\nwith MemoriaGrowthGroupId = 1\nId | MemoriaId | ScoreValueFrom | ScoreValueTo\n"
                     "for n in 0..5499: {n + 1} | {100001 + n} | {300 + n % 13 * 50} | {4000 + n % 17 * 600}\n"
                     "[MemoriaEventSetting]\nId | GroupId | RaidType | RaidId\n"
                     "for k in 1..20: {k} | {k} | event_raid | {k}\n"
                     "[MemoriaModeSetting]\nId | GameModeGroupId | GameMode | Value\n"
                     "1 | 1 | stage | 0\n"
                     "for k in 1..20: {k + 1} | {100 + k} | raid | {k}\n"
                     "[RaidEvent]\nwith StartAt = 2020-01-01 00:00:00\nwith EndAt = 2099-12-31 23:59:59\nId | Name\n"
                     "for k in 1..20: {k} | Raid {k}\n"
                     "[MemoriaSkill]\nId | GameModeGroupId | Name\n"
                     "for s in 1..400: {s} | {101 + s % 20} | Event skill {s}\n"
                     "for s in 401..2000: {s} | 1 | Skill {s}\n"
                     "[MemoriaSkillEffect]\nId | MemoriaSkillId | EffectType | Param1 | Param2 | Param3 | Param4\n"
                     "for s in 1..200: {s} | {s} | parameter_up | attack | ratio | 0.{s % 9 + 1} | 0\n"
                     "for s in 201..400: {s} | {s} | event_gain_bonus | medal | 3 | ratio | 0.{s % 9 + 1}\n"
                     "for s in 401..2000: {s} | {s} | parameter_up | max_hp | ratio | 0.0{s % 9 + 1} | 0\n"
                     "[MemoriaSkillMapping]\nwith SkillNumberMajor = 1\nwith SkillNumberMinor = 1\n"
                     "with StartAt = 2020-01-01 00:00:00\nwith EndAt = 2099-12-31 23:59:59\n"
                     "Id | MemoriaId | AwakeningCount | MemoriaSkillId\n"
                     "for s in 1..400: {s} | {100001 + s * 12 % 5000 + s % 3} | 0 | {s}\n"
                     "[MemoriaSkillMapping]\nwith SkillNumberMajor = 2\nwith SkillNumberMinor = 1\n"
                     "Id | MemoriaId | AwakeningCount | MemoriaSkillId\n"
                     "for s in 401..2000: {s} | {100001 + s * 3 % 5000} | 0 | {s}\n",
                     "tables");
    MasterDataManager& store = MasterDataManager::Instance();
    store.SetBinaryHash(std::string(SamplePackStamp));
    store.ReloadBasicPackBytes(tables.WritePack());
}

/// The player's cards, a favourite of each type among them, and the pieces of the cards that are not there.
void HoldMemorias(int owned, int fragmentOnly)
{
    InitializeBenchApp("bench-memoria");
    EntityRepository::Set(New<PlayerEntity>(*FromJson<PlayerSigninResponse>(R"({"player": {"money": 1000000}})")));
    std::vector<Ref<MemoriaMemoria>> memorias;
    for (int n = 0; n < owned; ++n) {
        const auto memoria = New<MemoriaMemoria>(FirstMemoriaId + n);
        memoria->SetLevel(1 + n % 60);
        // The event skills are those of cards that have not been awakened.
        memoria->SetAwakeningCount(n % 24 < 12 ? 0 : n % 3);
        memorias.push_back(memoria);
    }
    EntityRepository::Set(New<MemoriaEntity>(memorias, std::vector<int>{FirstMemoriaId + 40, FirstMemoriaId + 41,
                                                                        FirstMemoriaId + 42, FirstMemoriaId + 43}));
    std::vector<Ref<MemoriaMemoriaFragment>> fragments;
    for (int n = 0; n < fragmentOnly; ++n) {
        const auto fragment = New<MemoriaMemoriaFragment>();
        fragment->id = FirstMemoriaId + owned + n;
        fragment->quantity = n % 50;
        fragments.push_back(fragment);
    }
    EntityRepository::Set(New<MemoriaFragmentEntity>(fragments));
    EntityRepository::Set(
        New<DeckEntity>(std::vector<Ref<DeckPlayerDeck>>{}, std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>>{}));
}

/// The tables and the cards, loaded once for every call of a benchmark and of the others of its family, which share
/// them from round to round: loaded again at each call, the cards lay wherever the heap then had room, apart from one
/// another in some calls and not in others.
void HoldMemoriasForTheRounds(int owned, int fragmentOnly)
{
    struct Held {
        int owned = 0;
        int fragmentOnly = 0;
    };
    const Held& held = KeptForTheBenchmark([&] {
        LoadMemoriaTables();
        HoldMemorias(owned, fragmentOnly);
        return std::make_unique<Held>(Held{owned, fragmentOnly});
    });
    if (held.owned != owned || held.fragmentOnly != fragmentOnly)
        throw std::logic_error("a family's benchmarks hold different cards");
}

Ref<RecommendationDialog::MemoriaRecommendationModel> EventModel()
{
    const auto arguments = New<TownMemoriaRecommendationDialogProperties>();
    arguments->SetMemoriaIds({0, 0, 0, 0});
    arguments->SetBonusType(BonusType::GameEvent);
    arguments->SetRecommendationType(RecommendationType::Strength);
    return New<RecommendationDialog::MemoriaRecommendationModel>(arguments);
}

/// Target: at most 5 times `MemoriaRecommendationBaseline/5000`. All four slots, with the bonus context of the events.
void MemoriaRecommendation(benchmark::State& state)
{
    HoldMemoriasForTheRounds(static_cast<int>(state.range(0)), 0);
    const auto model = EventModel();
    std::vector<int> picked;
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        picked = model->ApplyRecommendMemoria();
        benchmark::DoNotOptimize(picked.data());
    }
    state.counters["allocations"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    const auto bonus = MemoriaLimitedBonusUtility::GetPossessionGameEventMemorias();
    state.counters["bonusCards"] = static_cast<double>(bonus.size());
    state.counters["pickedWithBonus"] = static_cast<double>(Count(picked, [&](int id) {
        return AnyEquals(bonus, [](const MemoriaDate& date) { return date.Memoria->id; }, id);
    }));
}
BENCHMARK(MemoriaRecommendation)->Arg(5'000)->Unit(benchmark::kMicrosecond);

using KeyTuple = std::tuple<int64_t, float, float, double, float, float, int, int, int, int>;

/// A stable sort of as many key tuples as there are cards, worked out beforehand.
void MemoriaRecommendationBaseline(benchmark::State& state)
{
    HoldMemoriasForTheRounds(static_cast<int>(state.range(0)), 0);
    std::vector<KeyTuple> keys;
    for (const Ref<MemoriaMemoria>& memoria : EntityRepository::Get<MemoriaEntity>()->Memorias())
        keys.emplace_back(0, 0.0f, 0.0f, memoria->Strength(), 0.0f, memoria->Score(),
                          ToInt(memoria->Memoria()->MemoriaRarity), memoria->level, memoria->awakening_count,
                          memoria->id);
    for (auto _ : state) {
        const std::vector<KeyTuple> sorted = Sorted(keys, std::greater<>());
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(MemoriaRecommendationBaseline)->Arg(5'000)->Unit(benchmark::kMicrosecond);

/// What the list does when it opens or its cards change: every cell with its bonus marks, narrowed and ordered.
/// Target: at most 3 times `MemoriaListBaseline/3000`.
void MemoriaListRefresh(benchmark::State& state)
{
    HoldMemoriasForTheRounds(static_cast<int>(state.range(0)), FragmentOnlyCards);
    const FilterData filter{std::string(MemoriaSortFilter::FilterViewName)};
    SortData sort{std::string(MemoriaSortFilter::SortViewName), false, ToInt(MemoriaSortFilter::SortType::Rarity)};
    for (auto _ : state) {
        const MemoriaSortFilter::Cells cells =
            MemoriaSortFilter::ExecuteSortFilter(MemoriaSortFilter::BuildCells(), filter, sort);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(MemoriaListRefresh)->Arg(3'000)->Unit(benchmark::kMicrosecond);

/// The same cells, made without their bonus marks, and one stable sort by rarity.
void MemoriaListBaseline(benchmark::State& state)
{
    HoldMemoriasForTheRounds(static_cast<int>(state.range(0)), FragmentOnlyCards);
    const auto memorias = EntityRepository::Get<MemoriaEntity>()->Memorias();
    const auto fragments = EntityRepository::Get<MemoriaFragmentEntity>()->MemoriaFragments();
    for (auto _ : state) {
        MemoriaSortFilter::Cells cells;
        cells.reserve(memorias.size() + fragments.size());
        for (const Ref<MemoriaMemoria>& memoria : memorias)
            cells.push_back(New<MemoriaCellData>(memoria, LimitedType::None));
        for (const Ref<MemoriaMemoriaFragment>& fragment : fragments)
            cells.push_back(New<MemoriaCellData>(fragment));
        const MemoriaSortFilter::Cells sorted = Sorted(cells, [](const auto& a, const auto& b) {
            return a->MemoriaData()->MemoriaRarity > b->MemoriaData()->MemoriaRarity;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(MemoriaListBaseline)->Arg(3'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
