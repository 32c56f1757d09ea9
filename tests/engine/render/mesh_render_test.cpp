#include "engine/input/screen.h"
#include "engine/render/lighting/light.h"
#include "engine/render/mesh/particle_system.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/renderer.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/world_test.h"
#include "tests/support/expected_errors.h"

#include <glm/ext/matrix_transform.hpp>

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
        mesh->joints.insert(mesh->joints.end(), 2, glm::u16vec4(bone, 0, 0, 0));
        mesh->weights.insert(mesh->weights.end(), 2, Mesh::PackWeights({1, 0, 0, 0}));
    }
    for (uint32_t row = 0; row < 4; ++row) {
        const uint32_t a = row * 2;
        mesh->indices.Append({a, a + 2, a + 3, a, a + 3, a + 1});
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

// Corners are kept in sixteen bits until one of them needs more; the whole list then widens, and draws the same.
TEST_F(MeshDrawing, ACornerPastSixteenBitsWidensTheListAndItStillDraws)
{
    for (const uint32_t first : {0u, 65534u, 65536u}) {
        SCOPED_TRACE(first);
        Ref<Mesh> mesh = New<Mesh>();
        mesh->positions.assign(first, Vector3(0));
        mesh->positions.insert(mesh->positions.end(), {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}});
        mesh->indices = {0, 0, 0};
        mesh->indices.Append({first, first + 1, first + 2});
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        EXPECT_EQ(mesh->indices.ToVector(), (std::vector<uint32_t>{0, 0, 0, first, first + 1, first + 2}));
        EXPECT_EQ(mesh->indices.CornerBytes(), first + 2 > 65535 ? 4u : 2u);
        mesh->indices.shrink_to_fit();
        EXPECT_EQ(mesh->indices.HeldBytes(), 6 * mesh->indices.CornerBytes());
        const Handle<MeshRenderer> triangle = AddMesh(mesh, {0, 0, 0}, Color::Red());
        Draw();
        EXPECT_THAT(Centre(), IsColor(Color::Red()));
        DestroyImmediate(triangle->GetObject());
    }
}

TEST_F(MeshDrawing, ABrokenMeshIsLoggedOnceAndTheRestStillDraws)
{
    const ExpectedErrors expected("The mesh \"Torn\" is not drawn");
    AddMesh(Meshes::Quad(), {0, 0, 1}, Color::Green());
    const Handle<SkinnedMeshRenderer> torn = Spawn<SkinnedMeshRenderer>();
    Ref<Mesh> mesh = Meshes::Quad();
    mesh->name = "Torn";
    mesh->normals.pop_back();
    mesh->blendShapes.push_back({"Open", std::vector<Vector3>(9, Vector3(0.1f)), {}});
    torn->mesh = mesh;
    torn->SetSharedMaterial(New<Material>("Stage/Unlit"));
    torn->SetBlendShapeWeight(0, 100);
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        EXPECT_THAT(Centre(), IsColor(Color::Green()));
    }
    EXPECT_EQ(expected.Count(), 1u);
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

TEST_F(MeshDrawing, AClonedFigureKeepsItsMeshMaterialsPosesAndWeightsAndTakesItsOwnBones)
{
    const Handle<EngineObject> figure = EngineObject::CreateTemplate("Figure");
    const Handle<EngineObject> hips = EngineObject::Create("Hips", figure->GetTransform());
    const Handle<SkinnedMeshRenderer> skin = figure->AddComponent<SkinnedMeshRenderer>();
    Ref<Mesh> mesh = SkinnedStrip();
    mesh->blendShapes.push_back({"Smile", std::vector<Vector3>(mesh->positions.size(), Vector3(0)), {}});
    skin->mesh = mesh;
    skin->bones = {hips->GetTransform(), hips->GetTransform()};
    skin->bindPoses = {Matrix4(1), Matrix4(2)};
    skin->SetSharedMaterial(New<Material>("Stage/Body"));
    skin->SetBlendShapeWeight("Smile", 40);

    const Handle<SkinnedMeshRenderer> copy = Instantiate(skin);
    EXPECT_EQ(copy->mesh.Get(), mesh.Get());
    EXPECT_EQ(copy->SharedMaterial().Get(), skin->SharedMaterial().Get());
    EXPECT_EQ(copy->bindPoses, skin->bindPoses);
    EXPECT_EQ(copy->GetBlendShapeWeight("Smile"), 40);
    ASSERT_EQ(copy->bones.size(), 2u);
    EXPECT_NE(copy->bones[0].Get(), hips->GetTransform().Get());
    EXPECT_EQ(copy->bones[0]->ObjectName(), "Hips");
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

// A shape kept for the vertices that it moves alone morphs them as the whole list did, and holds less.
TEST_F(MeshDrawing, AShapeKeptForTheVerticesItMovesMorphsAsTheWholeListDid)
{
    const Handle<SkinnedMeshRenderer> face = Spawn<SkinnedMeshRenderer>();
    Ref<Mesh> mesh = Meshes::Plane(2);
    const size_t count = mesh->positions.size();
    BlendShape smile{"Smile", std::vector<Vector3>(count, Vector3(0)), std::vector<Vector3>(count, Vector3(0))};
    smile.positionDeltas[1] = {0.5f, 0, 0};
    smile.normalDeltas[4] = {0, 0.25f, 0};
    smile.positionDeltas[count - 1] = {0, 0, 0.75f};
    mesh->blendShapes = {smile, {"Blink", std::vector<Vector3>(count, Vector3(0)), {}}};
    face->mesh = mesh;
    face->SetSharedMaterial(New<Material>("Stage/Unlit"));
    face->SetBlendShapeWeight("Smile", 60);
    face->SetBlendShapeWeight("Blink", 100);
    Draw();
    const std::vector<float> whole = MorphedVertices::Staging();
    ASSERT_EQ(whole.size(), count * 6);

    for (BlendShape& shape : mesh->blendShapes)
        shape.KeepMovedVerticesOnly();
    mesh->MarkChanged();
    EXPECT_EQ(mesh->blendShapes[0].vertices, (std::vector<uint32_t>{1, 4, static_cast<uint32_t>(count - 1)}));
    EXPECT_EQ(mesh->blendShapes[0].HeldBytes(), 3 * (2 * sizeof(Vector3) + sizeof(uint32_t)));
    EXPECT_EQ(mesh->blendShapes[1].HeldBytes(), 0u) << "a shape that moves nothing";
    face->SetBlendShapeWeight("Smile", 0);
    Draw();
    face->SetBlendShapeWeight("Smile", 60);
    Draw();
    EXPECT_EQ(MorphedVertices::Staging(), whole);

    // Vertices out of order or past the mesh are refused, as lists of the wrong length are.
    const ExpectedErrors expected("moves vertex");
    mesh->blendShapes[0].vertices = {4, 1, static_cast<uint32_t>(count - 1)};
    mesh->MarkChanged();
    EXPECT_FALSE(mesh->IsIntact());
    mesh->blendShapes[0].vertices = {1, 4, static_cast<uint32_t>(count)};
    mesh->MarkChanged();
    EXPECT_FALSE(mesh->IsIntact());
}

// A mesh that goes undrawn, as a model's template does once the last of its instances has gone, lets its GPU copy go,
// and so does the face's morphed copy of it; both draw as before, blend shape and all, when it shows again. One drawn
// meanwhile keeps its copy.
TEST_F(MeshDrawing, AMeshLeftUndrawnLetsItsGpuCopyGoAndDrawsTheSameAgain)
{
    const Ref<Mesh> shown = Triangle();
    AddMesh(shown, {0, 0, 1}, Color::Red());
    const Handle<SkinnedMeshRenderer> face = Spawn<SkinnedMeshRenderer>();
    const Ref<Mesh> covered = Meshes::Quad();
    covered->blendShapes.push_back({"Smile", std::vector<Vector3>(4, Vector3(0.5f, 0, 0)), {}});
    face->mesh = covered;
    face->localBounds = Bounds{{0, 0, 0}, {3, 3, 3}};
    face->SetSharedMaterial(New<Material>("Stage/Unlit"));
    face->SetBlendShapeWeight("Smile", 100);
    Draw();
    const Picture before = picture;
    ASSERT_TRUE(shown->IsOnGpu() && covered->IsOnGpu());
    const int live = GpuObject::LiveCount();
    EXPECT_GE(MorphedVertices::StagingBytes(), 4 * 6 * sizeof(float));

    face->SetEnabled(false);
    Step(GpuObject::FramesKeptUnused() / 2);
    Draw();
    Step(GpuObject::FramesKeptUnused() / 2 + GpuObject::FramesBetweenLooks());
    EXPECT_FALSE(covered->IsOnGpu());
    EXPECT_TRUE(shown->IsOnGpu());
    // Its vertex array, its two buffers and the morphed vertices, and the list that they were worked out in.
    EXPECT_LE(GpuObject::LiveCount(), live - 4);
    EXPECT_EQ(MorphedVertices::StagingBytes(), 0);

    face->SetEnabled(true);
    Draw();
    EXPECT_TRUE(covered->IsOnGpu());
    EXPECT_TRUE(std::ranges::equal(picture.Pixels(), before.Pixels()));
}

TEST_F(MeshDrawing, ACrowdOfMeshesGoneLeavesNoRoomForItsGpuCopies)
{
    const size_t quiet = Mesh::WatchedBuckets();
    std::vector<Handle<MeshRenderer>> crowd;
    for (int i = 0; i < 5000; ++i)
        crowd.push_back(AddMesh(Triangle(), {0, 0, 1}, Color::Red()));
    Draw();
    EXPECT_GE(Mesh::WatchedBuckets(), quiet + 5000);

    for (const Handle<MeshRenderer>& renderer : crowd)
        DestroyImmediate(renderer->GetObject());
    crowd.clear();
    Step(GpuObject::FramesKeptUnused() + GpuObject::FramesBetweenLooks());
    EXPECT_LT(Mesh::WatchedBuckets(), quiet + 1024);
}

// Without a window only stills draw, where frames drawn in a window keep what they drew for half a minute. A still
// that no drawing came near, as a popup's blurred backdrop is, lets go of what it sent to the GPU (meshes, pictures,
// programs) at the end of its frame: a battle's programs alone, some 1 MB each on a software renderer, held 23 MB for
// the twenty frames after each popup that random play opened over it every second or two. Drawings that follow each
// other share what they sent, which goes soon after the last.
TEST_F(MeshDrawing, WithoutAWindowWhatALoneStillSentGoesAtTheEndOfItsFrame)
{
    const Ref<Mesh> mesh = Triangle();
    const Ref<Texture> pattern = New<Texture>(Picture(2, 2, {255, 0, 0, 255}));
    AddMesh(mesh, {0, 0, 0}, Color::White())->SharedMaterial()->SetTexture("_MainTex", pattern);
    const auto isOnGpu = [&] { return mesh->IsOnGpu() && pattern->IsOnGpu() && Shader::BuiltPrograms() > 0; };
    const auto isAllGone = [&] { return !mesh->IsOnGpu() && !pattern->IsOnGpu() && Shader::BuiltPrograms() == 0; };
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
    ASSERT_TRUE(isOnGpu());
    Step();
    EXPECT_TRUE(isAllGone()) << "the lone still's copies outlived its frame";

    // Drawings in a few frames in a row keep what they sent.
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_THAT(Centre(), IsColor(Color::Red()));
        Step();
    }
    EXPECT_TRUE(isOnGpu());
    Step(GpuObject::FramesKeptForStills / 2);
    EXPECT_TRUE(isOnGpu()) << "within the time that the drawings near each other share them";
    Step(GpuObject::FramesKeptForStills + GpuObject::FramesBetweenLooks());
    EXPECT_TRUE(isAllGone());

    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
}

// A still's targets, the one that the screen is drawn into and the stand-ins of the cameras' textures, go with what it
// sent: a 3D screen's come to some 20 MB on a software renderer, for a blurred backdrop of a quarter of its size.
// Frames drawn in a window hand a pooled target out again for a second.
TEST_F(MeshDrawing, WithoutAWindowAStillsTargetsGoWithWhatItSent)
{
    AddMesh(Triangle(), {0, 0, 0}, Color::Red());
    const int past = GpuObject::FramesKeptForStills + GpuObject::FramesBetweenLooks() + 1;
    int live = 0;
    for (int still = 0; still < 2; ++still) {
        {
            const RenderTexture quarter(Screen::Width() / 4, Screen::Height() / 4, false);
            // Two stills of one frame, as those of one opening: the second takes the targets that the first left.
            for (int shot = 0; shot < 2; ++shot) {
                Renderer::CaptureScreen(quarter);
                const RenderTexturePool::Holdings held = RenderTexturePool::Held();
                // The screen's target and the camera's stand-in, both at the still's size.
                EXPECT_EQ(held.count, 2);
                EXPECT_EQ(held.lent, 0);
            }
            EXPECT_EQ(RenderTexturePool::IdleFramesNow(), GpuObject::FramesKeptForStills);
            Step();
            EXPECT_EQ(RenderTexturePool::Held().count, 0) << "no drawing came near the stills";
            // Stills a few frames apart share them, until some frames after the last.
            Renderer::CaptureScreen(quarter);
            Step(GpuObject::FramesKeptForStills / 2);
            Renderer::CaptureScreen(quarter);
            Step(GpuObject::FramesKeptForStills / 2);
            EXPECT_EQ(RenderTexturePool::Held().count, 2);
            Step(past);
            EXPECT_EQ(RenderTexturePool::Held().count, 0);
        }
        // The first still makes what drawing keeps for good, such as the copy's empty vertex array; the next one
        // leaves nothing more behind.
        if (still == 0)
            live = GpuObject::LiveCount();
    }
    EXPECT_EQ(GpuObject::LiveCount(), live);
}

// A camera's multisampled texture stands in a small still with one sample to a pixel: a blurred backdrop shows no
// smoothed edge, and a stage's samples cost a software renderer some 7 MB for a backdrop of 480 by 270.
TEST_F(MeshDrawing, AReducedStillDrawsACamerasMultisampledTextureWithOneSample)
{
    AddMesh(Triangle(), {0, 0, 0}, Color::Red());
    const auto texture = New<RenderTexture>(Size, Size, true, TargetFormat{ColorFormat::Rgba16Float, 2});
    camera->targetTexture = texture;
    const RenderTexture quarter(Screen::Width() / 4, Screen::Height() / 4, false);
    Renderer::CaptureScreen(quarter);
    ASSERT_EQ(RenderTexturePool::Held().count, 2);
    // The screen's target at the still's size (four bytes of colour and four of depth and stencil), and the camera's
    // stand-in at a quarter of its texture (eight of colour and four of depth).
    const int64_t still = int64_t{quarter.Width()} * quarter.Height();
    constexpr int64_t StandIn = (Size / 4) * (Size / 4);
    EXPECT_EQ(RenderTexturePool::Held().bytes, still * (4 + 4) + StandIn * (8 + 4));
    camera->targetTexture = nullptr;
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

    // A spot lights only inside its cone.
    light->type = LightType::Spot;
    light->spotAngle = 20;
    for (const auto& [yaw, lit] : {std::pair{0.0f, true}, std::pair{30.0f, false}}) {
        light->GetTransform()->SetEulerAngles({0, yaw, 0});
        Draw();
        EXPECT_EQ(Centre().r > 0.5f, lit) << yaw;
    }
    light->cullingMask = RenderLayers::GetMask({"Stage"});
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Black()));
}

TEST_F(MeshDrawing, TheBodyShaderShadesInTwoTonesWithARim)
{
    camera->targetTexture = New<RenderTexture>(Size * 2, Size * 2);
    camera->backgroundColor = Color(0.1f, 0.05f, 0.2f);
    RenderSettings::AmbientLight() = Color(0.2f, 0.2f, 0.25f);
    const Handle<MeshRenderer> ball = AddMesh(Meshes::Sphere(32), {0, 0, 0}, Color(1, 0.85f, 0.8f), "Stage/Body");
    ball->GetTransform()->SetLocalScale(Vector3(2));
    const Handle<Light> key = Spawn<Light>();
    // From the left and a little above, so that the right half is in shade.
    key->GetTransform()->SetEulerAngles({20, 80, 0});
    Draw();
    SavePicture("BodyShader");
    const Color lit = At(Size - 30, Size + 20);
    const Color shaded = At(Size + 30, Size - 20);
    const Color rim = At(Size + 46, Size);
    EXPECT_GT(lit.r, shaded.r + 0.2f);
    EXPECT_GT(rim.r, shaded.r);
    // Two tones: the lit side is flat, not a gradient, and shows the painted colour under a white key light.
    EXPECT_THAT(At(Size - 20, Size + 10), IsColor(lit, 0.04f));
    EXPECT_THAT(lit, IsColor(Color(1, 0.85f, 0.8f), 0.04f));
}

TEST_F(MeshDrawing, ColouredWashesTintAFigureWithoutWashingHerOut)
{
    RenderSettings::AmbientLight() = Color(0.2f, 0.2f, 0.25f);
    AddMesh(Meshes::Cube(), {0, 0, 0}, Color(1, 0.92f, 0.87f), "Stage/Body");
    Spawn<Light>()->intensity = 0.7f;
    for (const Color wash : {Color(1, 0.5f, 0.7f), Color(0.25f, 0.66f, 0.96f)}) {
        const Handle<Light> spot = Spawn<Light>();
        spot->type = LightType::Spot;
        spot->color = wash;
        spot->intensity = 0.9f;
        spot->spotAngle = 50;
        spot->GetTransform()->SetPosition({0, 0, -3});
    }
    Draw();
    const Color skin = Centre();
    EXPECT_LE(std::max({skin.r, skin.g, skin.b}), 1.0f);
    EXPECT_GT(skin.r - skin.g, 0.05f) << "no longer the painted skin tone";
    EXPECT_LT(skin.g + skin.b, 1.95f) << "washed out";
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

    // A camera drawn by hand at a reduced rate, as the off-screen stage camera is, still sees it between drawings.
    quad->GetTransform()->SetPosition({0, 0, 0});
    camera->SetEnabled(false);
    Step();
    EXPECT_FALSE(quad->IsVisible());
    // Without a window it draws nothing, yet counts as seeing.
    const int drawCalls = Renderer::DrawCallCount();
    camera->RenderInFrame();
    EXPECT_EQ(Renderer::DrawCallCount(), drawCalls);
    Step(3);
    EXPECT_TRUE(quad->IsVisible());
    Step(3);
    EXPECT_FALSE(quad->IsVisible());
    camera->SetEnabled(true);

    // A layer cull distance drops it beyond that range.
    quad->GetTransform()->SetPosition({0, 0, 10});
    camera->layerCullDistances[RenderLayers::NameToLayer("Unit0")] = 8;
    Step();
    EXPECT_FALSE(quad->IsVisible());
    camera->layerCullDistances = {};
    Step();
    EXPECT_TRUE(quad->IsVisible());
}

TEST_F(MeshDrawing, ARendererDestroyedByAnotherOnesNewsIsPassedOver)
{
    const Handle<MeshRenderer> first = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    const Handle<MeshRenderer> second = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    std::vector<bool> secondChanges;
    second->OnVisibilityChanged().Subscribe(this, [&](bool visible) { secondChanges.push_back(visible); });
    first->OnVisibilityChanged().Subscribe(this, [&](bool) { DestroyImmediate(second->GetObject()); });
    Step();
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(second);
    EXPECT_THAT(secondChanges, testing::IsEmpty());
    Step();
    EXPECT_TRUE(first->IsVisible());
}

TEST_F(MeshDrawing, ARendererHearsOfEachDrawAndMayDrawAnotherCameraThen)
{
    // As a mirror does: a second camera draws into its own texture from inside the first one's drawing.
    const Handle<MeshRenderer> quad = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    const Handle<Camera> other = Spawn<Camera>();
    other->SetEnabled(false);
    other->GetTransform()->SetPosition({0, 0, -5});
    other->targetTexture = New<RenderTexture>(16, 16);
    other->backgroundColor = Color::Green();
    other->cullingMask = 0;
    std::vector<const Camera*> heard;
    quad->OnWillRender().Subscribe(this, [&](const Camera& drawing) {
        heard.push_back(Camera::Current());
        if (&drawing == camera.Get())
            other->Render();
    });
    Draw();
    EXPECT_EQ(heard, std::vector<const Camera*>{camera.Get()});
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
    EXPECT_THAT(At(1, 1), IsColor(Color::Blue()));
    const Pixel corner = other->targetTexture->ReadPixels().At(0, 0);
    EXPECT_EQ(corner.g, 255);
    EXPECT_EQ(Camera::Current(), nullptr);
}

TEST_F(MeshDrawing, AViewOverrideHoldsUntilItIsReset)
{
    AddMesh(Meshes::Quad(), {0, 0, 0}, Color::Red());
    // Looking back, away from the quad.
    camera->SetViewMatrix(glm::lookAtLH(Vector3(0, 0, -5), Vector3(0, 0, -6), Vector3(0, 1, 0)));
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Blue()));
    camera->ResetViewMatrix();
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Red()));
}

TEST_F(MeshDrawing, ParticlesDieOutWhileTheirEmissionIsOff)
{
    const Handle<ParticleSystem> sticks = Spawn<ParticleSystem>();
    sticks->rate = 60;
    sticks->speed = {0, 0};
    sticks->lifetime = {0.5f, 0.5f};
    sticks->startSize = {1, 1};
    sticks->fadeIn = sticks->fadeOut = 0;
    EXPECT_TRUE(sticks->SharedMaterial()->IsTransparent());
    Advance(0.5);
    EXPECT_GT(sticks->ParticleCount(), 20);
    Draw();
    EXPECT_GT(Centre().r, 0.9f);

    sticks->SetEmissionEnabled(false);
    Advance(0.6);
    EXPECT_EQ(sticks->ParticleCount(), 0);
    EXPECT_TRUE(sticks->IsEmitting());
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Blue()));
    sticks->SetEmissionEnabled(true);
    Advance(0.2);
    EXPECT_GT(sticks->ParticleCount(), 0);
}

// A face's marks for afar are drawn where a pixel spans millimetres of it, and not at all close up, where its own
// shapes show; the rest of the face is drawn at every distance.
TEST_F(MeshDrawing, AFacesMarksForAfarShowOnlyFromAfar)
{
    // Narrow enough that a pixel spans 1.4 mm at 5 m, as a close-up's does, and 5.5 mm at 20 m, as a wide shot's.
    camera->fieldOfView = 1;
    const Handle<MeshRenderer> mark = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::White(), StockShaders::Face);
    const Ref<Material> material = mark->SharedMaterial();
    material->blend = BlendMode::Alpha;
    material->renderQueue = RenderQueue::Transparent;
    for (const auto& [farOnly, distance, isDrawn] : {std::tuple{1.0f, 5.0f, false}, std::tuple{1.0f, 20.0f, true},
                                                     std::tuple{0.0f, 5.0f, true}, std::tuple{0.0f, 20.0f, true}}) {
        material->SetFloat("_FarOnly", farOnly);
        mark->GetTransform()->SetPosition({0, 0, distance - 5});
        Draw();
        EXPECT_EQ(Centre() == Color::Blue(), !isDrawn) << "for afar only " << farOnly << ", at " << distance << " m";
    }
}

// A layout names a particle system's material by its shader alone: one of the particles' own shaders then adds its
// light as the system's own material does, and any other keeps the blending that it has.
TEST_F(MeshDrawing, AParticleMaterialNamedByItsShaderDrawsAdditively)
{
    for (const auto& [shader, isAdded] :
         {std::pair{StockShaders::GlowStick, true}, {StockShaders::Particle, true}, {StockShaders::Lit, false}}) {
        SCOPED_TRACE(shader);
        const Handle<EngineObject> object = EngineObject::Create("Sticks");
        object->SetActive(false);
        const Handle<ParticleSystem> sticks = object->AddComponent<ParticleSystem>();
        sticks->SetSharedMaterial(New<Material>(shader));
        object->SetActive(true);
        const Ref<Material> material = sticks->SharedMaterial();
        EXPECT_EQ(material->blend, isAdded ? BlendMode::Additive : BlendMode::Opaque);
        EXPECT_EQ(material->IsTransparent(), isAdded);
        EXPECT_EQ(material->depthWrite, !isAdded);
    }
}

} // namespace
} // namespace Orvel
