/*
 * Drives the stage's cameras in two fixtures and checks what a viewer would see. The first builds
 * one brain from markup, spawns shots at given priorities, lets frames pass and reads the brain's
 * own position, so selection, blending, following and dolly paths are all judged by where the
 * picture is taken from. The second builds camera objects with a virtual camera as a child,
 * publishes messages or calls the controlling component, and checks whether that child is active
 * and which messages went out. Shots need a frame to reach the brain, while the message checks
 * read the result directly after the publish.
 */
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "stage/camera/camera_collision_offset.h"
#include "stage/camera/camera_rig.h"
#include "stage/camera/manual_switch_camera_changer.h"
#include "stage/camera/vcam_change_time_control.h"
#include "stage/camera/view_virtual_camera.h"
#include "stage/stages/post_effect_messages.h"
#include "stage/stages/post_effect_profile.h"
#include "stage/units/avatar/avatar_messages.h"
#include "tests/stage/stage_test.h"

namespace Orvel {
namespace {

// The markup's linear blend of one second is the base of the times in these tests: after half a
// second a blend is half way, after more than one second it is over.
class CameraTest : public StageTest {
public:
    CameraTest()
    {
        brain = Build(R"(<Object script="Camera CameraRigBrain" defaultBlendStyle="Linear" defaultBlendTime="1"/>)")
                    ->GetComponent<CameraRigBrain>();
    }

    // A shot is live as soon as it is spawned, so the order of calls to this helper decides
    // between shots of equal priority.
    Handle<CameraRigVirtualCamera> Shot(Vector3 position, int priority)
    {
        const auto shot = Spawn<CameraRigVirtualCamera>();
        shot->priority = priority;
        shot->GetTransform()->SetPosition(position);
        return shot;
    }

    Vector3 Seen() const { return brain->GetTransform()->Position(); }

    Handle<CameraRigBrain> brain;
};

TEST_F(CameraTest, TheBrainShowsTheLiveShotOfHighestPriorityAndTheLatestOfEqualOnes)
{
    // Both shots exist before the first frame, so the brain has no earlier shot to blend from and
    // stands exactly at the one with priority 20.
    const auto wide = Shot({0, 2, -8}, 10);
    const auto close = Shot({0, 1.4f, -2}, 20);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), close);
    EXPECT_EQ(Seen(), Vector3(0, 1.4f, -2));

    close->SetActive(false);
    // The new shot ties with the first at priority 10 and wins because it became active later.
    // This time there was a shot before it, so a blend begins.
    const auto side = Shot({4, 1, 0}, 10);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), side);
    EXPECT_TRUE(brain->IsBlending());
    // Switching off and on without a frame between them is enough to make this shot the latest of
    // the two with priority 10.
    wide->SetActive(false);
    wide->SetActive(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
}

TEST_F(CameraTest, ABlendMovesFromTheLastShotAndAFollowingShotKeepsItsOffset)
{
    Shot({0, 0, 0}, 10);
    // This frame makes the first shot live. Without it the follower would be the first shot that
    // the brain sees, and there would be no blend to measure.
    Step();
    const auto target = EngineObject::Create("dancer")->GetTransform();
    target->SetPosition({2, 0, 0});
    const auto follower = Shot({}, 20);
    follower->SetFollow(target);
    follower->SetLookAt(target);
    follower->followOffset = {0, 0, -4};
    // Half of the linear second takes x from 0 to about 1 on its way to 2. The wide bounds leave
    // room for how the time falls into frames.
    Advance(0.5);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(Seen().x, 0.5f);
    EXPECT_LT(Seen().x, 1.5f);
    // Together 1.1 seconds have passed, so the blend is over and the camera stands at target plus
    // offset: (2, 0, 0) + (0, 0, -4). From there the target lies straight ahead along z.
    Advance(0.6);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Seen(), Vector3(2, 0, -4));
    EXPECT_NEAR(brain->GetTransform()->Forward().z, 1, 1e-5);

    // A cut goes straight to the shot, even from the middle of a blend.
    follower->blendStyle = CameraBlendStyle::Cut;
    // Blending back to the first shot shows that the style of the incoming shot counts: the
    // outgoing one is set to cut, yet the brain still blends.
    follower->SetActive(false);
    Advance(0.2);
    EXPECT_TRUE(brain->IsBlending());
    follower->SetActive(true);
    // Moving the target in the same frame as the cut shows that the brain takes the follower's new
    // place, (-3, 0, 0) + (0, 0, -4), and not the one it had before.
    target->SetPosition({-3, 0, 0});
    Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Seen(), Vector3(-3, 0, -4));
}

TEST_F(CameraTest, ADollyPlacesItsCameraEvenlyAlongThePath)
{
    const auto shot = Shot({9, 9, 9}, 10);
    const auto dolly = shot->AddComponent<CameraRigTrackedDolly>();
    // A dolly without a path leaves the shot where it was put.
    Step();
    EXPECT_EQ(Seen(), Vector3(9, 9, 9));
    // The path has two legs of 4, 8 in all, and the position is a fraction of it. 0.25 is 2 along
    // the first leg, 0.75 is 6 and so 2 into the second, and 1.5 is held at the end.
    dolly->path = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    for (const auto& [position, expected] : std::vector<std::pair<float, Vector3>>{
             {0, {0, 0, 0}}, {0.25f, {2, 0, 0}}, {0.75f, {4, 0, 2}}, {1.5f, {4, 0, 4}}}) {
        dolly->pathPosition = position;
        Step();
        EXPECT_EQ(Seen(), expected) << position;
    }
}

class StageCameraTest : public StageTest {
public:
    // The attributes go on the outer object, which carries the script under test, and the extra
    // children stand beside the virtual camera.
    Handle<EngineObject> Camera(std::string_view script, std::string_view attributes = "",
                                std::string_view children = "")
    {
        return Build(fmt::format(
            R"(<Object script="{}" {}><Object id="virtualCamera" script="CameraRigVirtualCamera"/>{}</Object>)", script,
            attributes, children));
    }

    // Inactive objects have to be included in the search, because a camera that is switched off
    // must still be found to be reported as off.
    static bool IsOn(const Handle<EngineObject>& camera)
    {
        return camera->GetComponentInChildren<CameraRigVirtualCamera>(Inactive::Include)->IsActiveInHierarchy();
    }
};

TEST_F(StageCameraTest, EachKindOfCameraFollowsItsOwnMessage)
{
    const auto fallback = Camera("DefaultVirtualCamera");
    const auto cutin = Camera("CutinVirtualCamera", "", R"(<Object id="cutinEffect" script="TimelineDirector"/>)");
    const auto centre = Camera("CenterPositionVirtualCamera", R"(cameraNameIndex="1")");
    EXPECT_TRUE(IsOn(fallback));
    EXPECT_FALSE(IsOn(cutin));

    Broker::Publish(CutinVirtualCameraMessage{{true}});
    Broker::Publish(DefaultVirtualCameraMessage{{false}});
    EXPECT_TRUE(IsOn(cutin));
    EXPECT_FALSE(IsOn(fallback));

    // One message object is published twice with a different index. The camera was built with
    // index 1, so index 0 passes it by.
    CenterPositionVirtualCameraMessage message{{true}};
    message.Setup(0);
    Broker::Publish(message);
    EXPECT_FALSE(IsOn(centre));
    message.Setup(1);
    Broker::Publish(message);
    EXPECT_TRUE(IsOn(centre));

    const auto dancer = EngineObject::Create("dancer")->GetTransform();
    // The target message does two things at once: it sets what the camera looks at and switches
    // the camera off, so the second check must search inactive objects too.
    Broker::Publish(CenterPositionVirtualCameraTargetMessage{{dancer}});
    EXPECT_FALSE(IsOn(centre));
    EXPECT_EQ(centre->GetComponentInChildren<CameraRigVirtualCamera>(Inactive::Include)->LookAt(), dancer);
}

TEST_F(StageCameraTest, TheDefaultManualCameraGivesItsLookAndThenTheViewAway)
{
    // The list grows as messages arrive, so it is held by reference and set up before anything can
    // publish.
    const auto& resolves = Record<PostEffectProfileResolveMessage>();
    const auto manualDefault = Build(R"(
        <Object script="ManualSwitchCamera" currentCameraType="Default">
          <Object id="virtualCamera" script="CameraRigVirtualCamera"/>
          <Object id="postEffectProfileReference" script="PostEffectProfileReference"/>
        </Object>)");
    const auto top = Camera("ManualSwitchCamera", R"(currentCameraType="Top")");
    const auto centre = Camera("ManualSwitchCamera", R"(currentCameraType="Center" canFollowAndLookAtTarget="true")");
    const auto changer = Spawn<ManualSwitchCameraChanger>();

    changer->SetDefaultCamera();
    EXPECT_EQ(resolves.size(), 1u);
    EXPECT_FALSE(IsOn(manualDefault));
    EXPECT_FALSE(IsOn(top));

    // Without a centre dancer the player's cameras have nothing to show.
    changer->SetNextSwitchCamera();
    // The type stays as it was, so a refused switch does not leave the changer pointing at a
    // camera that never came on.
    EXPECT_EQ(changer->CurrentCameraType(), ManualSwitchCameraType::Default);

    ManualSwitchCameraMessage centreOn{{true}};
    centreOn.Setup(ManualSwitchCameraType::Center);
    Broker::Publish(centreOn);
    EXPECT_TRUE(IsOn(centre));
    EXPECT_FALSE(IsOn(top));
    // A target turns the followable camera off until the next switch.
    Broker::Publish(ManualSwitchCameraTargetMessage{{EngineObject::Create("face")->GetTransform()}});
    EXPECT_FALSE(IsOn(centre));
    // The same message as before brings the camera back, so the target's effect lasts for one
    // switch only.
    Broker::Publish(centreOn);
    EXPECT_TRUE(IsOn(centre));
}

TEST_F(StageCameraTest, ACameraCutAnnouncesItsShot)
{
    const auto& enables = Record<EnableCenterPositionCameraMessage>();
    const auto& disables = Record<DisableCenterPositionCameraMessage>();
    const auto& fixed = Record<FixedCameraMessage>();
    const auto& resolves = Record<PostEffectProfileResolveMessage>();
    // The object starts inactive, so being active after the start call can only come from that
    // call.
    const auto cut = Build(R"(
        <Object script="VCamChangeTimeControl" isCenterPositionCamera="true" targetPositions="0 3"
                centerPositionCameraNameIndex="2" isFixedCamera="true" active="false">
          <Object id="postEffectProfileReference" script="PostEffectProfileReference"/>
        </Object>)")
                         ->GetComponent<VCamChangeTimeControl>();
    cut->OnControlTimeStart();
    EXPECT_TRUE(cut->IsActiveInHierarchy());
    ASSERT_EQ(enables.size(), 1u);
    EXPECT_EQ(enables[0].TargetPositions, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(enables[0].CameraNameIndex, 2);
    EXPECT_TRUE(fixed.back().IsFixed);
    EXPECT_EQ(resolves.size(), 1u);
    cut->OnControlTimeStop();
    EXPECT_FALSE(cut->IsActiveInHierarchy());
    // The stop switches the object off but publishes no message that disables the centre position
    // camera.
    EXPECT_TRUE(disables.empty());
}

TEST_F(StageCameraTest, ADancerTooCloseToACameraIsHiddenUntilSheLeavesIt)
{
    const auto lens = EngineObject::Create("lens");
    lens->AddComponent<TriggerVolume>()->radius = 0.5f;
    lens->AddComponent<CameraCollisionOffset>();
    const auto dancer = EngineObject::Create("dancer");
    const auto hair = EngineObject::Create("hair", dancer->GetTransform());
    dancer->SetRenderLayer(4);
    hair->SetRenderLayer(4);
    const auto body = dancer->AddComponent<TriggerVolume>();
    body->radius = 0.3f;
    // Contact needs a distance below 0.5 + 0.3 = 0.8. At 3 the two volumes are apart, and at 0.2
    // they overlap.
    dancer->GetTransform()->SetPosition({0, 0, 3});
    Step();

    // Only the dancers that the performance names are hidden.
    dancer->GetTransform()->SetPosition({0, 0, 0.2f});
    Step(2);
    EXPECT_EQ(hair->RenderLayer(), 4);

    // She is already inside the lens when she is named, so hiding her does not depend on a fresh
    // entry.
    Broker::Publish(SetSubAvatarCollidersMessage{{dancer->AddComponent<SpringBoneCollider>()}});
    Step(2);
    EXPECT_EQ(dancer->RenderLayer(), 10);
    // The layer change reaches the dancer's children, and so must its return.
    EXPECT_EQ(hair->RenderLayer(), 10);
    dancer->GetTransform()->SetPosition({0, 0, 3});
    Step(2);
    EXPECT_EQ(hair->RenderLayer(), 4);

    // Her layer changed meanwhile, but she comes back to the one of her first contact.
    dancer->SetRenderLayer(5);
    dancer->GetTransform()->SetPosition({0, 0, 0.2f});
    Step(2);
    EXPECT_EQ(dancer->RenderLayer(), 10);
    // Disabling the component gives the layer back at once, without a frame, and it is 4 from the
    // first contact and not the 5 set since.
    lens->GetComponent<CameraCollisionOffset>()->SetEnabled(false);
    EXPECT_EQ(dancer->RenderLayer(), 4);
}

} // namespace
} // namespace Orvel
