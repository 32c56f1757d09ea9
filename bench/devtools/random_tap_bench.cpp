#include "base/numbers/random.h"
#include "bench/stretched_node.h"
#include "devtools/random_play/random_tap_publisher.h"
#include "engine/input/screen.h"
#include "engine/layout/layouts.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace Orvel::Development::Aging {
namespace {

constexpr double FrameSeconds = 1.0 / 60;

/// A screen of 400 buttons of five graphics each, every one of them a target for a finger.
struct ButtonScreen {
    ButtonScreen()
    {
        Screen::SetSize(1920, 1080);
        const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        Resources::SetDirectory(build / "content/builtin");
        canvas = EngineObject::CreateRect("Canvas")->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        constexpr int Columns = 25;
        constexpr int Rows = 16;
        const Vector2 cell = 1.0f / Vector2(Columns, Rows);
        for (int i = 0; i < Columns * Rows; ++i) {
            const Vector2 corner = Vector2(i % Columns, i / Columns) * cell;
            const auto card = AddStretched<Shape>(canvas, corner + cell * 0.05f, corner + cell * 0.95f);
            card->AddComponent<Button>();
            AddStretched<Shape>(card, {0.05f, 0.35f}, {0.95f, 0.95f});
            AddStretched<Icon>(card, {0.05f, 0.7f}, {0.3f, 0.95f})->SetIcon("star");
            AddStretched<Shape>(card, {0.1f, 0.05f}, {0.9f, 0.1f});
            AddStretched<Text>(card, {0.1f, 0.1f}, {0.9f, 0.35f})->SetText(fmt::format("Lv.{}", i));
        }
        // The same fingers every run.
        Random::SetSource([generator = std::minstd_rand(7)]() mutable {
            return static_cast<double>(generator() - std::minstd_rand::min()) / std::minstd_rand::max();
        });
        Engine::Step(FrameSeconds);
    }

    ~ButtonScreen()
    {
        Random::SetSource({});
        Engine::Shutdown();
    }

    static Vector2 AnyPoint()
    {
        return {Random::Range(0.0f, static_cast<float>(Screen::Width())),
                Random::Range(0.0f, static_cast<float>(Screen::Height()))};
    }

    Handle<Canvas> canvas;
};

/// What the engine's own pointer pays in a frame for two fingers: the topmost graphic under each.
void PointerTwoHitTests2000Graphics(benchmark::State& state)
{
    const ButtonScreen screen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TopGraphicAt(ButtonScreen::AnyPoint()));
        benchmark::DoNotOptimize(TopGraphicAt(ButtonScreen::AnyPoint()));
    }
}
BENCHMARK(PointerTwoHitTests2000Graphics)->Unit(benchmark::kMicrosecond);

/// Target: at most twice `PointerTwoHitTests2000Graphics`. One frame of two random fingers pressing, moving and
/// lifting over the same screen, through the handlers of the buttons that they hit.
void RandomTapFrame2000Graphics(benchmark::State& state)
{
    const ButtonScreen screen;
    const auto publisher = screen.canvas->GetObject()->AddComponent<RandomTapPublisher>();
    publisher->multipleTapCount = 2;
    publisher->Play();
    for (auto _ : state)
        publisher->OnUpdate();
    if (publisher->Taps().size() != 2)
        state.SkipWithError("the publisher has no two fingers");
}
BENCHMARK(RandomTapFrame2000Graphics)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel::Development::Aging
