#pragma once

#include "engine/scene/component.h"
#include "stage/units/body/look_at_messages.h"

namespace Orvel {

class CameraRigBrain;
class HeadLookSolver;

/// Finds what a look-at names: the object of the camera that the rig shows now.
class LookAtTargetProvider {
public:
    /// None when there is no rig, no live camera or no object.
    Handle<Transform> GetTarget(LookAtTargetType targetType);

private:
    Handle<CameraRigBrain> brain;
};

/// Turns the costume's head toward the target of the look-at clip of its position.
class LookAtTarget final : public Component {
public:
    void OnLookAtTarget(const LookAtTargetMessage& message);
    void OnLookAtTargetPause(int32_t position);
    void DisableLookAtTarget(bool isDisable);
    void ResetHeadAim();
    void SetHeadAim(Handle<HeadLookSolver> solver) { headAim = solver; }

    Handle<HeadLookSolver> HeadAim() const { return headAim; }
    Handle<Transform> Target() const { return target; }
    bool IsDisableLookAtTarget() const { return isDisableLookAtTarget; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    OptionalHandle<HeadLookSolver> headAim;
    FIELDS(headAim)

    Handle<Transform> target;
    LookAtTargetProvider lookAtTargetProvider;
    bool isDisableLookAtTarget = false;
};

} // namespace Orvel
