/*
 * Measures frames of a built dance scene, with and without drawing. A `Stage` creates the scene in
 * its constructor; `Step` then poses the dancers and advances the engine by a sixtieth of a
 * second, and `Draw` renders into the camera's own texture. Each benchmark builds its `Stage`
 * before its timed loop. The destructor shuts down the engine that the scene lives in, so two
 * stages must not overlap.
 */
#include "bench/allocations.h"
#include "engine/render/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/mesh/particle_system.h"
#include "engine/render/post/post_effect.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <benchmark/benchmark.h>
#include <glm/mat4x4.hpp>

#include <numbers>

namespace Orvel {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Figures = 6;

/// A tube along +Y from `base`, `length` long, bound half to `lower` and half to `upper`, appended to `mesh`.
void AddLimb(Mesh& mesh, Vector3 base, float length, float radius, unsigned lower, unsigned upper)
{
    constexpr int Around = 16;
    constexpr int Rings = 12;
    // The vertex count before this call offsets the indices below, so that several limbs can share
    // one mesh. One call adds 13 rings of 17 vertices, 221 in all, and 12 * 16 * 2 = 384
    // triangles.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int ring = 0; ring <= Rings; ++ring) {
        // Runs from 0 to 1. At either end the eighth power below is 1, and the floor of 0.05
        // leaves a ring of about 0.22 of the radius; halfway up the power is 0 and the girth is
        // the full radius.
        const float along = static_cast<float>(ring) / Rings;
        // Round at both ends, like a capsule.
        const float girth = radius * std::sqrt(std::max(1 - std::pow(2 * along - 1, 8.0f), 0.05f));
        // The last step stands where step 0 does but has 1 as its texture coordinate. Without this
        // 17th vertex the last strip would run its texture backwards, from 15/16 to 0.
        for (int step = 0; step <= Around; ++step) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / Around;
            const Vector3 out(std::cos(angle), 0, std::sin(angle));
            mesh.positions.push_back(base + Vector3(0, along * length, 0) + out * girth);
            mesh.normals.push_back(out);
            mesh.uv0.emplace_back(static_cast<float>(step) / Around, along);
            // Below 0.4 of the length a vertex follows `lower` alone, above 0.6 `upper` alone. Of
            // the 13 rings only three are shared: 5/12 gives 0.08, 6/12 gives 0.5 and 7/12 gives
            // 0.92.
            const float blend = std::clamp((along - 0.4f) / 0.2f, 0.0f, 1.0f);
            mesh.joints.emplace_back(lower, upper, 0, 0);
            // The two weights add up to 1. The two spare joints name bone 0 but weigh nothing, so
            // they don't pull on the vertex.
            mesh.weights.push_back(Mesh::PackWeights({1 - blend, blend, 0, 0}));
        }
    }
    const uint32_t row = Around + 1;
    for (uint32_t ring = 0; ring < Rings; ++ring) {
        for (uint32_t step = 0; step < Around; ++step) {
            // `a` and `b` are the same step on neighbouring rings. With `first` 0, ring 1 and step
            // 2, `a` is 19 and `b` is 36, and the quad is 19, 36, 37 and 19, 37, 20.
            const uint32_t a = first + ring * row + step, b = a + row;
            mesh.indices.Append({a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

/// Eleven bones: hips, chest, head, and two for each limb; some 3,500 triangles.
Ref<Mesh> FigureMesh()
{
    Ref<Mesh> mesh = New<Mesh>();
    mesh->name = "Figure";
    // The last two arguments are positions in the renderer's bone list, which `AddFigure` fills in
    // the order of its `places`. A limb bound to another number needs a bone there.
    AddLimb(*mesh, {0, 0.9f, 0}, 0.55f, 0.16f, 0, 1);
    AddLimb(*mesh, {0, 1.42f, 0}, 0.3f, 0.13f, 1, 2);
    AddLimb(*mesh, {-0.1f, 0.05f, 0}, 0.85f, 0.07f, 3, 4);
    AddLimb(*mesh, {0.1f, 0.05f, 0}, 0.85f, 0.07f, 5, 6);
    AddLimb(*mesh, {-0.25f, 0.85f, 0}, 0.55f, 0.05f, 7, 8);
    AddLimb(*mesh, {0.25f, 0.85f, 0}, 0.55f, 0.05f, 9, 10);
    // Needs one offset for each vertex, so it comes after the last limb. Every offset is the same,
    // so the shape shifts the figure as a whole.
    mesh->blendShapes.push_back({"Breath", std::vector<Vector3>(mesh->positions.size(), Vector3(0, 0.01f, 0)), {}});
    mesh->RecalculateBounds();
    return mesh;
}

/// A lit stage with a floor, a back screen, lights, fog, glow sticks and six dancers who move every frame.
struct Stage {
    Stage()
    {
        RenderSettings::CurrentFog() = {true, Color(0.1f, 0.05f, 0.2f), 8, 30};
        camera = EngineObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 1.4f, -6.5f});
        camera->GetTransform()->SetEulerAngles({6, 0, 0});
        camera->targetTexture = New<RenderTexture>(Width, Height, true, TargetFormat{ColorFormat::Rgba8, 1});
        camera->backgroundColor = Color(0.05f, 0.02f, 0.1f);
        camera->cullingMask = ~RenderLayers::GetMask({"Hide", "UI"});

        AddPart(Meshes::Plane(8), {0, 0, 0}, {14, 1, 10}, StockShaders::Lit, Color(0.3f, 0.3f, 0.4f));
        AddPart(Meshes::Quad(), {0, 3, 4}, {12, 6, 1}, StockShaders::Screen, Color(0.25f, 0.15f, 0.45f));
        for (int side : {-1, 1})
            AddPart(Meshes::Cube(), {side * 6.5f, 2, 2}, {0.6f, 4, 0.6f}, StockShaders::Lit, Color::Gray());

        const auto key = EngineObject::Create("Key")->AddComponent<Light>();
        key->GetTransform()->SetEulerAngles({40, 20, 0});
        for (int side : {-1, 1}) {
            const auto spot = EngineObject::Create("Spot")->AddComponent<Light>();
            spot->type = LightType::Spot;
            spot->color = side < 0 ? Color(1, 0.4f, 0.8f) : Color(0.4f, 0.7f, 1);
            spot->range = 12;
            spot->spotAngle = 40;
            spot->GetTransform()->SetPosition({side * 3.0f, 5, -1});
            spot->GetTransform()->LookAt({side * 1.0f, 0, 1});
        }

        const auto sticks = EngineObject::Create("GlowSticks")->AddComponent<ParticleSystem>();
        sticks->GetTransform()->SetPosition({0, 0.3f, -4});
        sticks->shapeSize = {10, 0.5f, 1.5f};
        sticks->rate = 120;
        sticks->speed = {0, 0};
        sticks->lifetime = {4, 4};
        sticks->startSize = {0.25f, 0.3f};
        sticks->swing = 25;
        sticks->colors = {Color(1, 0.4f, 0.8f), Color(0.4f, 0.8f, 1), Color(1, 0.9f, 0.3f)};
        // The material has to be set before the lines below change it through `SharedMaterial`. It
        // is made for this system alone, so the additive blending reaches no other part.
        sticks->SetSharedMaterial(New<Material>(StockShaders::GlowStick));
        sticks->SharedMaterial()->blend = BlendMode::Additive;
        sticks->SharedMaterial()->renderQueue = RenderQueue::Transparent;
        sticks->SharedMaterial()->depthWrite = false;

        const Ref<Mesh> figure = FigureMesh();
        for (int index = 0; index < Figures; ++index)
            AddFigure(figure, index);
        // The first frames run here, so that they fall outside what the benchmarks time.
        for (int frame = 0; frame < 10; ++frame)
            Step();
    }

    // The benchmark library may call a benchmark function several times with growing iteration
    // counts, so each stage must leave the engine ready for the next. This body runs before the
    // members are destroyed.
    ~Stage() { Engine::Shutdown(); }

    void AddPart(Ref<Mesh> mesh, Vector3 position, Vector3 scale, std::string_view shader, Color color) const
    {
        const auto part = EngineObject::Create("Part")->AddComponent<MeshRenderer>();
        part->GetObject()->SetRenderLayer(RenderLayers::Stage);
        part->mesh = std::move(mesh);
        part->GetTransform()->SetPosition(position);
        part->GetTransform()->SetLocalScale(scale);
        // Each part gets a material of its own; with a shared one, the last colour set would show
        // on all of them.
        part->SetSharedMaterial(New<Material>(shader));
        part->SharedMaterial()->SetMainColor(color);
    }

    void AddFigure(const Ref<Mesh>& mesh, int index)
    {
        const auto root = EngineObject::Create("Figure");
        root->SetRenderLayer(RenderLayers::FirstUnitPosition + index);
        // 2.5 is the middle of the indices 0 to 5, so the row is centred: x runs from -3.25 to
        // 3.25. Odd figures stand 0.8 further back. A change of `Figures` needs another middle.
        root->GetTransform()->SetPosition({(index - 2.5f) * 1.3f, 0, (index % 2) * 0.8f});
        root->GetTransform()->SetEulerAngles({0, 180, 0});
        const auto skin = root->AddComponent<SkinnedMeshRenderer>();
        // All figures share one mesh. What differs between them, the bones and the blend shape
        // weight, is kept by each renderer.
        skin->mesh = mesh;
        // Each bone stands where its part of the mesh begins, so that turning it bends the part there.
        const Vector3 places[] = {{0, 0.9f, 0},      {0, 1.2f, 0},     {0, 1.45f, 0},    {-0.1f, 0.9f, 0},
                                  {-0.1f, 0.47f, 0}, {0.1f, 0.9f, 0},  {0.1f, 0.47f, 0}, {-0.25f, 1.4f, 0},
                                  {-0.25f, 1.1f, 0}, {0.25f, 1.4f, 0}, {0.25f, 1.1f, 0}};
        for (const Vector3 place : places) {
            // Bones are children of the figure's root and not of one another, so turning the chest
            // leaves head and arms where they are.
            const auto bone = EngineObject::Create("Bone", root->GetTransform());
            bone->GetTransform()->SetLocalPosition(place);
            skin->bones.push_back(bone->GetTransform());
        }
        skin->localBounds = Bounds{{0, 0.9f, 0}, {0.6f, 1, 0.4f}};
        skin->SetSharedMaterial(New<Material>(StockShaders::Body));
        skin->SharedMaterial()->SetMainColor(Color(1, 0.85f, 0.8f));
        dancers.push_back(skin);
    }

    void Step()
    {
        time += 1.0f / 60;
        for (size_t index = 0; index < dancers.size(); ++index) {
            const SkinnedMeshRenderer& dancer = *dancers[index];
            // Dancers are one radian apart, so they don't hold the same pose at once. A full swing
            // takes 2π / 4, about 1.6 seconds.
            const float phase = time * 4 + static_cast<float>(index);
            dancer.bones[1]->SetLocalEulerAngles({0, 0, std::sin(phase) * 10});
            // The two arms mirror each other: this one swings between -100 and -20 degrees, the
            // other between 100 and 20.
            dancer.bones[8]->SetLocalEulerAngles({0, 0, -60 + std::sin(phase * 2) * 40});
            dancer.bones[10]->SetLocalEulerAngles({0, 0, 60 - std::sin(phase * 2) * 40});
            dancers[index]->SetBlendShapeWeight(0, (std::sin(phase) + 1) * 50);
        }
        // Comes after the poses, so that the engine's frame works on this step's bones and
        // weights.
        Engine::Step(1.0 / 60);
    }

    /// Draws a frame and waits for the GPU to finish it.
    void Draw()
    {
        camera->Render();
        // The picture is shrunk to a single pixel, so that reading it back forces the wait but
        // copies next to nothing.
        Renderer::Blit(*camera->targetTexture, probe);
        benchmark::DoNotOptimize(probe.ReadPixels());
    }

    Handle<Camera> camera;
    std::vector<Handle<SkinnedMeshRenderer>> dancers;
    RenderTexture probe{1, 1, false};
    float time = 0;
};

/// The low graphics level: no post effect. Target: 30 frames a second on the software renderer.
void StageLowLevelSixDancers(benchmark::State& state)
{
    Stage stage;
    // The counter runs on across draws, so the difference around one untimed `Draw` is the count
    // for a frame, including whatever the blit adds.
    const int before = Renderer::DrawCallCount();
    stage.Draw();
    state.counters["drawCalls"] = Renderer::DrawCallCount() - before;
    for (auto _ : state) {
        stage.Step();
        stage.Draw();
    }
    // A rate divides the iterations by the measured time. With `UseRealTime` below, that is wall
    // time, so the wait for the GPU counts.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

/// The same with bloom at best performance, as the middle level draws it.
void StageWithBloomSixDancers(benchmark::State& state)
{
    Stage stage;
    const auto effect = stage.camera->GetObject()->AddComponent<PostEffect>();
    effect->SetQuality(PostEffectQuality::BestPerformance);
    stage.Draw();
    for (auto _ : state) {
        stage.Step();
        stage.Draw();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

/// A frame with nothing drawn, as between the frames that the off-screen camera draws: bones, weights, particles
/// and visibility. Target: no allocation.
void StageFrameWithoutDrawing(benchmark::State& state)
{
    Stage stage;
    // 300 steps are 5 seconds, longer than the 4 seconds a glow stick lives, so the number of
    // particles has levelled off before counting starts.
    for (int frame = 0; frame < 300; ++frame)
        stage.Step();
    int64_t allocations = 0;
    for (auto _ : state) {
        // Subtracting the count before and adding the count after leaves only what `Step`
        // allocated: 1,000 before and 1,003 after add 3. The sum is signed because it drops below
        // zero in between.
        allocations -= AllocationCount();
        stage.Step();
        allocations += AllocationCount();
    }
    // This is the total over all iterations, not an average, so a single allocation in any of them
    // fails the benchmark.
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0)
        state.SkipWithError("A frame allocated");
}

BENCHMARK(StageFrameWithoutDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(StageLowLevelSixDancers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StageWithBloomSixDancers)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace Orvel
