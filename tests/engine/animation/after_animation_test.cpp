#include "engine/animation/animator.h"
#include "engine/animation/head_look.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/scene/transform.h"
#include "tests/engine/animation/motion_test_support.h"
#include "tests/support/engine_test.h"

#include <glm/geometric.hpp>

namespace Orvel::MotionTests {
namespace {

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
    SpringBoneTest()
    {
        body = Node("Body", {}, {0, 1, 0});
        const Handle<Transform> first = Node("Hair_Side_1", body, {0, 0, 0});
        tip = Node("Hair_Side_3", Node("Hair_Side_2", first, {0, -0.1f, 0}), {0, -0.1f, 0});
        chain = first->GetObject()->AddComponent<SpringBoneChain>();
    }

    /// Where the tip hangs when nothing swings.
    Vector3 RestTip() const { return body->Position() + Vector3(0, -0.2f, 0); }

    void MakeRigid() { chain->damping = chain->elasticity = chain->inertia = 1; }

    Handle<Transform> body;
    Handle<Transform> tip;
    Handle<SpringBoneChain> chain;
};

TEST_F(SpringBoneTest, SwingsBehindItsRootAndSettlesBack)
{
    Step();
    for (int frame = 1; frame <= 10; ++frame) {
        body->SetLocalPosition({0.02f * static_cast<float>(frame), 1, 0});
        Step();
    }
    EXPECT_LT(tip->Position().x, body->Position().x - 0.02f) << "the tip lags behind";
    EXPECT_LE(Distance(tip->Position(), body->Position()), 0.2 + 1e-4) << "bones keep their lengths";
    Advance(6);
    EXPECT_NEAR(Distance(tip->Position(), RestTip()), 0, 0.01);
}

TEST_F(SpringBoneTest, AllAtOneIsRigidOnceTheParametersAreRead)
{
    MakeRigid();
    Step();
    body->SetLocalPosition({0.3f, 1, 0});
    Step();
    EXPECT_GT(Distance(tip->Position(), RestTip()), 0.01) << "changed fields wait for UpdateParameters";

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
    const Handle<Animator> animator = body->GetObject()->AddComponent<Animator>();
    auto tilt = New<MotionClip>();
    tilt->name = "tilt";
    const Quaternion q = Quaternion::AngleAxis(90, {0, 0, 1});
    tilt->channels.push_back(Channel("Hair_Side_1", MotionProperty::Rotation, {0}, {q.x, q.y, q.z, q.w}));
    animator->AddClip(tilt);
    animator->Play("tilt");
    Step(3);
    EXPECT_NEAR(Distance(tip->Position(), body->Position() + q * Vector3(0, -0.2f, 0)), 0, 1e-4);
}

TEST_F(SpringBoneTest, StaysOutOfItsColliders)
{
    const Handle<SpringBoneCollider> collider =
        Node("SpringCollider_Chest", {}, {0.02f, 0.8f, 0})->GetObject()->AddComponent<SpringBoneCollider>();
    collider->radius = 0.06f;
    chain->colliders.push_back(collider);
    Advance(1);
    EXPECT_GE(Distance(tip->Position(), collider->GetTransform()->Position()), 0.06 + chain->radius - 1e-3);

    collider->shape = SpringBoneCollider::Shape::Capsule;
    collider->height = 0.4f;
    Vector3 inside(0.03f, 0.95f, 0);
    EXPECT_TRUE(collider->PushOut(inside, 0));
    EXPECT_NEAR(inside.x, 0.08, 1e-4) << "pushed sideways from the capsule's axis";
}

TEST_F(SpringBoneTest, HearsCollidersThatComeAndGo)
{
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

    Destroy(collider->GetObject());
    Advance(6);
    EXPECT_NEAR(Distance(tip->Position(), RestTip()), 0, 0.01) << "a destroyed one is passed over";
}

TEST_F(SpringBoneTest, ABoneThatGoesLeavesTheRestSwinging)
{
    const Handle<Transform> middle = tip->Parent();
    const auto move = [&](float x) {
        body->SetLocalPosition({x, 1, 0});
        Step();
    };
    Step();
    move(0.1f);
    DestroyImmediate(tip->GetObject());
    for (int frame = 1; frame <= 5; ++frame)
        move(0.1f + 0.02f * static_cast<float>(frame));
    EXPECT_LT(middle->Position().x, body->Position().x - 0.01f) << "the bone that is left still lags";
    Advance(6);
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
    for (const auto& [offset, isInside, pushedTo] : cases) {
        Vector3 point = offset + Vector3(0, 2, 0);
        EXPECT_EQ(capsule->PushOut(point, 0), isInside) << offset.x << ", " << offset.y;
        EXPECT_NEAR(Distance(point, pushedTo + Vector3(0, 2, 0)), 0, 1e-4) << offset.x << ", " << offset.y;
    }
    Vector3 grazing(0, 2.35f, 0);
    EXPECT_TRUE(capsule->PushOut(grazing, 0.06f)) << "the point's own radius reaches in";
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
        return std::acos(std::clamp(glm::dot(forward, Vector3(0, 0, -1)), -1.0f, 1.0f)) * DegreesPerRadian;
    }

    Handle<Transform> model;
    Handle<Transform> head;
    Handle<HeadLookSolver> solver;
};

TEST_F(HeadLookTest, TurnsTheHeadTowardItsTargetWithinItsLimitAndByItsWeight)
{
    const std::tuple<Vector3, float, float> cases[] = {
        {{-1, 1.5f, -1}, 1, 45},
        {{-1, 1.5f, 0}, 1, 60},
        {{-1, 1.5f, -1}, 0.5f, 22.5f},
    };
    for (const auto& [target, weight, degrees] : cases) {
        solver->SetTarget(target);
        solver->SetWeight(weight);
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

    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

TEST_F(TriggerVolumeTest, TellsBothSidesOfEnterStayAndExit)
{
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
    Heard();
    hand->SetEnabled(false);
    EXPECT_THAT(Heard(), testing::UnorderedElementsAre("Hand_L exit IkArea_L", "IkArea_L exit Hand_L"));
    Step();
    EXPECT_THAT(Heard(), testing::IsEmpty());
}

TEST_F(TriggerVolumeTest, BoxesMeetByTheirTurnedSides)
{
    const Handle<TriggerVolume> ball = Volume("Ball", {0, 0, 0});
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
