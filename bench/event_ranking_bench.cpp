/*
 * Times the making of ranking rows against a hand-written baseline, then the dragging of a grid
 * that shows such rows. The three benchmarks take the number of players as their argument and get
 * their data from Ranking. The two that go through RaidRankingListModel load the world table
 * first, since their rows refer to worlds by id. The drag benchmark steps the engine once per
 * iteration and counts the cells created meanwhile.
 */
#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/master_data_manager.h"
#include "network/apis/events/ranking_event.h"
#include "tools/content/tables/table_set.h"
#include "town/event/ranking/game_event_ranking_models.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

constexpr int Groups = 30;

/// The worlds alone, which the rows name.
void LoadWorlds()
{
    // The static initializer runs once per process, so the table is loaded a single time however
    // often the benchmarks call this.
    static const bool isLoaded = [] {
        TableSet tables;
        tables.AddTables("[World]\nId | Name | ShortName\n1 | Aurora | W1\n2 | Borealis | W2\n", "bench-worlds");
        MasterDataManager& store = MasterDataManager::Instance();
        store.SetBinaryHash(std::string(SamplePackStamp));
        store.ReloadBasicPackBytes(tables.WritePack());
        return true;
    }();
    (void)isLoaded;
}

/// A ranking of `players` in 30 groups, as the server sends it.
std::vector<Ref<GameEventRankingEventRankingGroup>> Ranking(int players)
{
    std::vector<Ref<GameEventRankingEventRankingGroup>> groups(Groups);
    for (int rank = 1; rank <= players; ++rank) {
        // Multiplying before dividing spreads the ranks evenly: of 3000 players, ranks 1 to 100
        // give group 0, rank 101 gives 100 * 30 / 3000 = 1 and rank 3000 gives 29. With fewer than
        // 30 players some groups would stay null, and the baseline dereferences each one.
        auto& group = groups[static_cast<size_t>((rank - 1) * Groups / players)];
        if (!group)
            group = New<GameEventRankingEventRankingGroup>();
        const auto entity = New<GameEventRankingEventRankingEntity>();
        entity->rank = rank;
        entity->score = 1'000'000 - rank;
        entity->player_name = "Player " + std::to_string(rank);
        // Odd ranks get world 2 and even ranks world 1. Both ids must exist in LoadWorlds, and the
        // baseline uses the id less one as an index into its two names.
        entity->world_id = 1 + rank % 2;
        group->ranking_entities.push_back(entity);
    }
    return groups;
}

/// Target: at most 2.1 times `EventRankingRowsBaseline`.
void EventRankingRows(benchmark::State& state)
{
    LoadWorlds();
    const auto groups = Ranking(static_cast<int>(state.range()));
    RaidRankingListModel list;
    for (auto _ : state) {
        list.UpdateList(groups, {});
        const auto models = RankingCellModels(list);
        std::vector<Vector2> sizes;
        sizes.reserve(models.size());
        for (const RaidRankingListCellModel& model : models)
            sizes.push_back({1300, model.CellHeight()});
        benchmark::DoNotOptimize(sizes.data());
    }
}
BENCHMARK(EventRankingRows)->Arg(3000)->Unit(benchmark::kMicrosecond);

/// The same rows, with the world's name already known, through the same memory work: each row holds its player, as the
/// list's rows and then its cells do, in records of the cells' layout made anew each time. The target holds what the
/// models add to that, the world found by its id and the rows made by their own code; a busy machine slows the counted
/// references and the records of both alike.
void EventRankingRowsBaseline(benchmark::State& state)
{
    struct Listed {
        bool isBorder;
        Ref<GameEventRankingEventRankingEntity> entity;
    };
    struct Record {
        Ref<GameEventRankingEventRankingEntity> entity;
        int icon;
        int frame;
        int rank;
        int level;
        int64_t score;
        std::string name;
        std::string world;
        bool isBorder;
        int emblem;
    };
    const auto groups = Ranking(static_cast<int>(state.range()));
    const std::string worlds[] = {"Aurora", "Borealis"};
    std::vector<Listed> listed;
    for (auto _ : state) {
        // Clearing keeps the capacity, so the list's buffer is reused from the second iteration
        // on, while the records and sizes below are allocated afresh.
        listed.clear();
        listed.reserve(static_cast<size_t>(state.range()));
        for (size_t g = 0; g < groups.size(); ++g) {
            const auto& entities = groups[g]->ranking_entities;
            // The last row of each group but the final one is a border: 3000 players in 30 groups
            // make 29 borders, which get a height of 130 instead of 100 below.
            for (size_t i = 0; i < entities.size(); ++i)
                listed.push_back({i + 1 == entities.size() && g + 1 < groups.size(), entities[i]});
        }
        std::vector<Record> records;
        records.reserve(listed.size());
        for (const Listed& row : listed) {
            const GameEventRankingEventRankingEntity& entity = *row.entity;
            records.push_back({row.entity, entity.profile_icon_id, entity.profile_icon_frame_id, entity.rank,
                               entity.player_rank, entity.score, entity.player_name,
                               worlds[static_cast<size_t>(entity.world_id - 1)], row.isBorder, entity.emblem_id});
        }
        std::vector<Vector2> sizes;
        sizes.reserve(records.size());
        for (const Record& record : records)
            sizes.push_back({1300, record.isBorder ? 130.0f : 100.0f});
        benchmark::DoNotOptimize(sizes.data());
    }
}
BENCHMARK(EventRankingRowsBaseline)->Arg(3000)->Unit(benchmark::kMicrosecond);

constexpr std::string_view RankingGridLayout = R"(
<Canvas script="ScrollRect ScrollSettings InfiniteGridScroll" mode="Variable">
  <Image id="viewport" script="RectMask" size="1300 640">
    <Node id="content" at="top-left" size="100">
      <Shape id="cellPrototype" script="InfiniteGridCell" size="1300 100" radius="20"><Text/></Shape>
    </Node>
  </Image>
</Canvas>)";

/// Target: a frame of the ranking of 3,000 costs at most 1.2 times one of 100, and makes no cell.
void EventRankingDragFrame(benchmark::State& state)
{
    LoadWorlds();
    RaidRankingListModel list;
    list.UpdateList(Ranking(static_cast<int>(state.range())), {});
    const auto models = RankingCellModels(list);
    const Handle<EngineObject> root = Layouts::Build(Markup::Parse(RankingGridLayout, "ranking"), "Ranking");
    root->MoveToScene(Scenes::Active());
    ScrollSettings& settings = root->GetComponent<InfiniteGridScroll>()->Settings();
    // The callback reads models by reference, so that list must outlive the grid's updates; the
    // engine is shut down below while it is still in scope. An index beyond the list makes at()
    // throw.
    settings.OnCellUpdated().Subscribe(root, [&](const Handle<InfiniteGridCell>& cell) {
        const RaidRankingListCellModel& model = models.at(static_cast<size_t>(cell->Index()));
        cell->GetRectTransform()->SetSize({1300, model.CellHeight()});
        cell->GetComponentInChildren<Text>()->SetText(model.UserName);
    });
    std::vector<Vector2> sizes;
    for (const RaidRankingListCellModel& model : models)
        sizes.push_back({1300, model.CellHeight()});
    settings.AsVariableScrollSize()->Setup(sizes);
    root->GetComponent<InfiniteGridScroll>()->Refresh(true);
    int cellsMade = 0;
    // Subscribed only after the refresh, so cells made while the grid was first filled are not
    // counted, just those made during the drag.
    settings.OnCellCreated().Subscribe(root, [&] { ++cellsMade; });

    Input::Post({InputEvent::Kind::PointerDown, {960, 240}});
    int frame = 0;
    for (auto _ : state) {
        // A triangle wave of 40 frames: the height is 600 at frame 0, 0 at frame 20 and 600 again
        // at frame 40. The pointer thus moves from 240, where it was pressed, to 840 and back in
        // steps of 30, and is never lifted.
        const auto height = static_cast<float>(std::abs(frame++ % 40 - 20) * 30);
        Input::Post({InputEvent::Kind::PointerMove, {960, 840 - height}});
        Engine::Step(1.0 / 60);
    }
    state.counters["cells made"] = cellsMade;
    Engine::Shutdown();
}
BENCHMARK(EventRankingDragFrame)->Arg(100)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
