/*
 * Eases the IK weight of a costume's hand in while a listed trigger volume is touched, and out
 * again once it is left. The collider component turns trigger events into its `IsHit` flag, and
 * the animation component reads that flag in the animator's IK pass, where it also places the
 * hand. The enable and disable messages switch that pass on and off. `Setup` can hand over the
 * parts at run time and then subscribes to them.
 */
#include "stage/units/body/ik_collider.h"

#include "base/numbers/numeric.h"
#include "engine/animation/animator.h"
#include "engine/animation/trigger_volume.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "stage/units/body/look_at_messages.h"

#include <algorithm>

namespace Orvel {
namespace {

/// Critically damped: eases toward the target in about `smoothTime` seconds, keeping its velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The floor keeps the division below finite for a smoothing time of 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x). With current 1, target 0, velocity 0, smoothTime 1 and deltaTime 0.1,
    // omega is 2, x is 0.2, decay is about 0.819 and the result about 0.983.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // It must not overshoot.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

} // namespace

REGISTER_COMPONENT(IkCollider);
REGISTER_COMPONENT(IkColliderAnimation);

void IkCollider::OnWake()
{
    if (!trigger)
        trigger = GetComponent<TriggerVolume>();
    Listen();
}

void IkCollider::Setup(Handle<TriggerVolume> ownTrigger, std::vector<Handle<TriggerVolume>> collisions)
{
    // Subscribes only for a changed trigger, so that repeating the call does not double the
    // handlers. They read the list at each event, so new collisions count without subscribing
    // again.
    const bool isNew = trigger != ownTrigger;
    trigger = ownTrigger;
    collisionList = std::move(collisions);
    if (isNew)
        Listen();
}

void IkCollider::Listen()
{
    if (!trigger)
        return;
    const auto touch = [this](Handle<TriggerVolume> other) {
        if (Counts(other))
            IsHit = true;
    };
    trigger->OnTriggerEnter().Subscribe(this, touch);
    trigger->OnTriggerStay().Subscribe(this, touch);
    // Leaving one listed volume clears the flag even if another is still touched; a stay event of
    // that other one sets it again.
    trigger->OnTriggerExit().Subscribe(this, [this](Handle<TriggerVolume> other) {
        if (Counts(other))
            IsHit = false;
    });
}

bool IkCollider::Counts(const Handle<TriggerVolume>& other) const
{
    return std::find(collisionList.begin(), collisionList.end(), other) != collisionList.end();
}

void IkColliderAnimation::Setup(Handle<Transform> hand, Handle<IkCollider> collider, AvatarIkGoal ikGoal,
                                Handle<Transform> goalNode, Handle<Animator> animator)
{
    myTransform = hand;
    ikCollider = collider;
    goal = static_cast<int32_t>(ikGoal);
    goalTransform = goalNode;
    costumeAnimator = animator;
    ListenToAnimator();
}

void IkColliderAnimation::ListenToAnimator()
{
    // Dropping the old subscription first keeps a single handler when both `OnWake` and `Setup`
    // come here.
    ikPass.Dispose();
    if (costumeAnimator)
        ikPass = costumeAnimator->OnIkPass().Subscribe(this, [this] { OnIkPass(); });
}

void IkColliderAnimation::OnWake()
{
    // A component that is inactive in the hierarchy ignores the messages and keeps its state.
    Broker::Receive<EnableIkColliderAnimationMessage>()
        .Where([this] { return IsActiveInHierarchy(); })
        .Subscribe(this, [this] { ActiveIk(true); });
    Broker::Receive<DisableIkColliderAnimationMessage>()
        .Where([this] { return IsActiveInHierarchy(); })
        .Subscribe(this, [this] { ActiveIk(false); });
    ListenToAnimator();
}

void IkColliderAnimation::ActiveIk(bool isActive)
{
    enableIk = isActive;
    // Starts at full weight, so without a hit the hand eases away from the goal over the next
    // passes.
    if (isActive)
        currentWeight = weight;
    if (costumeAnimator)
        costumeAnimator->SetIkPassEnabled(isActive);
}

void IkColliderAnimation::OnIkPass()
{
    if (!enableIk)
        return;
    const bool isHit = ikCollider && ikCollider->IsHit;
    currentWeight = SmoothDamp(currentWeight, isHit ? weight : 0.0f, progress, AnimationSpeed, Time::Delta());
    currentWeight = std::min(currentWeight, weight);
    UpdateIk();
}

void IkColliderAnimation::UpdateIk()
{
    if (!costumeAnimator || !myTransform || !goalTransform)
        return;
    const auto ikGoal = static_cast<AvatarIkGoal>(goal);
    const Vector3 from = myTransform->Position();
    const Vector3 to = goalTransform->Position();
    // An offset of 1 aims the hand at the goal, 0 leaves it where it is, and 0.5 aims halfway
    // between.
    costumeAnimator->SetIkPosition(ikGoal, from + goalTransformOffset * (to - from));
    costumeAnimator->SetIkPositionWeight(ikGoal, currentWeight);
    // The hand takes the goal's turn as well as its place.
    costumeAnimator->SetIkRotation(ikGoal, goalTransform->Rotation());
    costumeAnimator->SetIkRotationWeight(ikGoal, currentWeight);
}

} // namespace Orvel
