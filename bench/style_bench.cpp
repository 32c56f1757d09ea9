/*
 * Times two pieces of the costume screens, the theme models and the unread badge, each beside a
 * plain loop over the same tables that sets its scale. All four benchmarks call `LoadStyleTables`
 * first, which fills the process-wide master data store from generated text. The badge benchmark
 * also needs a world, the player's entities and a stored list of seen costumes, in place before
 * its manager is created.
 */
#include "base/json/json.h"
#include "bench/bench_app.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/scene/engine_object.h"
#include "engine/services/config_file.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/units/style.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "tools/content/tables/table_set.h"
#include "tools/standin/servers.h"
#include "town/member/badges/style_badge_manager.h"
#include "town/member/style/style_models.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

using namespace StyleSelect;

constexpr int Themes = 200;
constexpr int CostumesPerTheme = 15;

/// 200 exchangeable themes of 15 costumes each, every costume at its own price and priority.
void LoadStyleTables()
{
    // The tables are loaded once per process, however often the library calls the benchmarks. The
    // flag is raised before the loading starts.
    static bool isLoaded = false;
    if (std::exchange(isLoaded, true))
        return;
    TableSet tables;
    // Doubled braces come out of `fmt::format` as single ones for the table generator; {0} and {1}
    // are the two constants. Costume ids are theme * 100 + number, 101 to 20015, unique while a
    // theme has fewer than 100 costumes. As 7 and 15 share no factor, the priorities of a theme
    // are 0 to 14 in mixed order: costumes 1, 2 and 3 get 7, 14 and 6.
    tables.AddTables(
        fmt::format("[CostumeTheme]\nId | ExchangeItemType | ExchangeItemId | Priority | IsNoExchange\n"
                    "for t in 1..{0}: {{t}} | medal | 1 | {{t}} | false\n"
                    "[Costume]\nId | ThemeId | ExchangeItemQuantity | Priority\n"
                    "for t in 1..{0}: for c in 1..{1}: {{t * 100 + c}} | {{t}} | {{c}} | {{(c * 7) % 15}}\n"
                    "[MainUnit]\nId | CharacterId\n101 | 1\n"
                    "[MainUnitAvatar]\nId | DefaultCostumeId | WearableMainUnitId\n1011 | 101 | 101\n",
                    Themes, CostumesPerTheme),
        "tables");
    MasterDataManager& store = MasterDataManager::Instance();
    store.SetBinaryHash(std::string(SamplePackStamp));
    store.ReloadBasicPackBytes(tables.WritePack());
}

/// Target: at most 3 times `StyleThemeRowsBaseline`, which walks the same rows theme by theme.
void StyleThemeModels(benchmark::State& state)
{
    LoadStyleTables();
    for (auto _ : state) {
        std::vector<Ref<CostumeThemeModel>> models;
        // The models are built anew in each iteration, so their construction and release are timed
        // along with the sort.
        for (const CostumeThemeData& theme : Table<CostumeThemeData>()) {
            models.push_back(New<CostumeThemeModel>(RefTo(&theme), std::vector<int>{}));
            models.back()->Sort();
        }
        // Reading through the last model needs at least one theme and one costume in it, which the
        // generated tables provide.
        benchmark::DoNotOptimize(models.back()->CostumeModels.front()->Costume->Id);
    }
    state.counters["costumes"] = Themes * CostumesPerTheme;
}
BENCHMARK(StyleThemeModels)->Unit(benchmark::kMicrosecond);

void StyleThemeRowsBaseline(benchmark::State& state)
{
    LoadStyleTables();
    for (auto _ : state) {
        int64_t sum = 0;
        // Goes through all 3,000 costumes for each of the 200 themes, 600,000 comparisons, of
        // which 3,000 match.
        for (const CostumeThemeData& theme : Table<CostumeThemeData>())
            for (const CostumeData& costume : Table<CostumeData>())
                if (costume.ThemeId == theme.Id)
                    sum += costume.Priority;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(StyleThemeRowsBaseline)->Unit(benchmark::kMicrosecond);

/// Every costume has been seen, so the whole table is walked. Target: at most 3 times `StyleCostumeRowsBaseline`.
void StyleUnreadBadge(benchmark::State& state)
{
    LoadStyleTables();
    // The seen lists are kept under the world's key, which the environment names.
    InitializeBenchApp("bench-styles");
    // Must come before the list is stored below, or it would be written under another world's key.
    WorldSettings::SetCurrentWorldId(1);
    const auto center = FromJson<UnitPlayerMainUnit>(
        R"({"deck_number": 1, "character": {"unit_id": 101, "character_id": 1, "costume_id": 101, "hair_id": 1}})");
    EntityRepository::Set(
        New<PlayerUnitEntity>(std::vector{center}, std::vector<Ref<UnitPlayerSubUnit>>{}, std::vector<int>{}));
    EntityRepository::Set(New<PlayerCostumeEntity>(std::vector<Ref<CostumePlayerCostume>>{}));
    EntityRepository::Set(New<PlayerHairEntity>(std::vector<int>{}));
    StyleBadgeManager::BadgeInfoList seen;
    for (const CostumeData& costume : Table<CostumeData>())
        seen.AddCostumeId(costume.Id);
    // Stored before the manager exists, so the list is there whenever the manager reads it.
    StoredSettings::SetString(StoredSettingsKeys::StyleBadgeInfoList(), ToJson(seen));
    const auto badges = EngineObject::Create("badges")->AddComponent<StyleBadgeManager>();
    for (auto _ : state)
        benchmark::DoNotOptimize(badges->HasUnreadCostumeBadge(1));
    // An unread costume could end the search early and make the time look too good, so the result
    // is checked once after the loop.
    if (badges->HasUnreadCostumeBadge(1))
        state.SkipWithError("every costume should have been seen");
    // Each call of this function creates its own manager object, which would otherwise stay in the
    // scene for the next.
    Destroy(badges->GetObject());
}
BENCHMARK(StyleUnreadBadge)->Unit(benchmark::kMicrosecond);

void StyleCostumeRowsBaseline(benchmark::State& state)
{
    LoadStyleTables();
    // One pass with a lookup by id for each valid costume. The lookup's result is used unchecked,
    // which holds because the themes 1 to 200 that the costumes name all exist.
    for (auto _ : state) {
        int64_t sum = 0;
        for (const CostumeData& costume : Table<CostumeData>())
            if (costume.IsValid())
                sum += Table<CostumeThemeData>().FirstOrDefault(costume.ThemeId)->Priority;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(StyleCostumeRowsBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
