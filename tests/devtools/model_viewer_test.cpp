/*
 * Tests the pieces of the model viewer: camera gestures, the lookup of animation names, the dolly
 * shot changer, and the eyes and head that follow a target. Gestures and switches are sent as
 * Broker messages, as a screen would send them, and the results are read from the dolly, the
 * timeline, the material offsets or the bones. Private references are filled by name through
 * SetField before the component first needs them. What follows a target changes only when the
 * engine steps, so those tests move the target, step, and then measure.
 */
#include "base/numbers/numeric.h"
#include "devtools/test_views/model_viewer.h"
#include "devtools/test_views/vcam_changer.h"
#include "engine/animation/animator.h"
#include "engine/reactive/broker.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "stage/camera/camera_rig.h"
#include "stage/timeline/scene_tracks.h"
#include "tests/support/canvas_test.h"
#include "tests/support/expected_errors.h"

#include <glm/geometric.hpp>

namespace Orvel::Test {
namespace {

class ModelViewerTest : public CanvasTest {
protected:
    ModelViewerTest()
    {
        SetField(viewer, "virtualCamera", OptionalHandle<CameraRigVirtualCamera>(camera));
        SetField(viewer, "modelLookPoint", lookPoint->GetTransform());
        // Both points lie at height 0, so any height the camera shows comes from the offset alone.
        dolly->path = {{0, 0, 0}, {4, 0, 0}};
    }

    Handle<ModelsViewer> viewer = Spawn<ModelsViewer>();
    Handle<CameraRigVirtualCamera> camera = Spawn<CameraRigVirtualCamera>();
    // Initialized from camera, which must therefore stay declared above it.
    Handle<CameraRigTrackedDolly> dolly = camera->AddComponent<CameraRigTrackedDolly>();
    Handle<EngineObject> lookPoint = EngineObject::Create("look point");
};

TEST_F(ModelViewerTest, TheCameraCirclesItsPathWithoutEnd)
{
    // Starts at the end of the path. Right wraps to 0, the next Right adds 0.1, the first Left
    // returns to 0 and the second wraps to 1.
    dolly->pathPosition = 1;
    Broker::Publish(ModelViewerMessage{MoveType::Right});
    EXPECT_EQ(dolly->pathPosition, 0) << "past the end it comes in at the start";
    Broker::Publish(ModelViewerMessage{MoveType::Right});
    EXPECT_FLOAT_EQ(dolly->pathPosition, 0.1f);
    Broker::Publish(ModelViewerMessage{MoveType::Left});
    Broker::Publish(ModelViewerMessage{MoveType::Left});
    EXPECT_EQ(dolly->pathPosition, 1) << "and before the start at the end";
}

TEST_F(ModelViewerTest, HeightZoomAndLookPointStopAtTheirLimits)
{
    // Far more steps than needed, so the value checked is the limit and not the sum of the steps.
    for (int step = 0; step < 30; ++step)
        Broker::Publish(ModelViewerMessage{MoveType::Top});
    EXPECT_FLOAT_EQ(dolly->pathOffset.y, ModelsViewer::MaxMovePosition);

    Broker::Publish(PinchZoomMessage{1000});
    EXPECT_FLOAT_EQ(dolly->pathOffset.x, ModelsViewer::MaxZoomPoint);
    Broker::Publish(PinchZoomMessage{-1000});
    EXPECT_FLOAT_EQ(dolly->pathOffset.x, ModelsViewer::MinZoomPoint);

    // The look point starts at 0, which is also its lowest position, so moving down leaves it
    // there.
    Broker::Publish(DoubleDragMessage{MoveType::Bottom});
    EXPECT_EQ(lookPoint->GetTransform()->LocalPosition().y, 0);
    for (int step = 0; step < 200; ++step)
        Broker::Publish(DoubleDragMessage{MoveType::Top});
    EXPECT_FLOAT_EQ(lookPoint->GetTransform()->LocalPosition().y, ModelsViewer::MaxLookPosition);

    // The offset moves the camera off its path.
    EXPECT_FLOAT_EQ(camera->UpdatePose().position.y, ModelsViewer::MaxMovePosition);
}

TEST_F(ModelViewerTest, WithoutAVirtualCameraTheGesturesMoveNothing)
{
    // No camera is set on this viewer, so it has no dolly. The calls below pass by returning
    // normally.
    const auto alone = Spawn<ModelsViewer>();
    EXPECT_FALSE(alone->Dolly());
    alone->MoveHorizontal(MoveType::Right);
    alone->SetDollyOffset(1, 2, 3);
}

TEST_F(ModelViewerTest, ASkillAnimationAlsoNeedsItsFaceName)
{
    const auto names = Spawn<AnimationPartsNames>();
    // "dance" needs only "dance_uniform". "skill_1" has both its uniform and its face entry, while
    // "skill_2" has a uniform but no "skill_2_face_01" and so does not count. The number in
    // "uniform_01" plays no part in the match, but the one in "face_01" does.
    SetField(names, "partsAnimationNames",
             std::vector<std::string>{"dance_uniform", "skill_1_uniform", "skill_1_face_01", "skill_2_uniform"});
    for (const auto& [animation, exists] : std::vector<std::pair<std::string, bool>>{
             {"dance", true}, {"skill_1", true}, {"skill_2", false}, {"walk", false}})
        EXPECT_EQ(names->ExistsPartsAnimations(animation, "uniform_01", "face_01"), exists) << animation;
}

TEST_F(ModelViewerTest, TheDollyChangerGoesRoundItsClipsInOneDrawnOrder)
{
    const auto track = New<TrackedDollyControlTrack>();
    for (const double start : {0.0, 2.0, 4.0}) {
        const auto clip = New<Clip>();
        clip->start = start;
        clip->duration = 2;
        track->clips.push_back(clip);
    }
    const auto asset = New<TimelineAsset>();
    // A plain track comes first, so the changer has to pick the dolly track by its type and not by
    // its position.
    asset->rootTracks = {New<Track>(), track};

    const Handle<EngineObject> object = EngineObject::Create("dolly");
    // Kept inactive until the asset and the director reference are in place, because the changer
    // looks for its track when it becomes active.
    object->SetActive(false);
    const auto director = object->AddComponent<TimelineDirector>();
    director->SetAsset(asset);
    const auto changer = object->AddComponent<Demo::VCamChanger>();
    SetField(changer, "playableDirector", OptionalHandle<TimelineDirector>(director));
    object->SetActive(true);
    Step();
    ASSERT_TRUE(changer->IsValid());

    std::vector<double> round;
    for (int shot = 0; shot < 6; ++shot) {
        // The time is read before each message, so the first entry is the clip chosen at the
        // start. Six readings make two rounds of three clips.
        round.push_back(director->Time());
        Broker::Publish(Demo::VCamChangeMessage{});
    }
    // The set ignores order, since any order of the three starts is allowed. The next check
    // requires the second round to repeat the first, as in 4, 0, 2, 4, 0, 2.
    EXPECT_EQ(std::set<double>(round.begin(), round.begin() + 3), (std::set<double>{0, 2, 4}));
    EXPECT_EQ(std::vector<double>(round.begin(), round.begin() + 3),
              std::vector<double>(round.begin() + 3, round.end()));
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(ModelViewerTest, TheDollyChangerWithoutADollyTrackSaysSo)
{
    const auto asset = New<TimelineAsset>();
    asset->rootTracks = {New<Track>()};
    const Handle<EngineObject> object = EngineObject::Create("no dolly");
    object->SetActive(false);
    const auto director = object->AddComponent<TimelineDirector>();
    director->SetAsset(asset);
    const auto changer = object->AddComponent<Demo::VCamChanger>();
    SetField(changer, "playableDirector", OptionalHandle<TimelineDirector>(director));
    // Set up just before activation, which is the moment the error is logged.
    const ExpectedErrors error("the timeline has no dolly track");
    object->SetActive(true);
    EXPECT_FALSE(changer->IsValid());
}

/// Two eyes of a model that faces -Z, and a target in front of them that the test moves.
class FollowEyeTest : public CanvasTest {
protected:
    FollowEyeTest()
    {
        for (const Handle<MeshRenderer>& eye : {left, right}) {
            eye->SetSharedMaterial(New<Material>(StockShaders::Eye));
            // Half a turn about the vertical axis points the eye's forward direction along -Z,
            // like the model's face.
            eye->GetTransform()->SetRotation(Quaternion::AngleAxis(180, {0, 1, 0}));
        }
        SetField(follow, "eyeL", left);
        SetField(follow, "eyeR", right);
        SetField(follow, "lookAtTarget", target->GetTransform());
    }

    static Vector2 Offset(const Handle<MeshRenderer>& eye)
    {
        return eye->GetMaterial()->GetTextureOffset(FollowEye::EyePropertyName);
    }

    Handle<MeshRenderer> left = Spawn<MeshRenderer>();
    Handle<MeshRenderer> right = Spawn<MeshRenderer>();
    Handle<EngineObject> target = EngineObject::Create("target");
    Handle<FollowEye> follow = Spawn<FollowEye>();
};

TEST_F(FollowEyeTest, EachPupilTurnsTowardTheTargetWithinItsOwnLimits)
{
    // 45 degrees to one side and then the other: -0.0785 and +0.0785 before the limits.
    for (const auto& [x, leftOffset, rightOffset] :
         std::vector<std::tuple<float, float, float>>{{-1, -0.02f, -0.0785f}, {1, 0.0785f, 0.02f}, {0, 0, 0}}) {
        // One step ahead and one to the side is 45 degrees. With x at -1 the left pupil is held at
        // -0.02 while the right goes the full -0.0785, and with x at 1 they change roles.
        target->GetTransform()->SetPosition({x, 0, -1});
        // A single step is enough here, even from one side to the other, because the speed is left
        // at its default.
        Step();
        EXPECT_NEAR(Offset(left).x, leftOffset, 1e-4) << x;
        EXPECT_NEAR(Offset(right).x, rightOffset, 1e-4) << x;
        EXPECT_NEAR(Offset(left).y, 0, 1e-4) << "a level target leaves the pupils level";
    }
    // Up and down the pupils go by the difference of the two forwards, at once and as far as their limit.
    target->GetTransform()->SetRotation(Quaternion::AngleAxis(-80, {1, 0, 0}));
    // The target still stands straight ahead from the last round of the loop. Only its tilt has
    // changed, and 80 degrees is enough to reach the limit of -0.05.
    Step();
    EXPECT_FLOAT_EQ(Offset(right).y, -0.05f);
}

TEST_F(FollowEyeTest, APupilMovesAtItsSpeedAndStaysWhenLookingIsOff)
{
    // Slow enough that the goal of 0.0785 takes several steps, which makes the movement of each
    // step visible.
    SetField(follow, "eyeMoveSpeed", 0.01f);
    target->GetTransform()->SetPosition({1, 0, -1});
    Step();
    EXPECT_NEAR(Offset(left).x, 0.01f, 1e-5);
    Step();
    EXPECT_NEAR(Offset(left).x, 0.02f, 1e-5);

    Broker::Publish(LookAtTargetMessage{false});
    target->GetTransform()->SetPosition({-1, 0, -1});
    // The target is now on the other side, yet three steps change nothing while looking is off.
    Step(3);
    EXPECT_NEAR(Offset(left).x, 0.02f, 1e-5);
    Broker::Publish(LookAtTargetMessage{true});
    Step();
    // Movement resumes from where the pupil stood: 0.02 less one step of 0.01.
    EXPECT_NEAR(Offset(left).x, 0.01f, 1e-5);
}

TEST_F(FollowEyeTest, AnEyeWithoutAPupilIsLoggedAndTheOtherStillFollows)
{
    left->SetSharedMaterial(New<Material>(StockShaders::Unlit));
    // The logged error contains the object's name, so the name is set before the step that logs
    // it.
    left->GetObject()->SetName("eye_L");
    target->GetTransform()->SetPosition({-1, 0, -1});
    const ExpectedErrors error("The material property ID that eye_L works is not valid");
    Step();
    EXPECT_NEAR(Offset(right).x, -0.0785f, 1e-4);
}

/// A spine, a chest and a head above a root that faces -Z, and a target ahead and to the side at the head's height.
class FollowIkTest : public CanvasTest {
protected:
    FollowIkTest()
    {
        Handle<Transform> parent = animator->GetTransform();
        // Each bone becomes the parent of the next and sits 0.3 above it, so the head ends at 0.9,
        // level with the target. The target is then 45 degrees to the side.
        for (const char* bone : {"Spine", "Chest", "Head"}) {
            parent = EngineObject::Create(bone, parent)->GetTransform();
            parent->SetLocalPosition({0, 0.3f, 0});
        }
        head = parent;
        target->GetTransform()->SetPosition({1, 0.9f, -1});
        SetField(follow, "animator", animator);
        SetField(follow, "lookAtTarget", target->GetTransform());
    }

    /// Between where the head faces and the target, in degrees.
    float HeadAngle() const
    {
        const Vector3 facing = head->Rotation() * Vector3(0, 0, -1);
        const Vector3 toTarget = glm::normalize(target->GetTransform()->Position() - head->Position());
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN. The clamp prevents that.
        return std::acos(std::clamp(glm::dot(facing, toTarget), -1.0f, 1.0f)) * DegreesPerRadian;
    }

    Handle<Animator> animator = Spawn<Animator>();
    // Empty until the constructor has built the bones, where it is set to the last one.
    Handle<Transform> head;
    Handle<EngineObject> target = EngineObject::Create("target");
    Handle<FollowIk> follow = Spawn<FollowIk>();
};

TEST_F(FollowIkTest, TheHeadTurnsItsShareTowardTheTargetOnlyWhileLooking)
{
    Broker::Publish(LookAtTargetMessage{false});
    Step(2);
    EXPECT_NEAR(HeadAngle(), 45, 0.01) << "weights not applied";

    Broker::Publish(LookAtTargetMessage{true});
    // The angle should fall from 45 to about 32.1 degrees: 45 * 0.975 * 0.975 is about 42.8, and
    // three quarters of that remain.
    Step();
    // The body takes a twentieth of the turn between its two bones, and the head a quarter of what is left.
    EXPECT_NEAR(HeadAngle(), 45 * (1 - 0.025f) * (1 - 0.025f) * (1 - 0.25f), 0.5);
    const Quaternion turned = head->Rotation();

    // Weights hold for one pass only: with looking off the head keeps the pose it was given.
    Broker::Publish(LookAtTargetMessage{false});
    Step();
    // Compared exactly, not within a tolerance, because a pass without weights must not write to
    // the bone at all.
    EXPECT_EQ(head->Rotation(), turned);
}

} // namespace
} // namespace Orvel::Test
