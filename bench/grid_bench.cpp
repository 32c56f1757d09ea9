/*
 * Times one engine step of a grid whose content is dragged up and down by a posted pointer, with
 * the number of items as the argument. The cells show their index as text, and those created
 * during the run are reported as a counter.
 */
#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/text.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

constexpr std::string_view GridLayout = R"(
<Canvas script="ScrollRect ScrollSettings InfiniteGridScroll" viewLineCount="6">
  <Image id="viewport" script="RectMask" size="960 640">
    <Node id="content" at="top-left" size="100">
      <Shape id="cellPrototype" script="InfiniteGridCell" size="160" radius="20"><Text/></Shape>
    </Node>
  </Image>
</Canvas>)";

/// Target: a frame with 10,000 items costs at most 1.2 times one with 100, and makes no cell.
void GridDragFrame(benchmark::State& state)
{
    const Handle<EngineObject> root = Layouts::Build(Markup::Parse(GridLayout, "grid"), "Grid");
    root->MoveToScene(Scenes::Active());
    ScrollSettings& settings = root->GetComponent<InfiniteGridScroll>()->Settings();
    settings.OnCellUpdated().Subscribe(root, [](const Handle<InfiniteGridCell>& cell) {
        cell->GetComponentInChildren<Text>()->SetText(std::to_string(cell->Index()));
    });
    settings.AsConstantScrollSize()->Setup(static_cast<int>(state.range()));
    int cellsMade = 0;
    // Counts from here on, so any cell that Setup made above is left out.
    settings.OnCellCreated().Subscribe(root, [&] { ++cellsMade; });

    Input::Post({InputEvent::Kind::PointerDown, {960, 240}});
    int frame = 0;
    for (auto _ : state) {
        // The height falls from 600 to 0 over 20 frames and rises again over the next 20: at frame
        // 10 it is 300, which puts the pointer at 540.
        const auto height = static_cast<float>(std::abs(frame++ % 40 - 20) * 30);
        Input::Post({InputEvent::Kind::PointerMove, {960, 840 - height}});
        Engine::Step(1.0 / 60);
    }
    state.counters["cells made"] = cellsMade;
    Engine::Shutdown();
}

BENCHMARK(GridDragFrame)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
