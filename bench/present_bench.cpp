// The standard sort that the baseline measures is flagged as deprecated by this standard library.
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

#include "base/containers/collections.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "network/entities/rewards/present_entities.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

constexpr int PageCount = 50;
constexpr int PageSize = 100;
constexpr int TotalCount = PageCount * PageSize;

/// A box that has filled for years, as the server sends it: newest first, four presents to each minute, so that the
/// order falls back on the id.
const std::vector<std::vector<Ref<PresentPresent>>>& Pages()
{
    static const auto pages = [] {
        const DateTimeOffset newest(2030, 6, 5, 12, 0, 0, TimeSpan(9, 0, 0));
        std::vector<std::vector<Ref<PresentPresent>>> all(PageCount);
        for (int i = 0; i < TotalCount; ++i) {
            const auto present = New<PresentPresent>();
            present->id = TotalCount - i;
            present->item_type = 102;
            present->item_quantity = 100;
            present->InsertedAt = newest.AddMinutes(-(i / 4));
            all[static_cast<size_t>(i / PageSize)].push_back(present);
        }
        return all;
    }();
    return pages;
}

constexpr std::string_view GridLayout = R"(
<Canvas script="ScrollRect ScrollSettings InfiniteGridScroll" viewLineCount="1">
  <Image id="viewport" script="RectMask" size="1380 640">
    <Node id="content" at="top-left" size="100">
      <Shape id="cellPrototype" script="InfiniteGridCell" size="1380 124"/>
    </Node>
  </Image>
</Canvas>)";

/// Target: at most 3 times `PresentBoxFoldPagesBaseline`.
void PresentBoxFoldPages(benchmark::State& state)
{
    const Handle<EngineObject> root = Layouts::Build(Markup::Parse(GridLayout, "grid"), "Grid");
    root->MoveToScene(Scenes::Active());
    const Handle<InfiniteGridScroll> grid = root->GetComponent<InfiniteGridScroll>();
    grid->Initialize();
    for (auto _ : state) {
        const auto box = New<PresentsEntity>(PresentTabType::NoDeadline, std::vector<Ref<PresentPresent>>{}, 0);
        for (const auto& page : Pages()) {
            box->Update(PresentTabType::NoDeadline, page, TotalCount);
            grid->Settings().AsConstantScrollSize()->Setup(Count(box->NoDeadlinePresentList->Presents));
            grid->Refresh();
        }
        benchmark::DoNotOptimize(box->NoDeadlinePresentList->Presents.data());
    }
    Engine::Shutdown();
}
BENCHMARK(PresentBoxFoldPages)->Unit(benchmark::kMicrosecond);

/// Each page appended and the whole sorted again by the standard stable sort.
void PresentBoxFoldPagesBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<Ref<PresentPresent>> list;
        for (const auto& page : Pages()) {
            list.insert(list.end(), page.begin(), page.end());
            std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
                return a->InsertedAt != b->InsertedAt ? a->InsertedAt > b->InsertedAt : a->id > b->id;
            });
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(PresentBoxFoldPagesBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
