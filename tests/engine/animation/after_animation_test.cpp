/*
 * Checks what moves bones after the animation has posed them: swinging hair chains, a head that
 * turns to a target, and volumes that report when they meet. The fixtures build small node trees
 * through Node; the tests move a parent, run frames, and compare world positions or rotations with
 * values worked out from that parent. The solvers carry motion from frame to frame, so a settling
 * step often comes before the movement under test. A chain's damping, elasticity and inertia take
 * effect through UpdateParameters. The shared collider tests compare whole runs with each other,
 * and the pose test compares with recorded numbers.
 */
#include "engine/animation/animator.h"
#include "engine/animation/head_look.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/engine/animation/motion_test_support.h"
#include "tests/support/engine_test.h"

#include <glm/geometric.hpp>

namespace Orvel::MotionTests {
namespace {

// An empty parent handle makes the node a root, so the position is then a world position; under a
// parent it is local to that parent.
Handle<Transform> Node(const char* name, Handle<Transform> parent, Vector3 position)
{
    const Handle<Transform> node = EngineObject::Create(name, parent)->GetTransform();
    node->SetLocalPosition(position);
    return node;
}

float Distance(Vector3 a, Vector3 b)
{
    return glm::length(a - b);
}

/// Three bones hanging 0.1 apart under a body that can be moved.
class SpringBoneTest : public EngineTest {
protected:
    // The first bone sits at the body itself, at height 1, so the bones stand at heights 1, 0.9
    // and 0.8. The component goes on the first bone once the other two hang below it.
    SpringBoneTest()
    {
        body = Node("Body", {}, {0, 1, 0});
        const Handle<Transform> first = Node("Hair_Side_1", body, {0, 0, 0});
        tip = Node("Hair_Side_3", Node("Hair_Side_2", first, {0, -0.1f, 0}), {0, -0.1f, 0});
        chain = first->GetObject()->AddComponent<SpringBoneChain>();
    }

    /// Where the tip hangs when nothing swings.
    Vector3 RestTip() const { return body->Position() + Vector3(0, -0.2f, 0); }

    // Writes the fields alone. The chain goes on with the values it read before until
    // UpdateParameters is called, which is left to the tests because one of them checks that very
    // delay.
    void MakeRigid() { chain->damping = chain->elasticity = chain->inertia = 1; }

    Handle<Transform> body;
    Handle<Transform> tip;
    Handle<SpringBoneChain> chain;
};

TEST_F(SpringBoneTest, SwingsBehindItsRootAndSettlesBack)
{
    // One frame at rest first, so that the chain has a hanging pose to lag from when the body
    // moves off.
    Step();
    for (int frame = 1; frame <= 10; ++frame) {
        // The body moves 0.02 a frame, 0.2 in all, while its height stays the same, so a
        // difference in x between tip and body is pure lag.
        body->SetLocalPosition({0.02f * static_cast<float>(frame), 1, 0});
        Step();
    }
    EXPECT_LT(tip->Position().x, body->Position().x - 0.02f) << "the tip lags behind";
    // Two bones of 0.1 put the tip at most 0.2 from the body however they bend; a greater distance
    // would mean that a bone had stretched.
    EXPECT_LE(Distance(tip->Position(), body->Position()), 0.2 + 1e-4) << "bones keep their lengths";
    // Six seconds without movement let the swing die away before the tip is compared with its rest
    // place.
    Advance(6);
    EXPECT_NEAR(Distance(tip->Position(), RestTip()), 0, 0.01);
}

// A frame that comes late, as when the screen turns or a stage loads, swings the chain no further than the steady
// frames of that time would: the root's movement over it does not all land in the few steps that the chain takes.
TEST_F(SpringBoneTest, ALateFrameSwingsItNoFurtherThanSteadyFramesWould)
{
    // Runs the same walk with or without one late frame in the middle, and returns the furthest
    // that the tip fell behind the body in x. The body goes back to the start and ResetMotion
    // drops the swing of the run before, so that the runs can be compared with each other.
    const auto mostLag = [&](float lateSeconds) {
        body->SetLocalPosition({0, 1, 0});
        chain->ResetMotion();
        Step();
        float x = 0, most = 0;
        const auto move = [&](float seconds) {
            x += seconds; // at a metre a second
            body->SetLocalPosition({x, 1, 0});
            // Steps the engine by the given time rather than by a fixed frame, since the length of
            // the frame is what is being tested. The lag is read after the step, when the chain
            // has answered the movement.
            Engine::Step(seconds);
            most = std::max(most, body->Position().x - tip->Position().x);
        };
        // Half a second of steady walking brings the chain to a steady lag before the late frame
        // comes.
        for (int frame = 0; frame < 30; ++frame)
            move(1.0f / 60);
        if (lateSeconds > 0)
            move(lateSeconds);
        // The swing may be greatest some frames after the late one, so a further second is
        // watched.
        for (int frame = 0; frame < 60; ++frame)
            move(1.0f / 60);
        return most;
    };
    const float steady = mostLag(0);
    // The limit below is a multiple of this lag, so a chain that hardly moved would make the
    // comparison mean nothing.
    ASSERT_GT(steady, 0.01f) << "it swings behind";
    // At a metre a second, the late frame of 0.3 s carries the root 0.3 in one step, further than
    // the chain's whole length of 0.2. The lag may still be no more than a quarter above the
    // steady one.
    for (const float late : {0.1f, 0.3f})
        EXPECT_LT(mostLag(late), steady * 1.25f) << late << " s, against " << steady;
}

// A pose that the animation cuts to, turned round from the last, hangs the bones as it poses them: swung there from
// where they were, they would cross the head and stand out from it.
TEST_F(SpringBoneTest, ACutToATurnedPoseHangsItFromThere)
{
    // A tail at the back of the head, which a turn carries across.
    chain->GetTransform()->SetLocalPosition({0, 0, 0.1f});
    // Half a second lets the chain settle at its new root, so that the turn is the one thing left
    // to move it.
    Step(30);
    // Half a turn about the vertical takes the root from 0.1 behind the body's axis to 0.1 in
    // front, a jump of 0.2 within one frame.
    body->SetLocalRotation(Quaternion::AngleAxis(180, {0, 1, 0}));
    Step();
    // Worked out from the root after the turn. A turn about the vertical leaves straight down as
    // it was, so the tip belongs 0.2 below the root.
    const Vector3 hangs = chain->GetTransform()->Position() + Vector3(0, -0.2f, 0);
    EXPECT_LT(Distance(tip->Position(), hangs), 0.01f) << "straight down from where it is now";
}

TEST_F(SpringBoneTest, AllAtOneIsRigidOnceTheParametersAreRead)
{
    // Set before the first step, and still not in force during the two steps that follow: the
    // chain has to be told to read its fields again.
    MakeRigid();
    Step();
    body->SetLocalPosition({0.3f, 1, 0});
    Step();
    EXPECT_GT(Distance(tip->Position(), RestTip()), 0.01) << "changed fields wait for UpdateParameters";

    // From here the tip must be at rest after each step, while the body goes from 0.3 to 0.75 in
    // steps of 0.05. RestTip reads the body's present position, so it moves along with it.
    chain->UpdateParameters();
    for (int frame = 0; frame < 10; ++frame) {
        body->SetLocalPosition({0.3f + 0.05f * static_cast<float>(frame), 1, 0});
        Step();
        ASSERT_NEAR(Distance(tip->Position(), RestTip()), 0, 1e-4) << frame;
    }
}

TEST_F(SpringBoneTest, ARigidChainFollowsItsAnimatedRoot)
{
    MakeRigid();
    chain->UpdateParameters();
    // The animator sits on the body, above the chain, and its clip turns the root bone by name.
    // The other bones have no channel, so they must be carried by the root.
    const Handle<Animator> animator = body->GetObject()->AddComponent<Animator>();
    auto tilt = New<MotionClip>();
    tilt->name = "tilt";
    const Quaternion q = Quaternion::AngleAxis(90, {0, 0, 1});
    tilt->channels.push_back(Channel("Hair_Side_1", MotionProperty::Rotation, {0}, {q.x, q.y, q.z, q.w}));
    animator->AddClip(tilt);
    animator->Play("tilt");
    Step(3);
    // A quarter turn about Z takes the hanging offset (0, -0.2, 0) to (0.2, 0, 0), so the stiff
    // chain stands out sideways from the body.
    EXPECT_NEAR(Distance(tip->Position(), body->Position() + q * Vector3(0, -0.2f, 0)), 0, 1e-4);
}

TEST_F(SpringBoneTest, StaysOutOfItsColliders)
{
    // The tip rests at (0, 0.8, 0), just 0.02 from the collider's centre, so it cannot hang
    // straight down without being inside.
    const Handle<SpringBoneCollider> collider =
        Node("SpringCollider_Chest", {}, {0.02f, 0.8f, 0})->GetObject()->AddComponent<SpringBoneCollider>();
    collider->radius = 0.06f;
    chain->colliders.push_back(collider);
    Advance(1);
    // The bone has a thickness of its own: its centre must stay away by the collider's radius and
    // the chain's together.
    EXPECT_GE(Distance(tip->Position(), collider->GetTransform()->Position()), 0.06 + chain->radius - 1e-3);

    collider->shape = SpringBoneCollider::Shape::Capsule;
    collider->height = 0.4f;
    // The capsule's height is the length of its axis, without the round ends, so the axis runs
    // from 0.6 to 1.0 and passes beside this point at 0.95. The push is therefore level, to x =
    // 0.02 + 0.06 = 0.08.
    Vector3 inside(0.03f, 0.95f, 0);
    EXPECT_TRUE(collider->PushOut(inside, 0));
    EXPECT_NEAR(inside.x, 0.08, 1e-4) << "pushed sideways from the capsule's axis";
}

TEST_F(SpringBoneTest, HearsCollidersThatComeAndGo)
{
    // Placed 0.02 from the resting tip, so the two states cannot be confused: at rest the tip is
    // well within the radius of 0.06, and when pushed it is beyond it. Each change is undone
    // before the next, so that every check begins from the opposite state.
    const Handle<SpringBoneCollider> collider =
        Node("SpringCollider_Chest", {}, {0.02f, 0.8f, 0})->GetObject()->AddComponent<SpringBoneCollider>();
    collider->radius = 0.06f;
    const float clear = 0.06f + chain->radius - 1e-3f;
    Advance(1);
    EXPECT_NEAR(Distance(tip->Position(), RestTip()), 0, 0.01) << "not yet one of the chain's";

    chain->colliders.push_back(collider);
    Advance(1);
    EXPECT_GE(Distance(tip->Position(), collider->GetTransform()->Position()), clear) << "one added after it swung";

    collider->SetEnabled(false);
    Advance(6);
    EXPECT_NEAR(Distance(tip->Position(), RestTip()), 0, 0.01) << "a disabled one is passed over";

    collider->SetEnabled(true);
    Advance(1);
    EXPECT_GE(Distance(tip->Position(), collider->GetTransform()->Position()), clear) << "enabled again";

    collider->GetObject()->SetActive(false);
    Advance(6);
    EXPECT_NEAR(Distance(tip->Position(), RestTip()), 0, 0.01) << "a hidden one is passed over";

    collider->GetObject()->SetActive(true);
    Advance(1);
    EXPECT_GE(Distance(tip->Position(), collider->GetTransform()->Position()), clear) << "shown again";

    // Nothing takes the collider out of the chain's list, so the chain goes on with a handle whose
    // object is gone.
    Destroy(collider->GetObject());
    Advance(6);
    EXPECT_NEAR(Distance(tip->Position(), RestTip()), 0, 0.01) << "a destroyed one is passed over";
}

TEST_F(SpringBoneTest, ABoneThatGoesLeavesTheRestSwinging)
{
    // Taken before the tip is destroyed, since it is reached through the tip.
    const Handle<Transform> middle = tip->Parent();
    const auto move = [&](float x) {
        body->SetLocalPosition({x, 1, 0});
        Step();
    };
    Step();
    move(0.1f);
    // The tip goes while the chain is in full swing, after a jump of 0.1, and the body then walks
    // on to 0.2 so that the remaining bone has something to lag behind.
    DestroyImmediate(tip->GetObject());
    for (int frame = 1; frame <= 5; ++frame)
        move(0.1f + 0.02f * static_cast<float>(frame));
    EXPECT_LT(middle->Position().x, body->Position().x - 0.01f) << "the bone that is left still lags";
    Advance(6);
    // With the tip gone the chain ends at the middle bone, which hangs one bone's length, 0.1,
    // below the body.
    EXPECT_NEAR(Distance(middle->Position(), body->Position() + Vector3(0, -0.1f, 0)), 0, 0.01);
}

TEST_F(SpringBoneTest, ACapsulePushesOutWhatIsInsideItAndNothingElse)
{
    // From 0.2 below its node to 0.2 above, 0.1 thick.
    const Handle<SpringBoneCollider> capsule =
        Node("SpringCollider_Arm", {}, {0, 2, 0})->GetObject()->AddComponent<SpringBoneCollider>();
    capsule->shape = SpringBoneCollider::Shape::Capsule;
    capsule->radius = 0.1f;
    capsule->height = 0.4f;
    const struct {
        Vector3 point;
        bool isInside;
        Vector3 pushedTo;
    } cases[] = {
        {{0, 0.29f, 0}, true, {0, 0.3f, 0}},           {{0, -0.29f, 0}, true, {0, -0.3f, 0}},
        {{0, 0.31f, 0}, false, {0, 0.31f, 0}},         {{0.09f, 0.1f, 0}, true, {0.1f, 0.1f, 0}},
        {{0.11f, 0, 0}, false, {0.11f, 0, 0}},         {{0.06f, 0.27f, 0}, true, {0.06508f, 0.27593f, 0}},
        {{0.08f, 0.27f, 0}, false, {0.08f, 0.27f, 0}},
    };
    // Offsets are from the capsule's node at height 2. PushOut moves the point in place and
    // returns whether it was inside; for points outside, the expected place is the starting one,
    // so an unwanted push fails too. Near a round end the push is away from the axis's end: (0.06,
    // 0.27) is (0.06, 0.07) from (0, 0.2), a length of 0.0922, and is stretched to 0.1, which
    // gives (0.06508, 0.27593).
    for (const auto& [offset, isInside, pushedTo] : cases) {
        Vector3 point = offset + Vector3(0, 2, 0);
        EXPECT_EQ(capsule->PushOut(point, 0), isInside) << offset.x << ", " << offset.y;
        EXPECT_NEAR(Distance(point, pushedTo + Vector3(0, 2, 0)), 0, 1e-4) << offset.x << ", " << offset.y;
    }
    // The point is 0.15 above the axis's end at 2.2, outside the radius of 0.1, but within 0.1 +
    // 0.06 = 0.16 once its own radius counts.
    Vector3 grazing(0, 2.35f, 0);
    EXPECT_TRUE(capsule->PushOut(grazing, 0.06f)) << "the point's own radius reaches in";
}

/// Two chains side by side under a dancer that stands, then sways, and a bead that hangs below the first one's tip and
/// pushes the second, or hangs beside the first one's middle bone and pushes its own chain.
class SharedColliderTest : public EngineTest {
protected:
    /// Where the bead is while the dancer stands: hanging from the tip, far away (and then moved to the tip), not yet
    /// made, or hanging from the tip while objects elsewhere come and go at every frame.
    enum class Bead { Hanging, MovedLater, MadeLater, HangingAmidChanges };

    /// The bones of the chain that the bead is for after a few frames. Another chain that also stands by the bead may
    /// come first, far away.
    std::vector<Quaternion> PushedPoses(bool withEarlierChain, bool isPushed, Bead where = Bead::Hanging,
                                        bool isOwn = false)
    {
        // Holds the objects made as roots, for destroying at the end. What hangs below them needs
        // no entry, and a run must leave nothing behind that the next run in the same test could
        // meet.
        std::vector<Handle<EngineObject>> made;
        const auto chainFrom = [](Handle<Transform> parent, const char* name, Vector3 at) {
            const Handle<Transform> root = Node(name, parent, at);
            Node("Hair_3", Node("Hair_2", root, {0, -0.1f, 0}), {0, -0.1f, 0});
            return root->GetObject()->AddComponent<SpringBoneChain>();
        };
        Handle<SpringBoneChain> earlier;
        // Made before the dancer's chains so that it comes first. It stands five metres away and
        // is there for having the bead in its list, not for touching it.
        if (withEarlierChain) {
            const Handle<Transform> other = Node("Other", {}, {5, 0, 0});
            made.push_back(other->GetObject());
            earlier = chainFrom(other, "Hair_C_1", {0, 1, 0});
        }
        const Handle<Transform> dancer = Node("Dancer", {}, {0, 0, 0});
        made.push_back(dancer->GetObject());
        const Handle<SpringBoneChain> swinging = chainFrom(dancer, "Hair_A_1", {0, 1, 0});
        // The second chain hangs 0.06 beside the first. When the bead is for its own chain there
        // is no second one, and the first is both the swinging and the pushed chain.
        const Handle<SpringBoneChain> pushed = isOwn ? swinging : chainFrom(dancer, "Hair_B_1", {0.06f, 1, 0});
        const Handle<Transform> holder = isOwn ? swinging->Bones()[1] : swinging->Bones().back();
        // Local to the holding bone. From the first chain's tip at height 0.8 the bead hangs at
        // 0.65; from the middle bone at 0.9 it stands at (0.055, 0.85), beside the lower half of
        // its own chain.
        const Vector3 there = isOwn ? Vector3(0.055f, -0.05f, 0) : Vector3(0, -0.15f, 0);
        const auto makeBead = [&](Handle<Transform> parent, Vector3 at) {
            const Handle<Transform> node = Node("SpringCollider_Bead", parent, at);
            if (!parent)
                made.push_back(node->GetObject());
            const Handle<SpringBoneCollider> bead = node->GetObject()->AddComponent<SpringBoneCollider>();
            // Without the push the bead is still made and still hangs in the same place, but the
            // chain does not list it. Such a run shows what the poses are when the bead has no
            // effect.
            if (isPushed)
                pushed->colliders = {bead};
            if (earlier)
                earlier->colliders = {bead};
            return node;
        };
        Handle<Transform> bead;
        if (where == Bead::MovedLater)
            bead = makeBead({}, {-5, 0, 0});
        else if (where != Bead::MadeLater)
            bead = makeBead(holder, there);

        std::vector<Handle<EngineObject>> elsewhere;
        for (int frame = 1; frame <= 25; ++frame) {
            // The bead arrives in the same frame in which the dancer first moves, and before the
            // step, so it is in place for the whole sway. Its local position is set after the new
            // parent, as it is measured from that bone.
            if (frame == 6 && where == Bead::MovedLater) {
                bead->SetParent(holder);
                bead->SetLocalPosition(there);
            } else if (frame == 6 && where == Bead::MadeLater) {
                bead = makeBead(holder, there);
            }
            // From the third frame on, one spark is made and the one from two frames before is
            // destroyed, so the scene's objects change in each frame while the chains and the bead
            // stay as they are. With an earlier chain, the sparks hang under that chain's parent
            // and not under the dancer.
            if (where == Bead::HangingAmidChanges) {
                elsewhere.push_back(EngineObject::Create("Spark", made.front()->GetTransform()));
                if (elsewhere.size() > 2)
                    DestroyImmediate(elsewhere[elsewhere.size() - 3]);
            }
            // Still for five frames, then swaying by up to 0.05. Frame 6 gives sin(0.4) = 0.389,
            // so the dancer stands at about 0.019.
            const float sway = frame > 5 ? std::sin(0.4f * static_cast<float>(frame - 5)) : 0;
            dancer->SetLocalPosition({0.05f * sway, 0, 0});
            Step();
        }
        std::vector<Quaternion> poses;
        // Read before the objects are destroyed. Local rotations show how the bones are bent, and
        // the callers compare them exactly, so two runs must come to the very same numbers.
        for (const Handle<Transform>& bone : pushed->Bones())
            poses.push_back(bone->LocalRotation());
        for (const Handle<EngineObject>& object : made)
            DestroyImmediate(object);
        return poses;
    }
};

TEST_F(SharedColliderTest, AChainMeetsAColliderWhereAnotherHasJustSwungIt)
{
    const std::vector<Quaternion> pushed = PushedPoses(false, true);
    // Without this, a bead that reached nothing would let the comparison below pass for the wrong
    // reason.
    ASSERT_NE(pushed, PushedPoses(false, false)) << "the bead reaches the second chain";
    // The earlier chain lists the bead too, and comes before the first chain has swung it. The
    // pushed chain must still meet the bead where that swing has put it, not where the earlier
    // chain found it.
    EXPECT_EQ(PushedPoses(true, true), pushed) << "a chain that places the bead first, before it swings";
}

TEST_F(SharedColliderTest, AColliderThatComesBelowAChainLaterSwingsWithIt)
{
    for (const bool isOwn : {false, true}) {
        // The bead hangs in place from the start here, and the runs in which it comes later, or in
        // which other objects change, must end in the same poses.
        const std::vector<Quaternion> pushed = PushedPoses(true, true, Bead::Hanging, isOwn);
        ASSERT_NE(pushed, PushedPoses(true, false, Bead::Hanging, isOwn)) << "the bead reaches its chain " << isOwn;
        const std::pair<Bead, const char*> cases[] = {
            {Bead::MovedLater, "moved below the bone"},
            {Bead::MadeLater, "made below the bone"},
            {Bead::HangingAmidChanges, "while objects elsewhere come and go"},
        };
        for (const auto& [where, what] : cases)
            EXPECT_EQ(PushedPoses(true, true, where, isOwn), pushed) << what << " " << isOwn;
    }
}

/// A dancer whose head turns and whose body walks, at changing speeds, with a long chain of hair behind the head: a
/// tilted root, turned bones, a scaled body, gravity, curves along the chain, a collider on the chest, a capsule on the
/// arm and one that hangs from the hair itself. Its poses were recorded from the solver as first written, so any change
/// to how it works must leave what it shows where it was.
class SpringBonePoseTest : public EngineTest {
protected:
    SpringBonePoseTest()
    {
        dancer = Node("Dancer", {}, {0, 0, 0});
        dancer->SetLocalScale(Vector3(1.1f));
        head = Node("Head", dancer, {0, 1.5f, 0});
        Handle<Transform> bone = Node("Hair_Back_1", head, {0, 0.05f, -0.1f});
        bone->SetLocalRotation(Quaternion::AngleAxis(20, {1, 0, 0}));
        const Handle<Transform> root = bone;
        // Each bone is turned by six degrees times its number, from 12 to 36, so the rest pose is
        // curved and an error in a bone's own rotation would show in those after it.
        for (int index = 2; index <= 6; ++index) {
            bone = Node(fmt::format("Hair_Back_{}", index).c_str(), bone, {0, -0.08f, 0.01f});
            bone->SetLocalRotation(Quaternion::AngleAxis(6.0f * static_cast<float>(index), {0, 0, 1}));
            if (index == 3)
                animated = bone;
        }
        // Behind the next bone, which the chain follows as the first child.
        const Handle<SpringBoneCollider> bead =
            Node("SpringCollider_Bead", animated, {0.03f, 0, 0})->GetObject()->AddComponent<SpringBoneCollider>();
        bead->radius = 0.02f;
        chain = root->GetObject()->AddComponent<SpringBoneChain>();
        chain->damping = 0.2f;
        chain->elasticity = 0.08f;
        chain->inertia = 0.5f;
        chain->dampingDistrib = Curve::Parse("0: 1, 1: 0.5");
        chain->elasticityDistrib = Curve::Parse("0: 1, 1: 0.3");
        chain->radius = 0.015f;
        chain->gravity = {0, -4, 0};
        const Handle<SpringBoneCollider> chest =
            Node("SpringCollider_Chest", dancer, {0, 1.3f, -0.12f})->GetObject()->AddComponent<SpringBoneCollider>();
        chest->radius = 0.1f;
        const Handle<SpringBoneCollider> arm =
            Node("SpringCollider_Arm", dancer, {0.12f, 1.3f, -0.2f})->GetObject()->AddComponent<SpringBoneCollider>();
        arm->shape = SpringBoneCollider::Shape::Capsule;
        arm->radius = 0.05f;
        arm->height = 0.3f;
        arm->GetTransform()->SetLocalRotation(Quaternion::AngleAxis(70, {0, 0, 1}));
        chain->colliders = {chest, arm, bead};
        // Comes after the fields are set, because changed fields wait for this call.
        chain->UpdateParameters();
    }

    /// Walks, turns and nods the dancer for a frame, as its animation would, and steps.
    void Dance(int frame)
    {
        // The frame number runs on through all the stretches, so the dance moves by a sixtieth of
        // a second a frame whatever the time scale is. The scale changes how much time the chain
        // is given for the same movement.
        const float t = static_cast<float>(frame) / 60;
        dancer->SetLocalPosition({0.4f * std::sin(t * 3), 0, 0.3f * t});
        dancer->SetLocalRotation(Quaternion::AngleAxis(40 * std::sin(t * 2), {0, 1, 0}));
        head->SetLocalRotation(Quaternion::AngleAxis(25 * std::sin(t * 5), {1, 0, 0}));
        // The same 18 degrees that the third bone was built with, 6 × 3, written again before each
        // step as an animation would, since the chain turns this bone too.
        animated->SetLocalRotation(Quaternion::AngleAxis(18, {0, 0, 1}));
        Step();
    }

    Handle<Transform> dancer;
    Handle<Transform> head;
    Handle<Transform> animated;
    Handle<SpringBoneChain> chain;
};

TEST_F(SpringBonePoseTest, ShowsThePosesThatItAlwaysHas)
{
    struct Pose {
        Vector3 position;
        Quaternion local;
    };
    // Normal speed, then four times, where steps are cut to three a frame, then half, with frames of no step; each
    // with the chain's bones from the root as they stand at its end.
    const struct {
        float scale;
        int frames;
        std::array<Pose, 6> bones;
    } stretches[] = {
        {1,
         30,
         {{
             {{0.347968f, 1.731535f, 0.073364f}, {0.191673f, -0.001327f, 0.026414f, 0.981102f}},
             {{0.327367f, 1.654798f, 0.033968f}, {0.052178f, 0.002600f, 0.081540f, 0.995300f}},
             {{0.314954f, 1.584702f, -0.018924f}, {-0.000686f, 0.006274f, 0.206042f, 0.978524f}},
             {{0.335396f, 1.526197f, -0.082361f}, {0.057863f, -0.025229f, -0.088942f, 0.994038f}},
             {{0.336982f, 1.468060f, -0.149312f}, {-0.340142f, -0.184852f, -0.551749f, 0.738734f}},
             {{0.275685f, 1.412884f, -0.116698f}, {-0.067792f, 0.014163f, 0.250821f, 0.965587f}},
         }}},
        {4,
         30,
         {{
             {{-0.016410f, 1.655562f, 0.201077f}, {0.183795f, 0.000025f, -0.000492f, 0.982964f}},
             {{-0.007423f, 1.568202f, 0.213426f}, {-0.295948f, -0.011247f, 0.255594f, 0.920304f}},
             {{0.059529f, 1.515872f, 0.238802f}, {0.063969f, 0.002871f, 0.099188f, 0.993006f}},
             {{0.132593f, 1.465914f, 0.244361f}, {0.072144f, 0.002271f, 0.106288f, 0.991711f}},
             {{0.207662f, 1.421612f, 0.228022f}, {0.050932f, -0.037741f, -0.146594f, 0.987161f}},
             {{0.267211f, 1.356183f, 0.221859f}, {0.189647f, -0.122806f, -0.178321f, 0.957675f}},
         }}},
        {0.5f,
         20,
         {{
             {{-0.333979f, 1.722147f, 0.305434f}, {0.085033f, -0.003806f, 0.075780f, 0.993485f}},
             {{-0.326988f, 1.636376f, 0.283998f}, {-0.165716f, -0.012885f, 0.138870f, 0.976262f}},
             {{-0.290363f, 1.555629f, 0.285890f}, {-0.065790f, 0.002163f, 0.253523f, 0.965087f}},
             {{-0.218378f, 1.504224f, 0.292267f}, {-0.071635f, -0.005504f, 0.281188f, 0.956958f}},
             {{-0.130659f, 1.500902f, 0.304887f}, {0.162840f, 0.023862f, 0.104638f, 0.980794f}},
             {{-0.044693f, 1.512268f, 0.286295f}, {0.192723f, -0.085626f, 0.130712f, 0.968720f}},
         }}},
    };
    int frame = 0;
    for (const auto& [scale, frames, bones] : stretches) {
        // At four times, a frame brings 4/60 s to the chain; at half, 1/120 s. The chain is not
        // reset between the stretches, so an error in an early one carries into those that follow.
        Time::SetScale(scale);
        for (int count = 0; count < frames; ++count)
            Dance(++frame);
        // Stops here on a different count, since the loop below indexes the chain's bones by the
        // recorded ones.
        ASSERT_EQ(chain->Bones().size(), bones.size());
        for (size_t index = 0; index < bones.size(); ++index) {
            const Transform& bone = *chain->Bones()[index];
            EXPECT_NEAR(Distance(bone.Position(), bones[index].position), 0, 2e-5) << frame << " " << index;
            const Quaternion local = bone.LocalRotation();
            const Quaternion& recorded = bones[index].local;
            // Compared number by number, so a quaternion of the opposite sign fails although it is
            // the same rotation. The records have six decimals, and the tolerance of 2e-5 is well
            // above their rounding.
            EXPECT_NEAR(glm::length(Vector4(local.x - recorded.x, local.y - recorded.y, local.z - recorded.z,
                                            local.w - recorded.w)),
                        0, 2e-5)
                << frame << " " << index;
        }
    }
}

/// A model facing -Z with its head at 1.5 m.
class HeadLookTest : public EngineTest {
protected:
    HeadLookTest()
    {
        model = Node("Model", {}, {0, 0, 0});
        head = Node("Head", model, {0, 1.5f, 0});
        solver = model->GetObject()->AddComponent<HeadLookSolver>();
        solver->SetHead(head);
        solver->maxAngle = 60;
    }

    /// Degrees between the face's direction and straight ahead.
    float Turned() const
    {
        const Vector3 forward = head->Rotation() * Vector3(0, 0, -1);
        // The angle has no sign, so left and right read alike. The clamp matters because rounding
        // can take the dot product just past 1, where acos gives no number.
        return std::acos(std::clamp(glm::dot(forward, Vector3(0, 0, -1)), -1.0f, 1.0f)) * DegreesPerRadian;
    }

    Handle<Transform> model;
    Handle<Transform> head;
    Handle<HeadLookSolver> solver;
};

TEST_F(HeadLookTest, TurnsTheHeadTowardItsTargetWithinItsLimitAndByItsWeight)
{
    // From the head at (0, 1.5, 0) the first target is 45 degrees aside. The second is 90, which
    // the limit cuts to 60. The third is the first again at half weight, 22.5. All are level with
    // the head, so the turn is purely sideways.
    const std::tuple<Vector3, float, float> cases[] = {
        {{-1, 1.5f, -1}, 1, 45},
        {{-1, 1.5f, 0}, 1, 60},
        {{-1, 1.5f, -1}, 0.5f, 22.5f},
    };
    for (const auto& [target, weight, degrees] : cases) {
        solver->SetTarget(target);
        solver->SetWeight(weight);
        // A second is given because the head eases toward its target and is not there at once.
        Advance(1);
        EXPECT_NEAR(Turned(), degrees, 0.5) << target.x << " " << target.z << " " << weight;
    }

    solver->SetEnabled(false);
    Step();
    EXPECT_GT(Turned(), 1) << "it eases out";
    Advance(1);
    EXPECT_NEAR(Turned(), 0, 0.01);
}

TEST_F(HeadLookTest, OverridingTheAnimationStartsFromTheRestPose)
{
    const Handle<Animator> animator = model->GetObject()->AddComponent<Animator>();
    const Quaternion aside = Quaternion::AngleAxis(30, {0, 1, 0});
    auto clip = New<MotionClip>();
    clip->name = "aside";
    clip->channels.push_back(Channel("Head", MotionProperty::Rotation, {0}, {aside.x, aside.y, aside.z, aside.w}));
    animator->AddClip(clip);
    animator->Play("aside");

    // The target is straight ahead while the clip holds the head 30 degrees aside. The solver may
    // turn it 10 from the animated pose, so 20 remain. Starting from the rest pose, which already
    // faces the target, nothing remains to be turned.
    solver->maxAngle = 10;
    solver->SetTarget({0, 1.5f, -2});
    Advance(1);
    EXPECT_NEAR(Turned(), 20, 0.5) << "ten degrees back from the animated thirty";
    solver->SetOverrideAnimation(true);
    Step();
    EXPECT_NEAR(Turned(), 0, 0.5);
}

class TriggerVolumeTest : public EngineTest {
protected:
    Handle<TriggerVolume> Volume(const char* name, Vector3 position, float radius = 0.1f)
    {
        // The volume's three events are subscribed through pointers to the members that give them,
        // so one handler writes them all as "name kind other". The handler keeps the name as a
        // bare pointer, so it must outlive the volume, as the literals passed here do.
        const Handle<TriggerVolume> volume = Node(name, {}, position)->GetObject()->AddComponent<TriggerVolume>();
        volume->radius = radius;
        for (const auto& [event, kind] :
             {std::pair{&TriggerVolume::OnTriggerEnter, "enter"}, std::pair{&TriggerVolume::OnTriggerStay, "stay"},
              std::pair{&TriggerVolume::OnTriggerExit, "exit"}}) {
            ((*volume).*event)().Subscribe(this, [this, name, kind](const Handle<TriggerVolume>& other) {
                heard.push_back(fmt::format("{} {} {}", name, kind, other->ObjectName()));
            });
        }
        return volume;
    }

    // Hands over what was heard and leaves the list empty, so each check sees just what came since
    // the last one.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

TEST_F(TriggerVolumeTest, TellsBothSidesOfEnterStayAndExit)
{
    // Both have a radius of 0.1, so they touch below 0.2 apart: not at 1, but at 0.15. Each
    // meeting is heard from both sides, and the checks leave the order of the two open.
    const Handle<TriggerVolume> hand = Volume("Hand_L", {0, 0, 0});
    const Handle<TriggerVolume> area = Volume("IkArea_L", {1, 0, 0});
    Step();
    EXPECT_THAT(Heard(), testing::IsEmpty());

    area->GetTransform()->SetPosition({0.15f, 0, 0});
    Step();
    EXPECT_THAT(Heard(), testing::UnorderedElementsAre("Hand_L enter IkArea_L", "IkArea_L enter Hand_L"));
    Step();
    EXPECT_THAT(Heard(), testing::UnorderedElementsAre("Hand_L stay IkArea_L", "IkArea_L stay Hand_L"));
    area->GetTransform()->SetPosition({1, 0, 0});
    Step();
    EXPECT_THAT(Heard(), testing::UnorderedElementsAre("Hand_L exit IkArea_L", "IkArea_L exit Hand_L"));

    area->GetTransform()->SetPosition({0.15f, 0, 0});
    Step();
    // Drops the two enter messages, so that the next check holds nothing but what disabling
    // causes.
    Heard();
    hand->SetEnabled(false);
    // No step lies between, so the exit is told by the disabling itself; the step after it must
    // not tell it a second time.
    EXPECT_THAT(Heard(), testing::UnorderedElementsAre("Hand_L exit IkArea_L", "IkArea_L exit Hand_L"));
    Step();
    EXPECT_THAT(Heard(), testing::IsEmpty());
}

TEST_F(TriggerVolumeTest, BoxesMeetByTheirTurnedSides)
{
    const Handle<TriggerVolume> ball = Volume("Ball", {0, 0, 0});
    // The box's sides are 0.2 long, so its near face is at 0.24 - 0.1 = 0.14, beyond the ball's
    // 0.1. Turned by 45 degrees, its corner reaches 0.24 - 0.1414 = 0.0986, just inside.
    const Handle<TriggerVolume> box = Volume("Box", {0.24f, 0, 0});
    box->shape = TriggerVolume::Shape::Box;
    box->size = Vector3(0.2f);
    EXPECT_FALSE(ball->Touches(*box));
    box->GetTransform()->SetLocalRotation(Quaternion::AngleAxis(45, {0, 0, 1}));
    EXPECT_TRUE(ball->Touches(*box)) << "its corner reaches the ball";

    // Its top corner stands 0.1414 above its centre.
    const Handle<TriggerVolume> other = Volume("Other", {0.24f, 0.23f, 0});
    other->shape = TriggerVolume::Shape::Box;
    other->size = Vector3(0.2f);
    EXPECT_TRUE(box->Touches(*other));
    other->GetTransform()->SetPosition({0.24f, 0.26f, 0});
    EXPECT_FALSE(box->Touches(*other));
}

} // namespace
} // namespace Orvel::MotionTests
