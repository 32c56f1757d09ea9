#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

class Camera;

/// How the view moves from one virtual camera to the next.
NAMED_ENUM(CameraBlendStyle, Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom);

/// Where a virtual camera stands, where it looks, and how wide.
struct CameraPose {
    Vector3 position{0};
    Quaternion rotation;
    float fieldOfView = 40;
};

/// A shot that a `CameraRigBrain` may show: it stands at its own place, or behind what it follows, and looks along its
/// own axis, or at what it looks at. Switching it on or off is how a shot is chosen.
class CameraRigVirtualCamera : public Component {
public:
    /// The enabled ones on active objects, latest activated last.
    static std::vector<Handle<CameraRigVirtualCamera>> Live();

    /// Moves its own transform to the shot and answers it.
    CameraPose UpdatePose();
    /// Counts up with every activation, so that the latest of equal priority wins.
    uint64_t ActivationStamp() const { return activationStamp; }

    void SetFollow(Handle<Transform> target) { follow = target; }
    void SetLookAt(Handle<Transform> target) { lookAt = target; }
    Handle<Transform> Follow() const { return follow; }
    Handle<Transform> LookAt() const { return lookAt; }

    void OnEnable() override;
    void OnDisable() override;

    int32_t priority = 10;
    /// From the followed object, in its space. Unused without one.
    Vector3 followOffset{0, 0, -3};
    float fieldOfView = 40;
    /// How the view comes to this camera. `Custom` takes the brain's own.
    CameraBlendStyle blendStyle = CameraBlendStyle::Custom;
    float blendTime = 0;
    FIELDS(priority, follow, lookAt, followOffset, fieldOfView, blendStyle, blendTime)

private:
    OptionalHandle<Transform> follow;
    OptionalHandle<Transform> lookAt;
    uint64_t activationStamp = 0;
};

/// Moves the virtual camera beside it along a path: 0 at the first point, 1 at the last, evenly by length between.
class CameraRigTrackedDolly final : public Component {
public:
    /// In the space of the camera's parent. The camera stays where it is on an empty path.
    std::optional<Vector3> PositionAt(float pathPosition) const;

    static constexpr float MinPosition = 0;
    static constexpr float MaxPosition = 1;

    std::vector<Vector3> path;
    float pathPosition = 0;
    /// Added to the place on the path, in the same space.
    Vector3 pathOffset{0};
    FIELDS(path, pathPosition, pathOffset)
};

/// Puts its camera where the live virtual camera of highest priority stands, blending when the choice changes.
class CameraRigBrain final : public Component {
public:
    Handle<CameraRigVirtualCamera> ActiveVirtualCamera() const { return live; }
    bool IsBlending() const { return blendElapsed < blendDuration; }

    void OnWake() override;
    void OnLateUpdate() override;

    CameraBlendStyle defaultBlendStyle = CameraBlendStyle::Cut;
    float defaultBlendTime = 0.6f;
    FIELDS(defaultBlendStyle, defaultBlendTime)

private:
    Handle<CameraRigVirtualCamera> Choose() const;
    void Apply(const CameraPose& pose);

    Handle<Camera> camera;
    Handle<CameraRigVirtualCamera> live;
    CameraPose blendFrom;
    CameraBlendStyle blendStyle = CameraBlendStyle::Cut;
    float blendElapsed = 0;
    float blendDuration = 0;
};

/// Interpolates two shots; `t` from 0 to 1 goes through `style`'s curve.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, CameraBlendStyle style, float t);

} // namespace Orvel
