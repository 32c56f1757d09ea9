/*
 * Checks that a song's override settings reach the lights, materials, fog and renderers of a stage
 * that already stands. The first test builds the stage and then the setting from markup, so the
 * setting has to find its targets in the scene by itself. The second fills a
 * StageOverrideSettingInfo by hand and gives it to the static Override together with its targets.
 * Both also look at the material a renderer started with, because it is shared and a song's change
 * must not show on the original.
 */
#include "stage/stages/stage_override_setting.h"

#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/render/lighting/light.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/picture.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/world_test.h"

namespace Orvel {
namespace {

class StageOverrideSettingTest : public WorldTest {
public:
    Handle<MeshRenderer> Renderer(std::string name, const Ref<Material>& material)
    {
        const auto renderer = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::White());
        renderer->GetObject()->SetName(std::move(name));
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    static Ref<Material> Named(std::string name)
    {
        const auto material = New<Material>("Stage/Lit");
        material->name = std::move(name);
        return material;
    }

    // `prepare` runs once the objects are built but before the root enters the scene and a frame
    // passes, so what it assigns is there for the first step. An empty function is skipped.
    static Handle<EngineObject> Build(std::string_view xml,
                                      const std::function<void(Handle<EngineObject>)>& prepare = {})
    {
        const Handle<EngineObject> root = Layouts::Build(Markup::Parse(xml, "test.xml"), "first_light");
        if (prepare)
            prepare(root);
        root->MoveToScene(Scenes::Active());
        Step();
        return root;
    }
};

TEST_F(StageOverrideSettingTest, ASongsSettingRecoloursTheLightsAndTheSharedCopiesOfTheirMaterials)
{
    const Ref<Material> lamp = Named("Lamp");
    const auto stage =
        Build(R"(
        <Object script="StageReference">
          <Object id="lightA" script="Light"/>
          <Object id="lightB" script="Light"/>
          <Object script="OverrideLightColor" lightType="LightA" targets="lightA"/>
          <Object script="OverrideLightColor" lightType="LightB" targets="lightB"/>
          <Object script="OverrideLightMaterialColor" lightType="LightB">
            <Object id="targets" script="MeshRenderer"/>
            <Object id="targets" script="MeshRenderer"/>
          </Object>
        </Object>)",
              [&](Handle<EngineObject> root) {
                  // Both renderers get the very same object, so that the test can ask below
                  // whether they also end up with a common copy.
                  for (const auto& renderer : root->GetComponentsInChildren<MeshRenderer>(Inactive::Include))
                      renderer->SetSharedMaterial(lamp);
              });
    // LightB has a material colour, but no light colour.
    Build(R"(
        <Object script="StageOverrideSetting" fogColor="#204060">
          <overrideLightInfo lightType="LightA" lightColor="#ff0000"/>
          <overrideMaterialColorInfo lightType="LightB" lightColor="#00ff00"/>
        </Object>)");

    const auto lights = stage->GetComponentsInChildren<Light>();
    EXPECT_EQ(lights[0]->color, Color::Red());
    EXPECT_EQ(lights[1]->color, Color::White());
    const auto renderers = stage->GetComponentsInChildren<MeshRenderer>();
    // One copy serves both renderers instead of one each. The green goes onto that copy, while the
    // lamp stays white for whoever else uses it.
    EXPECT_EQ(renderers[0]->SharedMaterial(), renderers[1]->SharedMaterial());
    EXPECT_NE(renderers[0]->SharedMaterial(), lamp);
    EXPECT_EQ(renderers[0]->SharedMaterial()->MainColor(), Color::Green());
    EXPECT_EQ(lamp->MainColor(), Color::White());
    EXPECT_EQ(RenderSettings::CurrentFog().color, Color::FromBytes(0x20, 0x40, 0x60));
}

TEST_F(StageOverrideSettingTest, ReplacementsGoByRendererThenByMaterialName)
{
    const Ref<Material> floor = Named("Floor");
    const Ref<Material> glass = Named("Glass");
    const auto stage = Renderer("Stage", floor);
    const auto window = Renderer("Window", glass);
    const auto other = Renderer("Other", glass);
    const Ref<Texture> stars = Texture::Decode(Picture(2, 2, {255, 255, 0, 255}).EncodePng());

    StageOverrideSettingInfo info;
    // "Flo" is enough to match "Floor". With a null replacement the material stays and only the
    // texture is set, on an instance of it: the renderer ends with "Floor (Instance)" while
    // `floor` itself still has no texture.
    info.rendererInfo.push_back({"Stage", {{"Flo", nullptr, {{"_MainTex", stars}}}}});
    // The first matching entry replaces the material, and the rest of the renderer's entries are not looked at.
    info.rendererInfo.push_back({"Window", {{"Gla", Named("Stained"), {}}, {"Gla", nullptr, {{"_MainTex", stars}}}}});
    // The list by material name matches only shared materials of exactly that name.
    info.materialInfo.push_back({"Glas", Named("Frosted"), {}});
    // "Other" has no entry by renderer, so this one gives it "Clear". "Window" wore the same glass
    // but was served by its renderer entry, and it keeps "Stained".
    info.materialInfo.push_back({"Glass", Named("Clear"), {}});
    const std::vector<Handle<Renderer3D>> targets{stage, window, other};
    StageOverrideSetting::Override(targets, info);

    EXPECT_EQ(stage->SharedMaterial()->name, "Floor (Instance)");
    EXPECT_EQ(stage->SharedMaterial()->MainTexture(), stars);
    EXPECT_EQ(floor->MainTexture(), nullptr);
    EXPECT_EQ(window->SharedMaterial()->name, "Stained");
    EXPECT_EQ(other->SharedMaterial()->name, "Clear");
}

} // namespace
} // namespace Orvel
