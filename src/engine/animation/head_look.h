#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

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

    /// Also takes the head's pose now as its rest pose, which `overrideAnimation` starts from. Setting the field
    /// instead takes the pose of the first frame that it is solved in.
    void SetHead(Handle<Transform> bone);
    void SetTarget(Vector3 position) { target = position; }
    void SetWeight(float value);
    void SetOverrideAnimation(bool value) { overrideAnimation = value; }
    /// How much it turns the head now, with the easing.
    float CurrentWeight() const { return shownWeight; }

    void OnWake() override;
    void OnDestroy() override;

    /// Every solver turns its head; once a frame, after the animation and before the springs.
    static void SolveAll(float deltaSeconds);

private:
    void Calibrate();
    void Solve(float deltaSeconds);

    /// The head that the rest pose below was taken from.
    Handle<Transform> calibrated;
    /// The head's forward, in its own space, at rest.
    Vector3 headForward{0, 0, -1};
    Quaternion restLocalRotation;
    /// What the animation last gave the head, and what this gave it after.
    Quaternion animatedLocal;
    Quaternion lastWritten;
    bool hasWritten = false;
    float shownWeight = 0;
};

} // namespace Orvel
