#include "base/io/files.h"
#include "content/bundles/asset_kinds.h"
#include "engine/animation/animator.h"
#include "engine/layout/asset_source.h"
#include "engine/model/model_asset.h"
#include "engine/render/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "stage/graphics/rendering_unit_animation_reference.h"
#include "stage/units/loading/parts_references.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tools/content/generator.h"

namespace Orvel {
namespace {

Handle<Transform> FindNode(const Handle<Transform>& root, std::string_view name)
{
    if (root->GetObject()->Name() == name)
        return root;
    for (const Handle<Transform>& child : root->Children()) {
        if (const Handle<Transform> found = FindNode(child, name))
            return found;
    }
    return {};
}

/// The sample cast drawn as the game draws them: each member of her costume, face and hair, put together at the head.
class CastPictures : public EngineTest {
public:
    static void SetUpTestSuite()
    {
        const SourceTree sources(SourceDirectory() / "assets");
        for (const std::string file : {"art/models/cast.models", "art/models/stages.models"}) {
            Source source(sources, file);
            for (const Product& product : Generator::All().at(".models")->plan(source))
                products.emplace(product.path, product);
        }
    }

    static Ref<ModelAsset> Model(const std::string& path)
    {
        const Product& product = products.at(path);
        return ModelAsset::Decode(product.make(product.recipe), path);
    }

    /// A member in a costume, at `x`, posed as her clip is at `seconds`.
    Handle<EngineObject> Figure(int member, const std::string& cut, float x, const std::string& clip, float seconds)
    {
        const Handle<EngineObject> costume = Model("bundles/Models/Costumes/" + cut + ".glb")->Instantiate();
        costume->GetTransform()->SetPosition({x, 0, 0});
        const Handle<Transform> head = FindNode(costume->GetTransform(), "Attach_Head");
        EXPECT_TRUE(head);
        Model(fmt::format("bundles/Models/Faces/{}.glb", member))->Instantiate(head);
        Model(fmt::format("bundles/Models/Hair/hair_{}.glb", member))->Instantiate(head);
        const Handle<Animator> animator = costume->GetComponent<Animator>();
        EXPECT_TRUE(animator);
        animator->Rebind();
        animator->Sample(clip, seconds);
        return costume;
    }

    /// Draws what the camera at `eye` sees, keeps it in the screens folder, and gives its share of the background.
    float Draw(const std::string& name, Vector3 eye, int width, int height, float fieldOfView)
    {
        // A key light from above her right, as a stage's front lights fall.
        const Handle<Light> light = Spawn<Light>();
        light->GetTransform()->SetEulerAngles({40, -30, 0});
        light->intensity = 0.75f;
        const Handle<Camera> camera = Spawn<Camera>();
        camera->GetTransform()->SetPosition(eye);
        camera->targetTexture = New<RenderTexture>(width, height);
        camera->backgroundColor = Color(0.85f, 0.87f, 0.93f);
        camera->fieldOfView = fieldOfView;
        camera->Render();
        const Picture picture = camera->targetTexture->ReadPixels();
        ReplaceFile(ScreensDirectory() / (name + ".png"), picture.EncodePng());
        int background = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const Pixel pixel = picture.At(x, y);
                background += std::abs(pixel.r - 217) + std::abs(pixel.g - 222) + std::abs(pixel.b - 237) < 12;
            }
        }
        return static_cast<float>(background) / static_cast<float>(picture.Width() * picture.Height());
    }

    static inline std::map<std::string, Product> products;
};

TEST_F(CastPictures, MembersStandDressedAndFaceTheCamera)
{
    Figure(1, "mini", -1.1f, "idle", 0);
    Figure(5, "panier", 0, "first_light_0", 9);
    Figure(11, "pants", 1.1f, "first_light_1", 17);
    // The figures face -z: from in front, they fill a good part of the picture but not all of it.
    const float background = Draw("Cast", {0, 0.85f, -4.6f}, 720, 480, 32);
    EXPECT_GT(background, 0.4f);
    EXPECT_LT(background, 0.9f);
}

TEST_F(CastPictures, DancersStandOnTheirPlacesInTheHall)
{
    Model("bundles/Stages/Models/PrismHall.glb")->Instantiate();
    // The places of the dance, as its timelines keep them, each dancer at her clip's eighth second.
    const std::array<Vector3, 6> places{Vector3(0, 0, -1.1f), {-1, 0, -0.6f}, {1, 0, -0.6f},
                                        {-2, 0, -0.1f},       {2, 0, -0.1f},  {0, 0, 1.0f}};
    const std::array cuts{"panier", "mini", "long", "pants", "mini", "panier"};
    for (int position = 0; position < 6; ++position) {
        const Handle<EngineObject> dancer = Figure(position * 2 + 1, cuts[static_cast<size_t>(position)], 0,
                                                   fmt::format("petal_steps_{}", position), 8.5f);
        dancer->GetTransform()->SetPosition(places[static_cast<size_t>(position)]);
    }
    // The hall fills the picture from the crowd's side.
    EXPECT_LT(Draw("CastOnStage", {0, 2.2f, -9}, 720, 405, 40), 0.05f);
}

TEST_F(CastPictures, FacesShowTheirEyesAndMouth)
{
    // Four styles of hair: side tail, layers, a braid and a pixie cut.
    const std::array members{2, 7, 9, 12};
    for (size_t index = 0; index < members.size(); ++index)
        Figure(members[index], "mini", -0.42f + 0.28f * static_cast<float>(index), "idle", 0);
    const float background = Draw("CastFaces", {0, 1.4f, -1.6f}, 640, 300, 30);
    EXPECT_GT(background, 0.3f);
    EXPECT_LT(background, 0.75f);
}

} // namespace
} // namespace Orvel

namespace Orvel {
namespace {

/// The motions' timelines, read as the game reads them, with the tracks that the idol models bind by name.
TEST_F(CastPictures, MotionTimelinesReadWithTheTracksThatModelsBind)
{
    struct Case {
        std::string path;
        std::vector<std::string> tracks;
        double seconds;
    };
    const std::vector<Case> cases{
        {"bundles/Motions/Dances/first_light/0.xml", {"DanceMotionTrack", "PositionTrack"}, 32},
        {"bundles/Motions/Dances/petal_steps/5.xml", {"DanceMotionTrack", "PositionTrack"}, 32},
        {"bundles/Motions/Dances/midnight_parade/3_panier.xml", {}, 32},
        {"bundles/Motions/Idle/idle.xml", {"ReactionTrack"}, 4},
        {"bundles/Motions/Idle/greeting_long.xml", {}, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        const Product& product = products.at(test.path);
        const std::string bytes = product.make(product.recipe);
        const AssetFile file{test.path.substr(0, test.path.size() - 4), ".xml", bytes};
        const auto decoded = AssetKindOf<TimelineAsset>().decode(file, Resources::Source());
        ASSERT_TRUE(decoded);
        const auto& timeline = *static_cast<TimelineAsset*>(decoded.get());
        EXPECT_DOUBLE_EQ(timeline.Duration(), test.seconds);
        for (const std::string& track : test.tracks)
            EXPECT_TRUE(timeline.FindTrack(track)) << track;
    }
}

} // namespace
} // namespace Orvel

namespace Orvel {
namespace {

template <class T>
std::shared_ptr<T> Decoded(const std::map<std::string, Product>& products, const std::string& path)
{
    const Product& product = products.at(path);
    const std::string bytes = product.make(product.recipe);
    const AssetFile file{path.substr(0, path.size() - 4), ".xml", bytes};
    return std::static_pointer_cast<T>(AssetKindOf<T>().decode(file, Resources::Source()));
}

TEST_F(CastPictures, TheRaidsGestureIsALayoutOfTheDirectorsThatAShowBinds)
{
    const Product& product = products.at("bundles/Motions/Gestures/guild_raid_panier.xml");
    const std::string bytes = product.make(product.recipe);
    const AssetFile file{"Motions/Gestures/guild_raid_panier", ".xml", bytes};
    const auto decoded = AssetKindOf<EngineObject>().decode(file, Resources::Source());
    ASSERT_TRUE(decoded);
    const Handle<EngineObject> gesture = *static_cast<Handle<EngineObject>*>(decoded.get());
    const Handle<RenderingUnitAnimationReference> reference = gesture->GetComponent<RenderingUnitAnimationReference>();
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->RootDirector());
    ASSERT_EQ(reference->ChildDirectors().size(), 1u);
    const Ref<TimelineAsset> motion = reference->ChildDirectors()[0]->Asset();
    ASSERT_TRUE(motion);
    EXPECT_TRUE(motion->FindTrack("ReactionTrack"));
    EXPECT_TRUE(motion->FindTrack("PositionTrack"));
}

TEST_F(CastPictures, MaterialSettingsReadAsTheModelsTakeThem)
{
    const auto costume = Decoded<CostumeMaterialSetting>(products, "bundles/Models/Materials/nocturne.xml");
    ASSERT_TRUE(costume);
    // One for each part of the body, in its order: skin, top, bottom, legwear, shoes, accent.
    ASSERT_EQ(costume->CostumeMaterials().size(), 6u);
    EXPECT_EQ(costume->CostumeMaterials()[1].name, "top");
    EXPECT_EQ(costume->CostumeMaterials()[1].shader, "Stage/Body");

    const auto face = Decoded<FaceMaterialSetting>(products, "bundles/Models/Materials/face_4.xml");
    ASSERT_TRUE(face);
    // The file gives the upper face its two materials (the setting's own blank pair aside, which it adds to).
    std::vector<std::string> upper;
    for (const MaterialSettings& material : face->UpperFaceMaterials()) {
        if (!material.shader.empty())
            upper.push_back(material.name);
    }
    EXPECT_EQ(upper, (std::vector<std::string>{"upper0", "upper1"}));
    ASSERT_FALSE(face->FaceMaterial().textures.empty());
    // The pictures that the face's materials name are made too.
    for (const MaterialTexture& texture : face->FaceMaterial().textures)
        EXPECT_TRUE(products.contains("bundles/" + texture.path + ".png")) << texture.path;
}

} // namespace
} // namespace Orvel
