#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Transform;

/// Turns a head toward a point after the animation, as far as `maxAngle` allows and by `weight`. Put it on the model's
/// root, whose -Z is where the model faces, and give it the head bone.
///
/// Without `overrideAnimation` the turn is added to the animated head; with it, the turn starts from the head's rest
/// pose and the animation's own turn of the head is set aside. Switching it off or on eases in and out over
/// `blendSeconds`.
class HeadLookSolver : public Component {
public:
    Handle<Transform> head;
    /// World space.
    Vector3 target{0};
    /// 0..1.
    float weight = 1;
    bool overrideAnimation = false;
    /// Degrees from the head's forward.
    float maxAngle = 60;
    float blendSeconds = 0.25f;
    FIELDS(head, target, weight, overrideAnimation, maxAngle, blendSeconds)

    void SetTarget(Vector3 position) { target = position; }
    void SetWeight(float value);
    void SetOverrideAnimation(bool value) { overrideAnimation = value; }
    /// How much it turns the head now, with the easing.
    float CurrentWeight() const { return shownWeight; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Every solver turns its head; once a frame, after the animation and before the springs.
    static void SolveAll(float deltaSeconds);

private:
    void Solve(float deltaSeconds);

    /// The head's forward, in its own space, at rest.
    Vector3 headForward{0, 0, -1};
    Quaternion restLocalRotation;
    Quaternion lastWritten;
    bool hasWritten = false;
    float shownWeight = 0;
    bool easingOut = false;
};

} // namespace Orvel
