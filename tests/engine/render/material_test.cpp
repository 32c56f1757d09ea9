#include "engine/input/window.h"
#include "engine/render/material_settings.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/world_test.h"

namespace Orvel {
namespace {

class Materials : public WorldTest {};

TEST_F(Materials, ARendererCopiesItsSharedMaterialOnceAndOthersKeepTheOriginal)
{
    const Handle<MeshRenderer> first = AddMesh(Meshes::Quad(), {-1, 0, 0}, Color::Red());
    const Handle<MeshRenderer> second = Spawn<MeshRenderer>();
    const Ref<Material> shared = first->SharedMaterial();
    shared->name = "Costume";
    second->mesh = Meshes::Quad();
    second->SetSharedMaterial(shared);

    const Ref<Material> own = first->GetMaterial();
    EXPECT_NE(own.Get(), shared.Get());
    EXPECT_EQ(own->name, "Costume (Instance)");
    EXPECT_EQ(first->GetMaterial().Get(), own.Get());
    EXPECT_EQ(first->SharedMaterial().Get(), own.Get());
    EXPECT_TRUE(first->HasOwnMaterial());

    own->SetMainColor(Color::Green());
    EXPECT_EQ(shared->MainColor(), Color::Red());
    EXPECT_EQ(second->SharedMaterial().Get(), shared.Get());

    // Given another shared material, the renderer copies that one next time.
    const Ref<Material> stage = New<Material>("Stage/Lit");
    stage->name = "Floor";
    first->SetSharedMaterial(stage);
    EXPECT_FALSE(first->HasOwnMaterial());
    EXPECT_EQ(first->GetMaterial()->name, "Floor (Instance)");
}

TEST_F(Materials, EveryStockShaderDrawsPlainAndSkinned)
{
    using namespace StockShaders;
    for (const std::string_view shader : {Body, Face, Eye, Screen, Mirror, Lit, Unlit}) {
        const Handle<SkinnedMeshRenderer> skin = Spawn<SkinnedMeshRenderer>();
        Ref<Mesh> mesh = Meshes::Quad();
        mesh->joints.assign(4, glm::u16vec4(0));
        mesh->weights.assign(4, Mesh::PackWeights({1, 0, 0, 0}));
        skin->mesh = mesh;
        skin->bones = {skin->GetTransform()};
        skin->SetSharedMaterial(New<Material>(shader));
        const Handle<MeshRenderer> plain = AddMesh(Meshes::Quad(), {0, 0, 1}, Color::White(), shader);
        Draw();
        EXPECT_THAT(Centre(), testing::Not(IsColor(Color::Blue()))) << shader;
        DestroyImmediate(skin->GetObject());
        DestroyImmediate(plain->GetObject());
    }
}

TEST_F(Materials, APropertyBlockOverridesOneRendererWithoutTouchingTheMaterial)
{
    const Handle<MeshRenderer> quad = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    MaterialPropertyBlock block;
    quad->GetPropertyBlock(block);
    block.SetColor("_Color", Color::Green());
    quad->SetPropertyBlock(block);
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Green()));
    EXPECT_EQ(quad->SharedMaterial()->MainColor(), Color::Red());
    quad->SetPropertyBlock({});
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));

    // A texture too, in a unit of the block's own: a blue picture under the material's red tint draws black.
    block.Clear();
    block.SetTexture("_MainTex", New<Texture>(Picture(4, 4, {0, 0, 255, 255})));
    quad->SetPropertyBlock(block);
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Black()));
}

TEST_F(Materials, GlobalValuesReachMaterialsThatDoNotSetTheirOwn)
{
    const Handle<MeshRenderer> quad = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Black(), "Stage/Lit");
    quad->SharedMaterial()->SetKeyword("EXTRA", true);
    EXPECT_EQ(quad->SharedMaterial()->Keywords(), std::vector<std::string>{"EXTRA"});
    EXPECT_EQ(quad->SharedMaterial()->TexturePropertyNames(), std::vector<std::string>{"_MainTex"});
    GlobalShaderValues::SetColor("_EmissionColor", Color::Blue());
    GlobalShaderValues::SetFloat("_UnscaledTime", 2.5f);
    EXPECT_EQ(GlobalShaderValues::GetFloat("_UnscaledTime"), 2.5f);
    Draw();
    // The material's own emission (black) wins over the global one.
    EXPECT_THAT(Centre(), IsColor(Color::Black()));
}

TEST(MaterialSettings, BuildsAMaterialFromWhatContentSays)
{
    MaterialSettings settings{.name = "Skirt",
                              .shader = "Stage/Body",
                              .floats = {{"_RimPower", 5}},
                              .colors = {{"_Color", Color::Red()}},
                              .textures = {{"_MainTex", "Textures/skirt"}, {"_TintMask", ""}},
                              .keywords = {"SPARKLE"},
                              .blend = BlendMode::Alpha};
    std::vector<std::string> asked;
    const Ref<Material> material = settings.Build([&](std::string_view path) {
        asked.emplace_back(path);
        return Texture::White();
    });
    EXPECT_EQ(material->name, "Skirt");
    EXPECT_EQ(material->GetFloat("_RimPower"), 5);
    EXPECT_EQ(material->MainColor(), Color::Red());
    EXPECT_EQ(material->MainTexture().Get(), Texture::White().Get());
    EXPECT_EQ(asked, std::vector<std::string>{"Textures/skirt"});
    EXPECT_TRUE(material->IsKeywordEnabled("SPARKLE"));
    EXPECT_TRUE(material->IsTransparent());
    settings.shader = "Nothing";
    EXPECT_THROW(settings.Build({}), std::invalid_argument);
}

TEST(RenderLayers, NamesAndMasks)
{
    EXPECT_EQ(RenderLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(RenderLayers::NameToLayer("Unit3"), RenderLayers::FirstUnitPosition + 3);
    EXPECT_EQ(RenderLayers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(RenderLayers::NameToLayer(""), -1);
    EXPECT_EQ(RenderLayers::LayerToName(RenderLayers::Hide), "Hide");
    EXPECT_EQ(RenderLayers::LayerToName(31), "");
    EXPECT_EQ(RenderLayers::LayerToName(32), "");
    EXPECT_EQ(RenderLayers::GetMask({"Stage", "Unit", "Nowhere"}), (1 << 2) | (1 << 3));
    EXPECT_TRUE(RenderLayers::Contains(-1, 31));
    EXPECT_FALSE(RenderLayers::Contains(-1, 32));

    // Objects name layers through the same table, and a new name takes a free layer.
    EXPECT_EQ(RenderLayerNamed("Hide"), RenderLayers::Hide);
    const int32_t scenario = RenderLayerNamed("Scenario");
    EXPECT_EQ(RenderLayers::NameToLayer("Scenario"), scenario);
    EXPECT_EQ(RenderLayerNamed("Scenario"), scenario);
    EXPECT_GT(scenario, RenderLayers::RenderingUnit);
}

TEST_F(Materials, ThePoolHandsOutFreeTexturesOfTheSameKindAndLetsIdleOnesGo)
{
    Ref<RenderTexture> first = RenderTexturePool::Take(32, 16);
    const RenderTexture* address = first.Get();
    const Ref<RenderTexture> held = RenderTexturePool::Take(32, 16);
    EXPECT_NE(held.Get(), address);
    const Ref<RenderTexture> sampled = RenderTexturePool::Take(32, 16, {ColorFormat::Rgba8, 4});
    EXPECT_EQ(sampled->Format().samples, 4);
    first = {};
    EXPECT_EQ(RenderTexturePool::Take(32, 16).Get(), address);
    EXPECT_NE(RenderTexturePool::Take(16, 32).Get(), address);
    EXPECT_TRUE(RenderTexture::Supports(ColorFormat::Rgba8));

    // Drawn into, a multisampled one resolves to what was drawn.
    camera->targetTexture = RenderTexturePool::Take(Size, Size, {ColorFormat::Rgba8, 4});
    AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
}

TEST_F(Materials, NothingStaysOnTheGpuOnceTheObjectsAreGone)
{
    // Shaders are built once for good; a first drawing builds them.
    const auto build = [this] {
        const Handle<MeshRenderer> quad = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
        const Handle<SkinnedMeshRenderer> skin = Spawn<SkinnedMeshRenderer>();
        Ref<Mesh> mesh = Meshes::Cube();
        mesh->blendShapes.push_back({"Open", std::vector<Vector3>(mesh->positions.size(), Vector3(0.1f)), {}});
        mesh->joints.assign(mesh->positions.size(), glm::u16vec4(0));
        mesh->weights.assign(mesh->positions.size(), Mesh::PackWeights({1, 0, 0, 0}));
        skin->mesh = mesh;
        skin->bones = {skin->GetTransform()};
        skin->SetSharedMaterial(New<Material>("Stage/Body"));
        skin->SetBlendShapeWeight(0, 50);
        camera->targetTexture = New<RenderTexture>(Size, Size);
        Draw();
        Destroy(quad->GetObject());
        Destroy(skin->GetObject());
    };
    // Without a window a lone drawing lets go of all it sent at the end of its frame; those in the frames after it
    // keep what they sent for a while, as these do.
    for (int first = 0; first < 2; ++first) {
        build();
        Step();
    }
    const int before = GpuObject::LiveCount();
    for (int round = 0; round < 3; ++round) {
        build();
        Step();
    }
    EXPECT_EQ(GpuObject::LiveCount(), before);
}

// A program that no drawing has used for long gives its GPU program back, as a battle's do once the player has left it,
// and is built again, drawing as before, when next used; one used meanwhile keeps its program.
TEST_F(Materials, AProgramLongUnusedIsLetGoAndBuiltAgainWhenNextUsed)
{
    const Material unlit("Stage/Unlit");
    const Material lit("Stage/Body");
    ShaderProgram* left = unlit.Use();
    ShaderProgram* used = lit.Use();
    ASSERT_TRUE(left && used && left->IsBuilt() && used->IsBuilt());

    Step(GpuObject::FramesKeptUnused() / 2);
    lit.Use();
    // Past the next look for unused ones.
    Step(GpuObject::FramesKeptUnused() / 2 + GpuObject::FramesBetweenLooks());
    EXPECT_FALSE(left->IsBuilt());
    EXPECT_TRUE(used->IsBuilt());

    AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
    EXPECT_EQ(unlit.Use(), left);
    EXPECT_TRUE(left->IsBuilt());
}

// Every launch of the client begins with the engine's shutdown, and a program that launches it many times over (the
// tests' processes) would otherwise build every shader again each time, on a software renderer some tenths of a second.
TEST_F(Materials, TheContextAndTheProgramsBuiltInItOutliveTheEnginesShutdown)
{
    AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    Draw();
    const int context = Window::ContextSerial();
    Engine::Shutdown();
    EXPECT_TRUE(Window::HasContext());
    EXPECT_EQ(Window::ContextSerial(), context);
}

} // namespace
} // namespace Orvel
