#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "engine/tween/tween.h"

namespace Orvel {

class Avatar;
class Camera;
class CameraRigBrain;
class CameraRigVirtualCamera;
class IdleMotionPlayer;
class PostEffectCustom;
class Renderer3D;
class RenderingUnitInfo;
class RenderingUnitSettings;
class TimelineDirector;

/// The root that a rendering unit's model stands under, and the marks by which cameras find her.
class RenderingUnitAvatarRoot final : public Component {
public:
    Handle<Transform> CenterObject() const { return centerObject; }
    /// Of the body's bounds in the world.
    Vector3 Size() const { return size; }
    /// Her face, around which a viewer spins her.
    Handle<Transform> RotationCenter() const { return rotationCenter; }
    Vector3 Center() const;

    /// Takes the face as the centre of rotation, and puts the centre mark at the height of the body, if she has one.
    void SetRenderer(Handle<Transform> face, Handle<Renderer3D> body);

private:
    Handle<Transform> centerObject;
    FIELDS(centerObject)

    Vector3 size{0};
    Handle<Transform> rotationCenter;
};

/// A small studio that films one member into a texture for a screen: her model, a camera with its own post effect, a
/// full view and a bust-up shot, and a lip-sync motion for her voice.
class RenderingUnitTexture final : public Component {
public:
    static constexpr int32_t DefaultVoiceChannel = -1;
    static constexpr float DelayEnableSpringBoneTime = 0.1f;
    /// After her motions are ready, so that the first frames of a new motion are not seen.
    static constexpr float WaitEnableSpringBoneTime = 0.3f;

    /// Gives it a texture of that size, unless it has one.
    void Initialize(float width, float height);
    /// Gives its texture back to the pool while nothing shows her, and her camera, which is off then, no target:
    /// `Initialize` takes one again, and `Setup` shows her in it.
    void ReleaseTexture();
    /// Shows the model of the info: the one it has when the ids are the same, else a new load.
    void Setup(Ref<RenderingUnitSettings> settings, Ref<RenderingUnitInfo> info);
    /// With `keepState`, the model and her motion stay for a quick return.
    void Hide(bool keepState);

    void ShowBustupShot();
    void HideBustupShot(bool keepStateOnDisable);
    bool IsBustupMoving() const;

    void PlayVoice(const std::string& voiceFilePath, const std::string& cueName);
    void StopVoice();
    bool IsVoicePlaying() const;
    void PlayManualMotion(const std::string& motionName);

    /// Places both virtual cameras again.
    void UpdateCamera(const RenderingUnitSettings& settings);

    const Ref<Orvel::RenderTexture>& RenderTexture() const { return renderTexture; }
    /// The full view, which a viewer may move.
    Handle<CameraRigVirtualCamera> RenderingCamera() const { return defaultVirtualCamera; }
    Handle<RenderingUnitAvatarRoot> AvatarRoot() const { return renderingUnitAvatarRoot; }
    Handle<PostEffectCustom> PostEffect() const { return postEffect; }
    bool IsCameraEnable() const;
    void SetIsCameraEnable(bool isEnabled);
    /// While a screen covers her: her texture keeps the last picture drawn, and she is drawn again once let go,
    /// unless she was hidden meanwhile, which starts her again by itself.
    void HoldStill(bool isHeld);
    float CameraDepth() const;
    void SetCameraDepth(float depth);
    int32_t VCamPriorityOffset() const { return vcamPriorityOffset; }
    void SetVCamPriorityOffset(int32_t offset);
    /// The load of the model that it owns.
    const std::string& Guid() const { return guid; }
    bool IsLoading() const { return isLoading; }
    Handle<Avatar> ShownAvatar() const { return avatar; }

    std::function<void(Handle<RenderingUnitTexture>)> OnLoadCompleted;

    void OnWake() override;
    void OnDestroy() override;

private:
    bool OwnsAvatar() const;
    void OnLoadComplete(Handle<Avatar> newAvatar);
    void SetupMotion();
    void InvokeFinish();
    void UpdateDefaultCamera();
    void UpdateBustupCamera();
    void ApplyActiveGraphicsProfile();
    void ApplyBloomCullingMask();
    void DoBustupShot();
    void PlayLipsyncMotion();
    void SuspendSpringBones();
    void RestoreSpringBones();
    void ReturnAvatar();
    Routine WaitEnableSpringBone();
    Routine WaitForLoadingThenBustup();
    Routine EndVoice();

    Handle<CameraRigBrain> cameraRigBrain;
    Handle<CameraRigVirtualCamera> defaultVirtualCamera;
    Handle<CameraRigVirtualCamera> bustupVirtualCamera;
    Handle<Camera> renderingCamera;
    Handle<PostEffectCustom> postEffect;
    Handle<RenderingUnitAvatarRoot> renderingUnitAvatarRoot;
    Handle<IdleMotionPlayer> idleMotionPlayer;
    FIELDS(cameraRigBrain, defaultVirtualCamera, bustupVirtualCamera, renderingCamera, postEffect,
           renderingUnitAvatarRoot, idleMotionPlayer)

    Ref<RenderingUnitSettings> settings;
    Handle<Avatar> avatar;
    Handle<EngineObject> lipsyncObject;
    Handle<TimelineDirector> lipsyncDirector;
    RoutineHandle waitForLoadingTask;
    int32_t voiceChannel = DefaultVoiceChannel;
    std::string currentVoiceFileName;
    bool isHidden = false;
    bool isHeldStill = false;
    bool keptState = false;
    bool bustupActive = false;
    Tween fieldOfViewTweener;
    int32_t sourceDefaultVCamPriority = 0;
    int32_t sourceBustupVCamPriority = 0;
    int32_t vcamPriorityOffset = 0;
    RoutineHandle currentEndVoiceTask;
    RoutineHandle waitEnableSpringBoneTask;
    Lifetime graphicsLevelSubscription;
    Ref<Orvel::RenderTexture> renderTexture;
    std::string guid;
    bool isLoading = false;
};

} // namespace Orvel
