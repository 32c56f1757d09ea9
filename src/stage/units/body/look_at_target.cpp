/*
 * Steers the head aim of a costume toward the live camera while a look-at clip sends its messages.
 * An accepted message turns the solver on and finds the target; the late update then feeds the
 * solver the target's position, until a pause, a disable or a missing target switches it off.
 */
#include "stage/units/body/look_at_target.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/animation/head_look.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "stage/camera/camera_rig.h"

namespace Orvel {

REGISTER_COMPONENT(LookAtTarget);

Handle<Transform> LookAtTargetProvider::GetTarget(LookAtTargetType targetType)
{
    if (targetType != LookAtTargetType::VirtualCamera) {
        LogError("LookAtTargetType {0} is not implemented.", ToString(targetType));
        return nullptr;
    }
    // Kept once found; while there is none, each call searches again.
    if (!brain)
        brain = ComponentLocator::GetOrNull<CameraRigBrain>();
    if (!brain)
        return nullptr;
    const auto camera = brain->ActiveVirtualCamera();
    return camera ? camera->GetTransform() : nullptr;
}

void LookAtTarget::OnLookAtTarget(const LookAtTargetMessage& message)
{
    if (isDisableLookAtTarget)
        return;
    if (headAim) {
        headAim->SetEnabled(true);
        headAim->SetOverrideAnimation(true);
        headAim->SetWeight(message.HeadAimEffect);
    }
    target = lookAtTargetProvider.GetTarget(message.TargetType);
    if (!target)
        ResetHeadAim();
}

void LookAtTarget::OnLookAtTargetPause(int32_t /*position*/)
{
    target = nullptr;
    ResetHeadAim();
}

void LookAtTarget::ResetHeadAim()
{
    if (!headAim)
        return;
    headAim->SetEnabled(false);
    headAim->SetOverrideAnimation(false);
}

void LookAtTarget::DisableLookAtTarget(bool isDisable)
{
    // The target is kept, but the solver stays off until a message arrives after the block is
    // lifted.
    isDisableLookAtTarget = isDisable;
    if (isDisable)
        ResetHeadAim();
}

void LookAtTarget::OnEnable()
{
    // A fresh provider drops the kept rig, so that the next message looks it up again.
    lookAtTargetProvider = {};
}

void LookAtTarget::OnDisable()
{
    ResetHeadAim();
}

void LookAtTarget::OnLateUpdate()
{
    // A paused game leaves the head where it was.
    if (target && headAim && Time::Delta() != 0 && !isDisableLookAtTarget)
        headAim->SetTarget(target->Position());
}

} // namespace Orvel
