/*
 * Checks how a costume's head and hand answer the scene: the head aims at the live camera shot,
 * and the hand is pulled to an IK goal while two trigger volumes touch. The fixture builds
 * costume, rig and shot and runs one frame before each test. The head is driven by direct calls
 * and the hand by broker messages; the tests then let frames or time pass and read back target,
 * enabled state and weight.
 */
#include "engine/animation/animator.h"
#include "engine/animation/head_look.h"
#include "engine/animation/trigger_volume.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "stage/camera/camera_rig.h"
#include "stage/units/body/ik_collider.h"
#include "stage/units/body/look_at_target.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::FloatNear;

/// A costume with a head aim, filmed by a rig whose one shot stands before her.
class LookAtTest : public EngineTest {
public:
    LookAtTest()
    {
        EngineObject::Create("Camera")->AddComponent<Camera>()->AddComponent<CameraRigBrain>();
        shot->GetTransform()->SetPosition({0, 1.5f, -3});
        headAim->SetHead(EngineObject::Create("Head", costume->GetTransform())->GetTransform());
        lookAt->SetHeadAim(headAim);
        Step();
    }

    // Members are built in the order declared, before the constructor's body runs, so the costume
    // must stay above the components added to it.
    Handle<EngineObject> costume = EngineObject::Create("Costume");
    Handle<HeadLookSolver> headAim = costume->AddComponent<HeadLookSolver>();
    Handle<LookAtTarget> lookAt = costume->AddComponent<LookAtTarget>();
    Handle<CameraRigVirtualCamera> shot = EngineObject::Create("Shot")->AddComponent<CameraRigVirtualCamera>();
};

TEST_F(LookAtTest, TheHeadFollowsTheLiveShotUnlessPausedOrDisabled)
{
    lookAt->OnLookAtTarget(LookAtTargetMessage(LookAtTargetType::VirtualCamera, 0, -2, 1, 0.5f));
    EXPECT_TRUE(headAim->IsEnabled());
    EXPECT_TRUE(headAim->overrideAnimation);
    EXPECT_EQ(headAim->weight, 0);
    Step();
    EXPECT_EQ(headAim->target, shot->GetTransform()->Position());

    // A paused game leaves the head where it was.
    Time::SetScale(0);
    Step();
    shot->GetTransform()->SetPosition({1, 1, -3});
    Step();
    EXPECT_NE(headAim->target, shot->GetTransform()->Position());
    // The scale is static and would stay zero for the steps below. A failed EXPECT_NE does not
    // leave the test, so this line is still reached.
    Time::SetScale(1);

    lookAt->DisableLookAtTarget(true);
    EXPECT_FALSE(headAim->IsEnabled());
    lookAt->OnLookAtTarget(LookAtTargetMessage(LookAtTargetType::VirtualCamera, 0, 1, 1, 0.5f));
    EXPECT_FALSE(headAim->IsEnabled());

    lookAt->DisableLookAtTarget(false);
    // Must exist before the call that raises the error. The check after that call covers two
    // steps: neither lifting the block nor a message of unknown type switches the aim back on.
    const ExpectedErrors unknown("LookAtTargetType 9 is not implemented.");
    lookAt->OnLookAtTarget(LookAtTargetMessage(static_cast<LookAtTargetType>(9), 0, 1, 1, 0.5f));
    EXPECT_FALSE(headAim->IsEnabled());
}

TEST_F(LookAtTest, AHandEasesOffItsGoalOnceItsTriggerLeavesTheListedVolume)
{
    const auto animator = costume->AddComponent<Animator>();
    const auto hand = EngineObject::Create("Hand_L", costume->GetTransform())->GetTransform();
    const auto area = EngineObject::Create("IkArea_L", costume->GetTransform())->AddComponent<TriggerVolume>();
    const auto goal = EngineObject::Create("IkGoal_L", costume->GetTransform())->GetTransform();
    goal->SetPosition({0.2f, 1, 0});
    const auto collider = hand->AddComponent<IkCollider>();
    collider->Setup(hand->AddComponent<TriggerVolume>(), {area});
    const auto ik = hand->AddComponent<IkColliderAnimation>();
    ik->Setup(hand, collider, AvatarIkGoal::LeftHand, goal, animator);

    Broker::Publish(EnableIkColliderAnimationMessage{});
    Step(2);
    EXPECT_TRUE(collider->IsHit);
    EXPECT_TRUE(animator->IsIkPassEnabled());
    EXPECT_THAT(ik->CurrentWeight(), FloatNear(1, 0.01f));

    area->GetTransform()->SetPosition({5, 0, 0});
    Step(2);
    EXPECT_FALSE(collider->IsHit);
    // Contact brought the weight to about 1 within two frames, but its loss works over time: the
    // weight is between 0.1 and 0.9 after half a second and about 0 after three more.
    Advance(0.5);
    EXPECT_GT(ik->CurrentWeight(), 0.1f);
    EXPECT_LT(ik->CurrentWeight(), 0.9f);
    Advance(3);
    EXPECT_THAT(ik->CurrentWeight(), FloatNear(0, 0.01f));

    // No frame runs before the check, so the pass has to be off by the time Publish returns.
    Broker::Publish(DisableIkColliderAnimationMessage{});
    EXPECT_FALSE(animator->IsIkPassEnabled());
}

} // namespace
} // namespace Orvel
