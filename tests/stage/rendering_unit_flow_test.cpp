/*
 * Follows a member's model from the image on a canvas to the unit that draws her: loading,
 * showing, fading, hiding, reuse and release. An image asks for an avatar, a unit of the manager
 * draws that avatar with its own camera into a texture, and the image shows the texture. Avatars
 * come from a shared pool, so a creation guid tells whose model one is at the moment, and several
 * tests take a model away in the middle to check this. Others count pooled textures and graphics
 * objects, to see that closed or hidden images hold on to nothing.
 */
#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/scene.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "stage/camera/camera_rig.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/graphics/post_effect_custom.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_manager.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "stage/graphics/rendering_unit_texture.h"
#include "stage/stages/post_effect_messages.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "tests/stage/units/two_members.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

/// Member 1 wears avatar 11 and member 2 avatar 12, in costume 1 and hair 1, with a lip-sync motion of a second.
class RenderingUnitFlow : public TwoMembersFlow {
public:
    // The order matters: master data and assets are written first, then the members are published,
    // and the settings and the manager come last, when what they may load is in place.
    void SetUp() override
    {
        // Costume 2 is a valid row whose model torn is not among the assets written here, which
        // gives the failing load its case.
        LoadMasterData(MasterData("LipSyncMotion | Motions/LipSync/Mouth", R"(
            [CostumeResourceRelation]
            Id | CostumeResourceName | ValidateCostumeBoneType
            1 | mini | Mini
            2 | torn | Mini
            [CharacterBodySetting]
            CharacterId | HeightCorrection | BodyType
            for n in 1..2: {n} | 1 | Glamorous
        )"));
        WriteMini();
        WriteAsset("bundles/Models/Faces/1.xml",
                   R"(<Object name="face"><Object name="Face"><Object name="Attach_Headset"/></Object></Object>)");
        WriteAsset("bundles/Models/Faces/2.xml",
                   R"(<Object name="face"><Object name="Face"><Object name="Attach_Headset"/></Object></Object>)");
        WriteAsset("bundles/Models/Faces/1_facial.json", R"({"parameters": [{"id": "Smile"}]})");
        WriteAsset("bundles/Models/Faces/2_facial.json", R"({"parameters": [{"id": "Smile"}]})");
        // These are the real built-in assets, copied from the source tree, so a change to one of
        // them is tested here too.
        for (const char* builtIn :
             {"Built-in/Graphics/GraphicsSettings.xml", "Built-in/Prefabs/RenderingUnit/RenderingUnit.xml",
              "Built-in/Prefabs/RenderingUnit/RenderingUnitLight.xml",
              "Built-in/Materials/RenderingUnit/RenderingUnitImage.xml",
              "stage/rendering_unit/RenderingUnitSettingsStanding.xml"})
            WriteAsset(fmt::format("builtin/{}", builtIn), ReadFile(SourceDirectory() / "assets/builtin" / builtIn));
        WriteAsset("bundles/Motions/LipSync/Mouth.xml",
                   R"(<Object script="TimelineDirector"><timeline duration="1"/></Object>)");
        PublishMembers();
        ComponentLocator::Create<GraphicsSettings>();
        ComponentLocator::Create<RenderingUnitManager>();
    }

    /// An image on a canvas of its own, set up with that member and waited for.
    Handle<RenderingUnitImage> ShowMember(int avatarId, std::string_view attributes = "", int costumeId = 1)
    {
        // Waiting for the load is not enough for the checks that follow: one more frame is run so
        // that the finished state has been through an update.
        const auto image = PlaceMember(avatarId, attributes, costumeId);
        RunUntil([&] { return !image->IsLoading(); });
        Step();
        return image;
    }

    /// An image on a canvas of its own, set up with that member, her model still on its way.
    Handle<RenderingUnitImage> PlaceMember(int avatarId, std::string_view attributes = "", int costumeId = 1)
    {
        const Handle<EngineObject> root = Layouts::Build(Markup::Parse(fmt::format(R"(
            <Canvas>
              <RawImage script="RenderingUnitImage" image="." settings="@RenderingUnitSettingsStanding" {}>
                <Node id="loadingIndicator"/>
              </RawImage>
            </Canvas>)",
                                                                                   attributes),
                                                                       "test.xml"),
                                                         "Test");
        root->MoveToScene(Scenes::Active());
        const auto image = root->GetComponentInChildren<RenderingUnitImage>();
        // The counter belongs to the fixture, so images placed in the same test add to one total.
        image->Setup(New<RenderingUnitInfo>(avatarId, costumeId, 1, true, "", true), [this] { ++loadsCompleted; });
        return image;
    }

    /// The unit that was made last.
    static Handle<RenderingUnitTexture> LastUnit()
    {
        // There must be at least one unit, since back() on an empty list is undefined.
        return ComponentLocator::Get<RenderingUnitManager>()->RenderingUnitTextures().back();
    }

    int loadsCompleted = 0;
};

TEST_F(RenderingUnitFlow, UnitsStandApartEachWithItsOwnBandOfPriorities)
{
    const auto manager = ComponentLocator::Create<RenderingUnitManager>();
    std::vector<Handle<RenderingUnitTexture>> units;
    for (const int32_t depth : {0, 1, 2})
        units.push_back(manager->Create(depth));
    for (int32_t depth = 0; depth < 3; ++depth) {
        // The bands start at 10, 110 and 210, which leaves a hundred priorities for the cameras of
        // each unit.
        EXPECT_EQ(units[depth]->RenderingCamera()->priority, 10 + 100 * depth);
        EXPECT_EQ(units[depth]->CameraDepth(), static_cast<float>(depth));
        EXPECT_EQ(units[depth]->GetTransform()->LocalPosition().x, 20.0f * static_cast<float>(depth));
    }
    manager->Remove(units[1]);
    // Units close up when one goes: the third moves from 40 to 20, the place of the unit removed.
    EXPECT_EQ(units[2]->GetTransform()->LocalPosition().x, 20);
    EXPECT_EQ(manager->GetTransform()->Position(), RenderingUnitManager::RenderingPosition);
}

TEST_F(RenderingUnitFlow, AMemberIdlesBlendsToTheCloseUpAndMovesHerMouthWithAVoice)
{
    const auto image = ShowMember(11);
    const auto unit = LastUnit();
    ASSERT_TRUE(unit->ShownAvatar());
    EXPECT_EQ(loadsCompleted, 1);
    EXPECT_TRUE(unit->IsCameraEnable());
    EXPECT_EQ(unit->ShownAvatar()->GetObject()->RenderLayer(), RenderLayers::RenderingUnit);
    EXPECT_EQ(image->ImageAlpha(), 1);
    // The image shows the unit's own texture and not a copy of it, so a new texture has to be
    // handed to the image as well.
    EXPECT_EQ(image->GetComponent<RawImage>()->GetTexture(), unit->RenderTexture());

    image->SetImageAlpha(0.5f);
    // The frame in between shows that the image's update does not set the alpha back to 1.
    Step();
    EXPECT_EQ(image->ImageAlpha(), 0.5f) << "a screen may fade her";

    image->ShowBustupShot();
    // The blend takes time, so it must still be running after two frames; its end is then waited
    // for.
    Step(2);
    EXPECT_TRUE(image->IsBustupMoving());
    RunUntil([&] { return !image->IsBustupMoving(); });

    Broker::Publish(PlayLipsyncMotionMessage{3});
    // The director is looked up inside the unit only after the message, and must by then be
    // playing the one-second motion written in SetUp.
    const auto lipSync = unit->GetComponentInChildren<TimelineDirector>();
    ASSERT_TRUE(lipSync);
    EXPECT_TRUE(lipSync->IsPlaying());
}

TEST_F(RenderingUnitFlow, FiftyOpeningsLeaveEveryAvatarFreeAndNoGraphicsObjectBehind)
{
    // One opening and closing before the count, so that objects made once and then kept are
    // already part of the baseline.
    Destroy(ShowMember(11)->GetComponentInParent<Canvas>()->GetObject());
    // Time has to pass before idle pooled textures are let go, and the released graphics objects
    // are then deleted, so that the count holds only what is still alive.
    Advance(3);
    GpuObject::DeleteReleased();
    const int gpuObjects = GpuObject::LiveCount();
    for (int i = 0; i < 50; ++i) {
        // The two avatars take turns, so each opening changes the member and no model is simply
        // shown again.
        const auto image = ShowMember(11 + i % 2);
        Destroy(image->GetComponentInParent<Canvas>()->GetObject());
        Step();
    }
    // An avatar that some closed image had failed to give back would still be listed here.
    EXPECT_TRUE(pool->RentAll().empty());
    EXPECT_TRUE(ComponentLocator::Get<RenderingUnitManager>()->RenderingUnitTextures().empty());
    Advance(3);
    GpuObject::DeleteReleased();
    // Fewer objects than at the start are fine; only growth would mean that an opening leaves
    // something behind.
    EXPECT_LE(GpuObject::LiveCount(), gpuObjects);
}

// A screen covered by another has its layers off: her texture, of the screen's size for a full-screen image, goes
// back to the pool meanwhile, and she is drawn into a new one in the frame that shows her again.
TEST_F(RenderingUnitFlow, AnImageThatIsOffHoldsNoTextureAndIsDrawnAnewInItsFirstFrameOn)
{
    const auto image = ShowMember(11, R"(isFullScreen="true")");
    image->KeepStateOnDisable = true;
    const auto unit = LastUnit();
    const auto raw = image->GetComponent<RawImage>();
    const Vector2 size = unit->RenderTexture()->Size();
    const Handle<EngineObject> screen = image->GetComponentInParent<Canvas>()->GetObject();
    // Makes sure the pool holds something now, without which the zero further down would prove
    // nothing.
    ASSERT_GT(RenderTexturePool::Held().bytes, 0);

    screen->SetActive(false);
    // Read with no step in between: the texture, the image's link to it and the camera must all go
    // within the call that hides the screen.
    EXPECT_FALSE(unit->RenderTexture());
    EXPECT_FALSE(raw->GetTexture());
    EXPECT_FALSE(unit->IsCameraEnable()) << "a camera with no texture would draw on the screen";
    // Two frames more than the pool's idle limit, so that the texture given back is dropped and
    // not merely waiting for reuse.
    Step(RenderTexturePool::IdleFrames + 2);
    EXPECT_EQ(RenderTexturePool::Held().bytes, 0);

    const Handle<Avatar> kept = unit->ShownAvatar();
    screen->SetActive(true);
    // The old texture is gone from the pool, so this is a new one. It must have the old size and
    // be known to the image and to the camera, or one of them would go on with nothing.
    ASSERT_TRUE(unit->RenderTexture());
    EXPECT_EQ(unit->RenderTexture()->Size(), size);
    EXPECT_EQ(raw->GetTexture(), unit->RenderTexture());
    // Before this frame is drawn: her camera draws into the texture before the screen shows it.
    EXPECT_TRUE(unit->IsCameraEnable());
    EXPECT_EQ(unit->GetComponentInChildren<Camera>()->targetTexture, unit->RenderTexture());
    EXPECT_TRUE(raw->IsEnabled());
    EXPECT_FALSE(image->IsLoading());
    EXPECT_EQ(unit->ShownAvatar(), kept) << "her state was kept";

    // One turned off and on with no state kept loads her again, and shows her once she is there.
    image->KeepStateOnDisable = false;
    screen->SetActive(false);
    screen->SetActive(true);
    // The texture is back at once, although her model is still to be loaded.
    EXPECT_TRUE(unit->RenderTexture());
    RunUntil([&] { return !image->IsLoading(); });
    Step();
    EXPECT_TRUE(unit->IsCameraEnable());
    EXPECT_EQ(raw->GetTexture(), unit->RenderTexture());
}

TEST_F(RenderingUnitFlow, AModelThatCannotBeMadeLeavesTheImageEmptyAndNobodyWaiting)
{
    // The expected errors are declared before the load starts and stay in force until the end of
    // the test, since the load reports them along the way.
    const ExpectedErrors spawner("load failed: Models/Costumes/torn");
    const ExpectedErrors error("Failed to load Prefab (EngineObject):\n Models/Costumes/torn");
    const ExpectedErrors missing("is not there to show");
    // The wait inside ends only when the image stops loading, so a failed load must clear that
    // state or the test would not get past this line.
    const auto image = ShowMember(11, "", 2);
    EXPECT_FALSE(LastUnit()->ShownAvatar());
    // The callback tells of success only, so a failed load must leave it uncalled.
    EXPECT_EQ(loadsCompleted, 0);
    EXPECT_TRUE(pool->RentAll().empty());
}

TEST_F(RenderingUnitFlow, AHiddenModelIsReusedOnlyWhileItIsStillTheUnitsOwn)
{
    const auto image = ShowMember(11, R"(active="true")");
    const auto unit = LastUnit();
    const Handle<Avatar> kept = unit->ShownAvatar();
    image->KeepStateOnDisable = true;
    // Only the component is turned off here and not the whole screen, and the state is kept in the
    // same way.
    image->SetEnabled(false);
    image->SetEnabled(true);
    EXPECT_FALSE(image->IsLoading()) << "the same model shows again without a load";
    EXPECT_EQ(unit->ShownAvatar(), kept);

    image->SetEnabled(false);
    // The model is given back by hand while the image is off. The flag is cleared first, so that
    // nothing marks her as kept.
    kept->DontReturnOnDestroyAvatarMessage = false;
    kept->ReturnPool();
    const Handle<Avatar> other = pool->Rent();
    // The rest of the test depends on the pool handing out the very same avatar, so it stops here
    // if it does not.
    ASSERT_EQ(other, kept) << "another screen has rented her since";
    // The guid marks the owner. The image still has a handle to this avatar, and only the changed
    // guid shows that she is no longer its own.
    other->SetCreateGuid("another screen's");
    other->DontReturnOnDestroyAvatarMessage = true; // That screen keeps her through our load.
    image->SetEnabled(true);
    RunUntil([&] { return !image->IsLoading(); });
    // The image must load a model of its own and leave the other screen's avatar and her guid
    // untouched.
    EXPECT_NE(unit->ShownAvatar(), other);
    EXPECT_EQ(other->CreateGuid(), "another screen's");
}

TEST_F(RenderingUnitFlow, AModelTakenBackBeforeHerMotionsArriveIsLeftToTheScreenThatRentedHerNext)
{
    PlaceMember(11);
    const auto first = LastUnit();
    // The avatar is there before loading has finished, and the test goes on in that gap.
    RunUntil([&] { return static_cast<bool>(first->ShownAvatar()); });
    const Handle<Avatar> taken = first->ShownAvatar();
    // Her lip-sync motion is still on its way when the next screen's load takes every model back and rents her out.
    const auto next = PlaceMember(12);
    // Both are conditions for the test and not its result: she must be rented again, and under a
    // guid other than the first unit's, or nothing was taken away.
    ASSERT_TRUE(taken->IsInUse());
    ASSERT_NE(taken->CreateGuid(), first->Guid()) << "she is the next screen's now";
    RunUntil([&] { return !next->IsLoading(); });
    Step();
    // Both loads work on the same avatar, so the late end of the first must not dress her again or
    // clear her away.
    EXPECT_EQ(LastUnit()->ShownAvatar(), taken);
    EXPECT_EQ(taken->AvatarId, 12) << "dressed as the next screen's member";
    // Both images count into the same total, so 1 means that the first image's callback did not
    // run.
    EXPECT_EQ(loadsCompleted, 1) << "only the next screen's member stands ready";
}

TEST_F(RenderingUnitFlow, EachLevelSetsTheUnitsPostEffectAndARenderScaleChangeResizesItsTexture)
{
    const auto graphics = ComponentLocator::Create<GraphicsSettings>();
    const auto image = ShowMember(11, R"(textureSize="512 512")");
    const auto unit = LastUnit();
    // Medium leaves a unit without its post effect, although the stage has one at that level. The
    // size scale is compared only where the effect is on, so the 1 in the first two rows is not
    // checked.
    const std::tuple<GraphicsLevel, bool, float> levels[] = {
        {GraphicsLevel::VeryLow, false, 1}, {GraphicsLevel::Medium, false, 1}, {GraphicsLevel::Ultra, true, 0.5f}};
    for (const auto& [level, isOn, sizeScale] : levels) {
        graphics->ChangeEffectLevel(level);
        EXPECT_EQ(unit->PostEffect()->IsEnabled(), isOn) << ToInt(level);
        if (isOn)
            EXPECT_EQ(unit->PostEffect()->SizeScale, sizeScale);
    }
    GraphicsSettings::Switches().IsEnabledBloomCullingMaskLayer = true;
    // The switch alone is not enough: the message makes the unit read it again. The mask is then
    // the unit's own layer and nothing of the stage.
    Broker::Publish(PostEffectBloomCullingMaskEnableMessage{});
    EXPECT_EQ(unit->PostEffect()->bloom.cullingMask, RenderLayers::Bit(RenderLayers::RenderingUnit));
    GraphicsSettings::Switches().IsEnabledBloomCullingMaskLayer = false;

    graphics->ChangeRenderScaleLevel(GraphicsRenderScaleLevel::VeryLow);
    // The texture was asked for at 512 and VeryLow halves it to 256; the image must follow to the
    // resized texture.
    EXPECT_EQ(unit->RenderTexture()->Width(), 256);
    EXPECT_EQ(image->GetComponent<RawImage>()->GetTexture(), unit->RenderTexture());

    // Set up while the scale is still VeryLow, so the change to Normal has to work the size out
    // anew from the canvas and cannot start from the reduced texture.
    const auto fullScreen = ShowMember(12, R"(isFullScreen="true")");
    graphics->ChangeRenderScaleLevel(GraphicsRenderScaleLevel::Normal);
    const Handle<Canvas> canvas = fullScreen->GetComponentInParent<Canvas>()->RootCanvas();
    EXPECT_EQ(LastUnit()->RenderTexture()->Width(),
              TruncateToInt(canvas->GetRectTransform()->Size().x * canvas->ScaleFactor()))
        << "sized from its canvas, as at set-up";
}

} // namespace
} // namespace Orvel
