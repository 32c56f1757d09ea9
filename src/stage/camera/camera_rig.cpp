/*
 * Chooses among the enabled virtual cameras and moves the real camera to the chosen shot. Virtual
 * cameras enter and leave liveCameras as they are enabled and disabled, and each late update the
 * brain picks one by priority, then by latest activation. The chosen camera works out its own
 * pose, which the brain applies directly or blends with the view it had when the choice changed.
 */
#include "stage/camera/camera_rig.h"

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"

#include <algorithm>

namespace Orvel {
namespace {

// Holds plain pointers, which stay valid because OnDisable takes a camera out. It is not destroyed
// at program exit, so a camera disabled that late can still remove itself.
[[clang::no_destroy]] std::vector<CameraRigVirtualCamera*> liveCameras;
uint64_t lastActivation = 0;

float BlendAmount(CameraBlendStyle style, float t)
{
    switch (style) {
    case CameraBlendStyle::Cut: return 1;
    case CameraBlendStyle::EaseIn: return Eased(Ease::InSine, t);
    case CameraBlendStyle::EaseOut: return Eased(Ease::OutSine, t);
    case CameraBlendStyle::HardIn: return Eased(Ease::InCubic, t);
    case CameraBlendStyle::HardOut: return Eased(Ease::OutCubic, t);
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseInOut:
    // The brain swaps Custom for its own default style before blending; should Custom still
    // arrive, it moves like EaseInOut.
    case CameraBlendStyle::Custom: break;
    }
    return Eased(Ease::InOutSine, t);
}

} // namespace

REGISTER_COMPONENT(CameraRigVirtualCamera);
REGISTER_COMPONENT(CameraRigBrain);
REGISTER_COMPONENT(CameraRigTrackedDolly);

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, CameraBlendStyle style, float t)
{
    // The last frame of a blend can overshoot, as 0.7 of 0.6 seconds does, and the clamp makes it
    // land on the target.
    const float amount = BlendAmount(style, std::clamp(t, 0.0f, 1.0f));
    return {from.position + (to.position - from.position) * amount,
            Quaternion::Slerp(from.rotation, to.rotation, amount),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * amount};
}

std::vector<Handle<CameraRigVirtualCamera>> CameraRigVirtualCamera::Live()
{
    return {liveCameras.begin(), liveCameras.end()};
}

void CameraRigVirtualCamera::OnEnable()
{
    activationStamp = ++lastActivation;
    liveCameras.push_back(this);
}

void CameraRigVirtualCamera::OnDisable()
{
    std::erase(liveCameras, this);
}

std::optional<Vector3> CameraRigTrackedDolly::PositionAt(float position) const
{
    if (path.empty())
        return std::nullopt;
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i)
        total += glm::length(path[i] - path[i - 1]);
    // Walks the path by distance. With points at 0, 1 and 4 on one axis, position 0.5 is 2 of 4
    // units: the first stretch uses up 1, and the remaining 1 of 3 on the second gives 2.
    float remaining = std::clamp(position, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = glm::length(path[i] - path[i - 1]);
        // Two equal points in a row make a stretch of length 0, which must not be divided by.
        if (remaining <= length && length > 0)
            return path[i - 1] + (path[i] - path[i - 1]) * (remaining / length);
        remaining -= length;
    }
    // Reached with a single point, with points that all coincide, or when rounding leaves a little
    // distance over.
    return path.back();
}

CameraPose CameraRigVirtualCamera::UpdatePose()
{
    const Handle<Transform> transform = GetTransform();
    // The order matters: following overrides the place that the dolly gave, and the look direction
    // is taken from the final position.
    if (const auto dolly = GetComponent<CameraRigTrackedDolly>()) {
        if (const auto position = dolly->PositionAt(dolly->pathPosition))
            transform->SetLocalPosition(*position + dolly->pathOffset);
    }
    if (follow)
        transform->SetPosition(follow->Position() + follow->Rotation() * followOffset);
    // From the same spot there is no direction to look along, so the rotation is kept.
    if (lookAt && lookAt->Position() != transform->Position())
        transform->SetRotation(Quaternion::LookRotation(lookAt->Position() - transform->Position()));
    return {transform->Position(), transform->Rotation(), fieldOfView};
}

void CameraRigBrain::OnWake()
{
    camera = GetComponent<Camera>();
    if (!camera)
        throw std::logic_error("A camera rig's brain needs a camera beside it");
}

Handle<CameraRigVirtualCamera> CameraRigBrain::Choose() const
{
    Handle<CameraRigVirtualCamera> best;
    for (CameraRigVirtualCamera* candidate : liveCameras) {
        if (!best || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->ActivationStamp() > best->ActivationStamp()))
            best = candidate;
    }
    return best;
}

void CameraRigBrain::OnLateUpdate()
{
    const Handle<CameraRigVirtualCamera> chosen = Choose();
    if (!chosen)
        return;
    if (chosen != live) {
        const bool isFirst = !live;
        live = chosen;
        // Taken from the view as it is now, not from the previous virtual camera, so a change in
        // the middle of a blend goes on without a jump.
        blendFrom = {GetTransform()->Position(), GetTransform()->Rotation(), camera->fieldOfView};
        blendStyle = chosen->blendStyle == CameraBlendStyle::Custom ? defaultBlendStyle : chosen->blendStyle;
        // Tests the chosen camera's style, as the member has already had Custom replaced.
        const float time = chosen->blendStyle == CameraBlendStyle::Custom ? defaultBlendTime : chosen->blendTime;
        // A duration of 0 makes IsBlending false, which both shows the shot at once and keeps the
        // division below from meeting 0.
        blendDuration = isFirst || blendStyle == CameraBlendStyle::Cut ? 0 : time;
        blendElapsed = 0;
    }
    // Worked out again during a blend too, so the blend closes in on a shot that is itself moving.
    const CameraPose target = live->UpdatePose();
    if (IsBlending()) {
        blendElapsed += Time::Delta();
        Apply(BlendPoses(blendFrom, target, blendStyle, blendElapsed / blendDuration));
    } else {
        Apply(target);
    }
}

void CameraRigBrain::Apply(const CameraPose& pose)
{
    GetTransform()->SetPosition(pose.position);
    GetTransform()->SetRotation(pose.rotation);
    camera->fieldOfView = pose.fieldOfView;
}

} // namespace Orvel
