/*
 * Plays motion clips on a small model and checks the yaw, blend shape weights or arm positions
 * that the nodes then show. AnimatorTest gives a model with one Hips node and three clips, which
 * tests play over frames or sample by hand. IkTest adds an arm whose hand is drawn to a goal set
 * during the animator's IK pass. The last test drives an animator from a timeline's clock instead.
 * Clips find their nodes by name, so a node can be missing or be replaced.
 */
#include "engine/animation/animator.h"
#include "engine/layout/markup.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "tests/engine/animation/motion_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/timeline_test.h"

#include <glm/geometric.hpp>

namespace Orvel::MotionTests {
namespace {

// Brings the angle into the range from -180 to 180, so that a turn of 330 degrees reads as -30 and
// can be compared with a negative yaw.
float Yaw(const Handle<Transform>& node)
{
    const float yaw = node->LocalEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
}

/// A clip that holds a node's yaw.
Ref<MotionClip> Hold(std::string name, std::string node, float degrees)
{
    // Keeps the key times that Turn gives and replaces the values with the same quaternion three
    // times, so the yaw is the same at whatever time the clip is sampled.
    auto clip = Turn(std::move(name), std::move(node), 0);
    const Quaternion q = Quaternion::AngleAxis(degrees, {0, 1, 0});
    clip->channels[0].values = {q.x, q.y, q.z, q.w, q.x, q.y, q.z, q.w, q.x, q.y, q.z, q.w};
    return clip;
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest()
    {
        model = EngineObject::Create("Model");
        hips = EngineObject::Create("Hips", model->GetTransform())->GetTransform();
        animator = model->AddComponent<Animator>();
        for (const Ref<MotionClip>& clip :
             {Turn("spin", "Hips", 90), Hold("ahead", "Hips", 0), Hold("aside", "Hips", 90)})
            animator->AddClip(clip);
    }

    Handle<EngineObject> model;
    Handle<Transform> hips;
    Handle<Animator> animator;
};

TEST_F(AnimatorTest, PlaysAClipByNameAndLoopsItOrHoldsItsEnd)
{
    animator->Play("spin");
    // The clip turns 90 degrees in a second, so half a second gives 45. The tolerance of 1.5
    // degrees is what one frame turns at that speed.
    Advance(0.5);
    EXPECT_NEAR(Yaw(hips), 45, 1.5);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5, 0.03);
    // Now 1.5 s in, which has wrapped round to 0.5 and the same 45 degrees.
    Advance(1);
    EXPECT_NEAR(Yaw(hips), 45, 1.5) << "a clip loops unless it says otherwise";

    // Changes the clip that the animator holds, so the setting applies to later plays too. At 1.5
    // s the clip now stays at its end.
    animator->FindClip("spin")->loop = false;
    animator->Play("spin");
    Advance(1.5);
    EXPECT_NEAR(Yaw(hips), 90, 0.1);
    EXPECT_EQ(animator->CurrentClip(), "spin");

    animator->SetSpeed(2);
    // Starts a quarter in; 0.25 s at double speed adds half the clip, so it stands at 0.75 of 90
    // degrees, which is 67.5.
    animator->Play("spin", 0, 0.25f);
    Advance(0.25);
    EXPECT_NEAR(Yaw(hips), 67.5, 1.5) << "a quarter in, and then twice as fast";

    EXPECT_THROW(animator->Play("nothing"), std::invalid_argument);
}

TEST_F(AnimatorTest, CrossFadesAndBlendsLayersByTheirWeights)
{
    animator->Play("ahead");
    Step();
    animator->CrossFade("aside", 1);
    // Half way through a fade of one second, so half way from 0 to 90 degrees. The further 0.7 s
    // take it past the end of the fade.
    Advance(0.5);
    EXPECT_NEAR(Yaw(hips), 45, 2);
    Advance(0.7);
    EXPECT_NEAR(Yaw(hips), 90, 0.1);
    EXPECT_TRUE(animator->IsPlaying("aside"));

    animator->Play("ahead");
    // The second layer holds 90 over the first layer's 0, and at half weight they meet at 45.
    // Stopping it lets the first layer show unmixed again.
    animator->Play("aside", 1);
    animator->SetLayerWeight(1, 0.5f);
    Step();
    EXPECT_NEAR(Yaw(hips), 45, 0.1);
    EXPECT_FLOAT_EQ(animator->LayerWeight(0), 1) << "the first layer always shows";

    animator->Stop(1);
    Step();
    EXPECT_NEAR(Yaw(hips), 0, 0.1);
}

TEST_F(AnimatorTest, SamplesByHandOverWhatTheNodesShow)
{
    // Sampling poses the node at once, with no step between. The next call has a weight of 0.5 and
    // so goes half way from the 90 that the node now shows to the clip's 0.
    animator->Sample("spin", 1);
    EXPECT_NEAR(Yaw(hips), 90, 0.1);
    animator->Sample("ahead", 0, 0.5f);
    EXPECT_NEAR(Yaw(hips), 45, 0.1);

    // One motion serves models that lack some of its nodes.
    auto tail = Turn("wag", "Tail", 30);
    animator->AddClip(tail);
    EXPECT_NO_THROW(animator->Sample("wag", 0.5f));
    EXPECT_THROW(animator->Sample("nothing", 0), std::invalid_argument);
}

TEST_F(AnimatorTest, LeavesItsNodesAloneWhileDisabled)
{
    animator->Play("aside");
    animator->SetEnabled(false);
    Advance(0.2);
    EXPECT_NEAR(Yaw(hips), 0, 0.01);
    animator->SetEnabled(true);
    Step();
    EXPECT_NEAR(Yaw(hips), 90, 0.1);
}

TEST_F(AnimatorTest, FindsItsNodesAgainWhenPartsAreReplaced)
{
    animator->Play("aside");
    Step();
    // The fixture's own handle is of no use after this. The new node has the same name but no yaw
    // yet, so 90 degrees can come only from the animator finding it.
    DestroyImmediate(hips->GetObject());
    const Handle<Transform> newHips = EngineObject::Create("Hips", model->GetTransform())->GetTransform();
    Step();
    EXPECT_NEAR(Yaw(newHips), 90, 0.1);
}

TEST_F(AnimatorTest, MovesBlendShapesByName)
{
    auto mesh = New<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->indices = {0, 1, 2};
    for (const char* shape : {"smile", "blink"})
        mesh->blendShapes.push_back({.name = shape, .positionDeltas = std::vector<Vector3>(3, Vector3(0, 0.1f, 0))});
    const Handle<SkinnedMeshRenderer> face =
        EngineObject::Create("Face", model->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    face->mesh = mesh;

    auto clip = New<MotionClip>();
    clip->name = "wink";
    // Two keys of three weights each, in the order of the shape names given next. That order
    // differs from the mesh's, and the mesh has no "frown", so matching by position would give
    // wrong weights. Half way, blink is between 100 and 0, and smile between 0 and 20.
    clip->channels.push_back(Channel("Face", MotionProperty::BlendShapes, {0, 1}, {100, 0, 0, 0, 60, 20}));
    clip->channels.back().shapes = {"blink", "frown", "smile"};
    clip->loop = false;
    animator->AddClip(clip);

    animator->Sample("wink", 0.5f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight("blink"), 50);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight("smile"), 10);
    animator->Play("wink");
    Advance(1.1);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight("blink"), 0);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight("smile"), 20);
}

/// An arm along +X from a shoulder at (0.2, 1.4, 0), each bone 0.3 long.
class IkTest : public AnimatorTest {
protected:
    IkTest()
    {
        upper = Bone("UpperArm_L", model->GetTransform(), {0.2f, 1.4f, 0});
        lower = Bone("LowerArm_L", upper, {0.3f, 0, 0});
        hand = Bone("Hand_L", lower, {0.3f, 0, 0});
        // Holds both arm bones unturned, so that the animation itself puts the hand at (0.8, 1.4,
        // 0), whatever the IK pass made of the arm in the frame before.
        auto rest = New<MotionClip>();
        rest->name = "rest";
        for (const char* bone : {"UpperArm_L", "LowerArm_L"})
            rest->channels.push_back(Channel(bone, MotionProperty::Rotation, {0}, {0, 0, 0, 1}));
        animator->AddClip(rest);
        animator->Play("rest");
    }

    static Handle<Transform> Bone(const char* name, Handle<Transform> parent, Vector3 position)
    {
        const Handle<Transform> bone = EngineObject::Create(name, parent)->GetTransform();
        bone->SetLocalPosition(position);
        return bone;
    }

    void ReachFor(Vector3 goal, float weight)
    {
        reachGoal = goal;
        reachWeight = weight;
        // The handler reads the fields at each pass, so a test can change the weight later without
        // subscribing again.
        animator->OnIkPass().Subscribe(this, [this] {
            animator->SetIkPosition(AvatarIkGoal::LeftHand, reachGoal);
            animator->SetIkPositionWeight(AvatarIkGoal::LeftHand, reachWeight);
        });
    }

    Handle<Transform> upper, lower, hand;
    Vector3 reachGoal{0};
    float reachWeight = 0;
};

TEST_F(IkTest, TheHandReachesItsGoalByTheWeight)
{
    // The goal is 0.42 from the shoulder, within the arm's 0.6, so the elbow has to bend.
    const Vector3 goal(0.5f, 1.1f, 0);
    ReachFor(goal, 1);
    Step();
    EXPECT_NEAR(glm::length(hand->Position() - Vector3(0.8f, 1.4f, 0)), 0, 1e-4) << "no IK pass is installed";

    animator->SetIkPassEnabled(true);
    Step(2);
    EXPECT_NEAR(glm::length(hand->Position() - goal), 0, 1e-3);
    EXPECT_NEAR(glm::length(lower->Position() - upper->Position()), 0.3, 1e-4) << "bones keep their lengths";

    reachWeight = 0.5f;
    // Half way between the animated (0.8, 1.4, 0) and the goal (0.5, 1.1, 0). Starting from the
    // last solved pose instead would leave the hand nearer the goal.
    Step(3);
    EXPECT_NEAR(glm::length(hand->Position() - Vector3(0.65f, 1.25f, 0)), 0, 1e-3) << "half way, from the animation";
}

TEST_F(IkTest, AGoalOutOfReachStretchesTheArmTowardsIt)
{
    // The goal is 1.2 straight below the shoulder, twice the arm's length, so the arm hangs
    // straight down at its full 0.6.
    ReachFor({0.2f, 0.2f, 0}, 1);
    animator->SetIkPassEnabled(true);
    Step(2);
    const Vector3 along = glm::normalize(hand->Position() - upper->Position());
    EXPECT_NEAR(along.y, -1, 1e-3);
    EXPECT_NEAR(glm::length(hand->Position() - upper->Position()), 0.6, 1e-3);
}

TEST_F(IkTest, TheHandTakesTheGoalsRotationByItsWeight)
{
    animator->SetIkPassEnabled(true);
    const Quaternion palmDown = Quaternion::AngleAxis(90, {1, 0, 0});
    animator->SetIkRotation(AvatarIkGoal::LeftHand, palmDown);
    animator->SetIkRotationWeight(AvatarIkGoal::LeftHand, 1);
    Step();
    EXPECT_NEAR(glm::length(hand->Rotation() * Vector3(0, 1, 0) - palmDown * Vector3(0, 1, 0)), 0, 1e-4);
}

class AnimatorTimelineTest : public TimelineTest {};

TEST_F(AnimatorTimelineTest, AnAnimationClipPlaysAMotionOfTheBoundAnimatorAtTheTimelinesTime)
{
    const auto director = Stage("", R"(<timeline duration="4">
                                         <animate target="model" from="1" to="2" motion="spin"/>
                                         <animate target="model" from="2" blendIn="1" motion="aside"/>
                                       </timeline>
                                       <Object id="model" script="Animator"><Object id="Hips"/></Object>)");
    const Handle<Animator> animator = Node("model")->GetComponent<Animator>();
    // The clips are added after the stage is built but before the first seek, so the motion names
    // need not be known when the timeline is read.
    animator->AddClip(Turn("spin", "Hips", 90));
    animator->AddClip(Hold("aside", "Hips", -30));
    const Handle<Transform> hips = Node("Hips");

    // Before the first clip nothing has turned the hips. At 1.5 the spin is half done, and at 2 it
    // is at its end while the second clip has no weight yet. At 2.5 the blend is half way from 90
    // to -30, which is 30.
    const std::pair<double, float> expected[] = {{0.5, 0}, {1.5, 45}, {2, 90}, {2.5, 30}, {3.5, -30}};
    for (const auto& [time, yaw] : expected) {
        Seek(director, time);
        EXPECT_NEAR(Yaw(hips), yaw, 0.5) << time;
    }

    animator->SetEnabled(false);
    // This time would show 45 if the animator were driven; the -30 is left from the last seek.
    Seek(director, 1.5);
    EXPECT_NEAR(Yaw(hips), -30, 0.5) << "a disabled animator is left alone";

    // The error comes from building the stage, with no seek needed to reveal it.
    EXPECT_THAT([&] { Stage("", R"(<timeline><animate target="box" motion="spin"/></timeline><Object id="box"/>)"); },
                testing::ThrowsMessage<LayoutError>(testing::HasSubstr("has no Animator")));
}

} // namespace
} // namespace Orvel::MotionTests
