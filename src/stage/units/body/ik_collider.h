#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Orvel {

class Animator;
class TriggerVolume;
enum class AvatarIkGoal;

/// Tells whether the costume's trigger touches one of the listed volumes, which lets a hand reach for its goal.
class IkCollider final : public Component {
public:
    bool IsHit = false;

    /// For a costume that came without its IK set up.
    void Setup(Handle<TriggerVolume> ownTrigger, std::vector<Handle<TriggerVolume>> collisions);

    void OnWake() override;

private:
    bool Counts(const Handle<TriggerVolume>& other) const;
    void Listen();

    OptionalHandle<TriggerVolume> trigger;
    std::vector<Handle<TriggerVolume>> collisionList;
    FIELDS(trigger, collisionList)
};

/// Moves one hand of the costume toward a goal while its trigger is hit, easing the IK weight in and out. It is on
/// while idle motions play.
class IkColliderAnimation final : public Component {
public:
    /// Seconds of the weight's smoothing.
    static constexpr float AnimationSpeed = 1.0f;

    void ActiveIk(bool isActive);
    void UpdateIk();

    bool IsIkEnabled() const { return enableIk; }
    float CurrentWeight() const { return currentWeight; }

    void OnWake() override;

private:
    void OnIkPass();
    void ListenToAnimator();

    OptionalHandle<Transform> myTransform;
    OptionalHandle<IkCollider> ikCollider;
    int32_t goal = 0;
    OptionalHandle<Transform> goalTransform;
    OptionalHandle<Animator> costumeAnimator;
    float goalTransformOffset = 1;
    float weight = 1;
    FIELDS(myTransform, ikCollider, goal, goalTransform, costumeAnimator, goalTransformOffset, weight)

    float currentWeight = 0;
    bool enableIk = false;
    /// The velocity of the weight's smoothing.
    float progress = 0;
    Subscription ikPass;

public:
    /// For a costume that came without its IK set up.
    void Setup(Handle<Transform> hand, Handle<IkCollider> collider, AvatarIkGoal ikGoal, Handle<Transform> goalNode,
               Handle<Animator> animator);
};

} // namespace Orvel
