#include "bench/allocations.h"
#include "bench/stretched_node.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_batcher.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

constexpr double FrameDuration = 1.0 / 60;
constexpr Color Shade(0.2f, 0.1f, 0.4f, 0.3f);

/// A backdrop, a panel and a list of cards, each of five objects.
struct CardScreen {
    CardScreen(int columns, int rows)
    {
        Screen::SetSize(1280, 720);
        const auto canvas = EngineObject::CreateRect("Canvas")->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        AddStretched<RawImage>(canvas, {0, 0}, {1, 1})
            ->SetTexture(New<Texture>(Picture(1920, 1080, {200, 220, 255, 255})));
        const auto panel = AddStretched<Shape>(canvas, {0.04f, 0.06f}, {0.96f, 0.9f});
        panel->SetStyle({.radius = 32, .shadowColor = Shade, .shadowBlur = 24});
        list = AddStretched<CanvasGroup>(AddStretched<RectMask>(panel, {0.02f, 0.03f}, {0.98f, 0.97f}), {0, 0}, {1, 1});

        std::vector<Ref<Sprite>> portraits;
        for (int i = 0; i < 12; ++i)
            portraits.push_back(New<Sprite>(New<Texture>(Picture(256, 256, {255, 160, 200, 255}))));
        const Vector2 cell = 1.0f / Vector2(columns, rows);
        for (int i = 0; i < columns * rows; ++i) {
            const Vector2 corner = Vector2(i % columns, i / columns) * cell;
            AddCard(corner + cell * 0.08f, corner + cell * 0.92f, portraits[i % portraits.size()], i);
        }
    }

    ~CardScreen() { Engine::Shutdown(); }

    void AddCard(Vector2 min, Vector2 max, const Ref<Sprite>& portrait, int number) const
    {
        const auto card = AddStretched<Shape>(list, min, max);
        card->SetStyle({.radius = 12, .borderWidth = 2, .borderColor = Shade, .shadowColor = Shade, .shadowBlur = 4});
        const auto face = AddStretched<Shape>(card, {0.05f, 0.35f}, {0.95f, 0.95f});
        face->SetStyle({.radius = 8});
        face->SetSprite(portrait);
        AddStretched<Icon>(card, {0.05f, 0.7f}, {0.3f, 0.95f})->SetIcon("star");
        AddStretched<Shape>(card, {0.1f, 0.05f}, {0.9f, 0.1f})->SetStyle({.radius = 8, .fill = Color::Blue()});
        const auto label = AddStretched<Text>(card, {0.1f, 0.1f}, {0.9f, 0.35f});
        label->SetText(fmt::format("Lv.{}", number));
        label->SetFontSize(18);
        label->SetColor(Color::Black());
    }

    Handle<CanvasGroup> list;
};

/// How often a benchmark that times a frame without its drawing draws the screen, untimed. A shown screen is drawn
/// every frame, which keeps its textures on the GPU: left undrawn, they would be let go of as a closed screen's are,
/// and without a window as soon as a still's are. A drawing that no other came near lets go of them at the end of its
/// frame, so the frames before the timed ones draw each.
constexpr int64_t FramesBetweenDrawings = GpuObject::FramesKeptForStills / 2;
static_assert(FramesBetweenDrawings < GpuObject::FramesKeptForStills);

/// All of a frame up to the GL calls. Target: at most 1 ms, with no allocation, shaping or batching.
void CanvasUnchanged2000Nodes(benchmark::State& state)
{
    const CardScreen screen(25, 16);
    CanvasBatcher batcher;
    const RenderTexture probe(1, 1, false);
    for (int frame = 0; frame < 3; ++frame) {
        Engine::Step(FrameDuration);
        batcher.Prepare(nullptr);
        Renderer::CaptureScreen(probe);
    }
    const int64_t shaped = ShapedText::Count();
    int64_t allocations = 0;
    bool wasRebuilt = false;
    int64_t frame = 0;
    for (auto _ : state) {
        allocations -= AllocationCount();
        Engine::Step(FrameDuration);
        wasRebuilt |= batcher.Prepare(nullptr);
        allocations += AllocationCount();
        if (++frame % FramesBetweenDrawings == 0) {
            state.PauseTiming();
            Renderer::CaptureScreen(probe);
            state.ResumeTiming();
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    const int64_t shapedAgain = ShapedText::Count() - shaped;
    if (allocations > 0 || wasRebuilt || shapedAgain != 0) {
        const std::string work =
            fmt::format("An unchanged screen did work: {} allocations, {}, {} texts shaped", allocations,
                        wasRebuilt ? "batches rebuilt" : "no batch rebuilt", shapedAgain);
        state.SkipWithError(work.c_str());
    }
}

void CanvasMoving2000Nodes(benchmark::State& state)
{
    const CardScreen screen(25, 16);
    CanvasBatcher batcher;
    float offset = 1;
    for (auto _ : state) {
        screen.list->GetRectTransform()->SetAnchoredPosition({0, offset = -offset});
        Engine::Step(FrameDuration);
        batcher.Prepare(nullptr);
    }
    state.counters["drawCalls"] = static_cast<double>(batcher.Batches().size());
}

/// Drawing at 1280 by 720, to the last pixel. Target: under 50 draw calls.
void CanvasDrawTypicalScreen(benchmark::State& state)
{
    const CardScreen screen(8, 4);
    const RenderTexture probe(1, 1, false);
    const auto draw = [&] {
        Renderer::CaptureScreen(probe);
        benchmark::DoNotOptimize(probe.ReadPixels());
    };
    draw();
    for (auto _ : state)
        draw();
    state.counters["drawCalls"] = Renderer::DrawCallCount();
}

BENCHMARK(CanvasUnchanged2000Nodes)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasMoving2000Nodes)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasDrawTypicalScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
} // namespace Orvel
