#pragma once

#include "engine/reactive/broker.h"
#include "engine/scene/component.h"
#include "stage/camera/virtual_camera_messages.h"

namespace Orvel {

class CameraRigVirtualCamera;
class PostEffectProfileReference;
class TimelineDirector;

class IViewVirtualCamera {
public:
    virtual ~IViewVirtualCamera() = default;
    virtual void SetActiveVirtualCamera(bool isActive) = 0;
    virtual void SetTarget(Handle<Transform> cameraTarget) = 0;
};

/// A shot of the stage that one kind of broker message switches on and off.
class ViewVirtualCamera : public Component, public IViewVirtualCamera {
public:
    /// Shows or hides the rig camera's object.
    void SetActiveVirtualCamera(bool isActive) override;
    /// Follows and looks at `cameraTarget`, and goes off until the next switch.
    void SetTarget(Handle<Transform> cameraTarget) override;

protected:
    /// For this component's lifetime, each `T` switches the camera as it says.
    template <class T>
    void SetMessage()
    {
        Broker::Receive<T>().Subscribe(this, [this](const T& message) { SetActiveVirtualCamera(message.IsActive); });
    }

    template <class T>
    void SetCameraTargetMessage()
    {
        Broker::Receive<T>().Subscribe(this, [this](const T& message) { SetTarget(message.CameraTarget); });
    }

    Handle<CameraRigVirtualCamera> virtualCamera;
    FIELDS(virtualCamera)
};

class DefaultVirtualCamera final : public ViewVirtualCamera {
public:
    void OnWake() override { SetMessage<DefaultVirtualCameraMessage>(); }
};

/// Covers the stage while dancers are swapped, for at least as long as its effect lasts.
class CutinVirtualCamera final : public ViewVirtualCamera {
public:
    /// In seconds.
    float EffectTime() const;
    void OnWake() override;

private:
    Handle<TimelineDirector> cutinEffect;
    FIELDS_WITH_BASE(ViewVirtualCamera, cutinEffect)
};

class FixedVirtualCamera final : public ViewVirtualCamera {
public:
    void OnWake() override;
};

/// Aimed at the centre dancer; it stands in for a cut whose dancers are missing.
class CenterPositionVirtualCamera final : public ViewVirtualCamera {
public:
    void OnWake() override;

private:
    int32_t cameraNameIndex = 0;
    FIELDS_WITH_BASE(ViewVirtualCamera, cameraNameIndex)
};

/// One of the shots that the player picks in turn.
class ManualSwitchCamera final : public ViewVirtualCamera {
public:
    void OnWake() override;

private:
    ManualSwitchCameraType currentCameraType = ManualSwitchCameraType::Default;
    bool canFollowAndLookAtTarget = false;
    OptionalHandle<PostEffectProfileReference> postEffectProfileReference;
    FIELDS_WITH_BASE(ViewVirtualCamera, currentCameraType, canFollowAndLookAtTarget, postEffectProfileReference)
};

} // namespace Orvel
