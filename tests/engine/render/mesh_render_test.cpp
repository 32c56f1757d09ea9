#include "engine/render/lighting/light.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_settings.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/world_test.h"

namespace Orvel {
namespace {

class MeshDrawing : public WorldTest {};

Ref<Mesh> Triangle()
{
    Ref<Mesh> mesh = New<Mesh>();
    mesh->positions = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    mesh->indices = {0, 1, 2};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

/// A strip one unit wide from y = -1 to 1, bound to a lower and an upper bone that meet at y = 0.
Ref<Mesh> SkinnedStrip()
{
    Ref<Mesh> mesh = New<Mesh>();
    for (int row = 0; row <= 4; ++row) {
        const float y = -1 + row * 0.5f;
        mesh->positions.insert(mesh->positions.end(), {{-0.25f, y, 0}, {0.25f, y, 0}});
        const unsigned bone = y > 0 ? 1 : 0;
        mesh->joints.insert(mesh->joints.end(), 2, glm::uvec4(bone, 0, 0, 0));
        mesh->weights.insert(mesh->weights.end(), 2, Vector4(1, 0, 0, 0));
    }
    for (uint32_t row = 0; row < 4; ++row) {
        const uint32_t a = row * 2;
        mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

TEST_F(MeshDrawing, ATriangleShowsItsFrontWhereTheCameraLooks)
{
    const Handle<MeshRenderer> triangle = AddMesh(Triangle(), {0, 0, 0}, Color::Red());
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
    EXPECT_THAT(At(2, Size - 3), IsColor(Color::Blue()));

    // Turned round, it shows its back, which only a camera that inverts culling draws.
    triangle->GetTransform()->SetEulerAngles({0, 180, 0});
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Blue()));
    camera->invertCulling = true;
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
}

TEST_F(MeshDrawing, NearerSurfacesHideFartherOnesInAnyOrder)
{
    AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Green());
    AddMesh(Meshes::Quad(), {0, 0, -1}, Color::Red());
    AddMesh(Meshes::Quad(), {0, 0, 1}, Color::White());
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
}

TEST_F(MeshDrawing, BonesBendASkinnedMeshOnTheGpu)
{
    const Handle<EngineObject> root = EngineObject::Create("Body");
    const Handle<EngineObject> lower = EngineObject::Create("Hips", root->GetTransform());
    const Handle<EngineObject> upper = EngineObject::Create("Spine", lower->GetTransform());
    const Handle<SkinnedMeshRenderer> skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = SkinnedStrip();
    skin->bones = {lower->GetTransform(), upper->GetTransform()};
    skin->localBounds = Bounds{{0, 0, 0}, {2, 2, 2}};
    const Ref<Material> material = New<Material>("Stage/Unlit");
    material->cull = CullMode::Off;
    skin->SetSharedMaterial(material);

    const auto upperLeft = [this] { return At(Size / 2 - 12, Size / 2 + 2); };
    const auto top = [this] { return At(Size / 2, Size - 14); };
    Draw();
    EXPECT_THAT(top(), IsColor(Color::White()));
    EXPECT_THAT(upperLeft(), IsColor(Color::Blue()));

    // The upper bone turns a right angle about Z at the joint: the upper half now points left, the lower stays.
    upper->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Draw();
    SavePicture("SkinnedBend");
    EXPECT_THAT(top(), IsColor(Color::Blue()));
    EXPECT_THAT(upperLeft(), IsColor(Color::White()));
    EXPECT_THAT(At(Size / 2, Size / 2 - 10), IsColor(Color::White()));
}

TEST_F(MeshDrawing, ABlendShapeMovesTheMeshByItsWeight)
{
    const Handle<SkinnedMeshRenderer> face = Spawn<SkinnedMeshRenderer>();
    Ref<Mesh> mesh = Meshes::Quad();
    mesh->blendShapes.push_back({"Smile", std::vector<Vector3>(4, Vector3(1, 0, 0)), {}});
    face->mesh = mesh;
    face->localBounds = Bounds{{0, 0, 0}, {3, 3, 3}};
    face->SetSharedMaterial(New<Material>("Stage/Unlit"));
    const auto left = [this] { return Centre(); };
    const auto right = [this] { return At(Size / 2 + 20, Size / 2); };

    for (const auto& [weight, leftColor, rightColor] :
         {std::tuple{0.0f, Color::White(), Color::Blue()}, std::tuple{100.0f, Color::Blue(), Color::White()},
          std::tuple{0.0f, Color::White(), Color::Blue()}}) {
        face->SetBlendShapeWeight("Smile", weight);
        Draw();
        EXPECT_THAT(left(), IsColor(leftColor)) << weight;
        EXPECT_THAT(right(), IsColor(rightColor)) << weight;
    }
    EXPECT_EQ(face->GetBlendShapeWeight(0), 0);
    face->SetBlendShapeWeight("Frown", 50);
    EXPECT_THROW(face->SetBlendShapeWeight(1, 50), std::out_of_range);
}

TEST_F(MeshDrawing, LinearFogTakesFarSurfacesToItsColour)
{
    RenderSettings::CurrentFog() = {true, Color::Red(), 5, 15};
    camera->farClip = 100;
    const Handle<MeshRenderer> quad = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::White());
    quad->GetTransform()->SetLocalScale(Vector3(1));
    for (const auto& [distance, expected] :
         {std::pair{4.0f, Color::White()}, std::pair{10.0f, Color(1, 0.5f, 0.5f)}, std::pair{30.0f, Color::Red()}}) {
        quad->GetTransform()->SetPosition({0, 0, distance - 5});
        quad->GetTransform()->SetLocalScale(Vector3(distance));
        Draw();
        EXPECT_THAT(Centre(), IsColor(expected, 0.03f)) << distance;
    }
}

TEST_F(MeshDrawing, ColouredLightsTintLitSurfaces)
{
    RenderSettings::AmbientLight() = Color::Black();
    // A cube, so that a face wound the wrong way would show the dark far side.
    AddMesh(Meshes::Cube(), {0, 0, 0}, Color::White(), "Stage/Lit");
    const Handle<Light> light = Spawn<Light>();
    light->color = Color(1, 0.5f, 0);
    // Shining along +Z, onto the face that looks at the camera.
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color(1, 0.5f, 0)));

    light->GetTransform()->SetEulerAngles({0, 180, 0});
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Black()));

    light->type = LightType::Point;
    light->range = 4;
    light->GetTransform()->SetPosition({0, 0, -1});
    Draw();
    EXPECT_GT(Centre().r, 0.5f);
    light->cullingMask = RenderLayers::GetMask({"Stage"});
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Black()));
}

TEST_F(MeshDrawing, LayersChooseWhatEachCameraSeesAndTellTheRendererSo)
{
    const Handle<MeshRenderer> quad = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    quad->GetObject()->SetRenderLayer(RenderLayers::NameToLayer("Unit0"));
    std::vector<bool> changes;
    quad->OnVisibilityChanged().Subscribe(this, [&](bool visible) { changes.push_back(visible); });

    Step();
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
    camera->cullingMask = ~RenderLayers::GetMask({"Unit0", "Hide"});
    Step();
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Blue()));
    camera->cullingMask = -1;
    quad->GetTransform()->SetPosition({0, 40, 0});
    Step();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(quad->IsVisible());

    // A layer cull distance drops it beyond that range.
    quad->GetTransform()->SetPosition({0, 0, 10});
    camera->layerCullDistances[RenderLayers::NameToLayer("Unit0")] = 8;
    Step();
    EXPECT_FALSE(quad->IsVisible());
    camera->layerCullDistances = {};
    Step();
    EXPECT_TRUE(quad->IsVisible());
}

} // namespace
} // namespace Orvel
