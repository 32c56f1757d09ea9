/*
 * Moves a camera round a model and makes the model look at a target. Broker messages drive both:
 * ModelsViewer turns gestures into bounded changes of the dolly and the look point, while
 * FollowEye and FollowIk listen to the same message, so pupils and head start and stop together.
 * Pupils move in the late update through a texture offset, the body and head in the animator's
 * pass. Apart from these, AnimationPartsNames answers whether a list holds the animations that a
 * set of parts needs.
 */
#include "devtools/test_views/model_viewer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/reactive/broker.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "stage/camera/camera_rig.h"
#include "stage/units/avatar/avatar.h"

namespace Orvel::Test {

void ModelsViewer::OnWake()
{
    Broker::Receive<DoubleDragMessage>().Subscribe(this, [this](const auto& message) { MoveLookPostion(message); });
    Broker::Receive<PinchZoomMessage>().Subscribe(this, [this](const auto& message) { PinchZoom(message); });
    Broker::Receive<ModelViewerMessage>().Subscribe(this, [this](const auto& message) { MovePostion(message); });
}

// The found component is kept for later calls, and a lookup that found nothing is tried again on
// the next one. Callers must test the result, since it is empty without a virtual camera.
Handle<CameraRigTrackedDolly> ModelsViewer::Dolly()
{
    if (!virtualCamera)
        return {};
    if (!dolly)
        dolly = virtualCamera->GetComponent<CameraRigTrackedDolly>();
    return dolly;
}

void ModelsViewer::SetDollyOffset(float x, float y, float z)
{
    if (const auto body = Dolly())
        body->pathOffset = {x, y, z};
}

void ModelsViewer::SetDollyPosition(float position)
{
    if (const auto body = Dolly())
        body->pathPosition = position;
}

void ModelsViewer::MovePostion(const ModelViewerMessage& message)
{
    switch (message.MoveType) {
    case MoveType::Left:
    case MoveType::Right: MoveHorizontal(message.MoveType); break;
    case MoveType::Top:
    case MoveType::Bottom: MoveVertical(message.MoveType); break;
    default: break;
    }
}

void ModelsViewer::MoveHorizontal(MoveType type)
{
    const auto body = Dolly();
    if (!body)
        return;
    const float position = body->pathPosition + (type == MoveType::Left ? -MoveUnit : MoveUnit);
    // Past either end the camera comes in at the other, and so it circles without end.
    if (position > CameraRigTrackedDolly::MaxPosition)
        body->pathPosition = CameraRigTrackedDolly::MinPosition;
    else if (position < CameraRigTrackedDolly::MinPosition)
        body->pathPosition = CameraRigTrackedDolly::MaxPosition;
    else
        body->pathPosition = position;
}

void ModelsViewer::MoveVertical(MoveType type)
{
    if (const auto body = Dolly()) {
        const float y = body->pathOffset.y + (type == MoveType::Top ? MoveUnit : -MoveUnit);
        // A step that would cross the limit stops on it: from 2.45, a step up gives 2.55, which
        // becomes 2.5.
        body->pathOffset.y = std::clamp(y, MinMovePosition, MaxMovePosition);
    }
}

void ModelsViewer::PinchZoom(const PinchZoomMessage& message)
{
    if (const auto body = Dolly())
        body->pathOffset.x =
            std::clamp(body->pathOffset.x + message.DeltaMagnitudeDiff * ZoomSpeed, MinZoomPoint, MaxZoomPoint);
}

void ModelsViewer::MoveLookPostion(const DoubleDragMessage& message)
{
    Vector3 local = modelLookPoint->LocalPosition();
    // Every type other than Top lowers the point; at 0 it stays there.
    local.y += message.MoveType == MoveType::Top ? LookPositionMoveUnit : -LookPositionMoveUnit;
    local.y = std::clamp(local.y, MinLookPosition, MaxLookPosition);
    modelLookPoint->SetLocalPosition(local);
}

REGISTER_COMPONENT(ModelsViewer);
REGISTER_COMPONENT(ModelsContainer);

void FollowEye::OnWake()
{
    Broker::Receive<LookAtTargetMessage>().Subscribe(
        this, [this](const LookAtTargetMessage& message) { canLookAt = message.CanLookAt; });
}

void FollowEye::OnLateUpdate()
{
    if (!canLookAt || !lookAtTarget)
        return;
    // The limits are mirrored between the eyes. With the default offsets the left pupil ranges
    // from -0.02 to 0.1 and the right one from -0.1 to 0.02.
    if (eyeL)
        Follow(*eyeL, -leftEyeOffset, rightEyeOffset);
    if (eyeR)
        Follow(*eyeR, -rightEyeOffset, leftEyeOffset);
}

void FollowEye::Follow(MeshRenderer& eye, float left, float right) const
{
    const Ref<Material> material = eye.GetMaterial();
    // An eye that lacks the pupil texture is left alone, and the error is logged again on each
    // frame that tries it.
    if (!material || !material->HasProperty(EyePropertyName)) {
        LogError("The material property ID that {} works is not valid", eye.ObjectName());
        return;
    }
    const Transform& eyeTransform = *eye.GetTransform();
    const Vector3 fromTarget = eyeTransform.Position() - lookAtTarget->Position();
    // The angle is taken in world axes, from the target to the eye. An eye 1 along x and 1 along z
    // from the target gives 0.785 radians, so -0.0785 is wanted by default: the left eye stops at
    // -0.02, the right one takes it whole.
    const float across = std::atan2(fromTarget.x, fromTarget.z);
    const float wantedX = std::clamp(-across * eyeOffsetCorrection, left, right);
    const Vector2 current = material->GetTextureOffset(EyePropertyName);
    // Within one step of the goal the pupil lands on it; a full step there would overshoot and
    // make it tremble. The step counts per frame, not per second.
    const float x = std::abs(wantedX - current.x) <= eyeMoveSpeed
                        ? wantedX
                        : current.x + std::copysign(eyeMoveSpeed, wantedX - current.x);

    // Height comes from where the two face, not from where they stand. An eye facing -z and a
    // target facing +z differ by (0, 0, -2), which gives angle 0 and a level pupil; a target
    // tilted downwards raises it.
    const Vector3 forwards = eyeTransform.Forward() - lookAtTarget->Forward();
    const float upward = std::atan2(forwards.y, -forwards.z);
    const float y = std::clamp(upward * eyeOffsetCorrection, -downEyeOffset, upEyeOffset);
    material->SetTextureOffset(EyePropertyName, {x, y});
}

void FollowIk::OnWake()
{
    Broker::Receive<LookAtTargetMessage>().Subscribe(
        this, [this](const LookAtTargetMessage& message) { canLookAt = message.CanLookAt; });
}

void FollowIk::OnStart()
{
    // Without an animator nothing subscribes, which is why OnIkPass can use the animator without
    // testing it.
    if (!animator)
        return;
    animator->SetIkPassEnabled(true);
    animator->OnIkPass().Subscribe(this, [this] { OnIkPass(); });
}

void FollowIk::OnIkPass() const
{
    if (!canLookAt || !lookAtTarget)
        return;
    animator->SetLookAtWeight(weight, bodyWeight, headWeight, FixedEyeIK, clampWeight);
    animator->SetLookAtPosition(lookAtTarget->Position());
}

REGISTER_COMPONENT(FollowEye);
REGISTER_COMPONENT(FollowIk);

bool AnimationPartsNames::ExistsPartsAnimations(const std::string& animationName, const Avatar& avatar) const
{
    return ExistsPartsAnimations(animationName, avatar.CostumeParts ? avatar.CostumeParts->Name() : "",
                                 avatar.FaceParts ? avatar.FaceParts->Name() : "");
}

bool AnimationPartsNames::ExistsPartsAnimations(const std::string& animationName, std::string_view costumePartsName,
                                                std::string_view facePartsName) const
{
    // Cuts the costume's name at its last underscore, so "body_12_a" becomes "body_12". A name
    // without one stays whole, because substr then takes everything.
    const std::string_view costume = costumePartsName.substr(0, costumePartsName.rfind('_'));
    std::string name = fmt::format("{}_{}", animationName, costume);
    if (Contains(partsAnimationNames, name)) {
        // Other animations need only the costume's entry, but a skill needs the face's too, with
        // the face name uncut: "skill_01" with "face_3" also looks for "skill_01_face_3". Since
        // name is overwritten, the log shows the entry that was missing.
        if (!animationName.starts_with("skill_"))
            return true;
        name = fmt::format("{}_{}", animationName, facePartsName);
        if (Contains(partsAnimationNames, name))
            return true;
    }
    LogInfo("Animation not exists:{}", name);
    return false;
}

REGISTER_COMPONENT(AnimationPartsNames);

} // namespace Orvel::Test
