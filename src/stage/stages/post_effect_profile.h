#pragma once

#include "engine/scene/component.h"
#include "stage/camera/virtual_camera_messages.h"
#include "stage/stages/post_effect_messages.h"

namespace Orvel {

class PostEffect;
class StageScreenRenderTexture;
struct PostEffectProfile;

/// The look that a camera shot wants from the post effect, and what it focuses on.
class PostEffectProfileReference final : public Component {
public:
    const Ref<Orvel::PostEffectProfile>& PostEffectProfile() const { return postEffectProfile; }
    /// The one set in the content, else the one set while playing.
    Handle<Transform> FocusTarget() const { return focusTarget ? Handle<Transform>(focusTarget) : settingFocusTarget; }
    void SetFocusTarget(Handle<Transform> target) { settingFocusTarget = target; }

private:
    Ref<Orvel::PostEffectProfile> postEffectProfile;
    OptionalHandle<Transform> focusTarget;
    FIELDS(postEffectProfile, focusTarget)

    Handle<Transform> settingFocusTarget;
};

/// Gives the stage camera's post effect the look of the shot on top, within what the graphics level allows.
class PostEffectProfileResolver final : public Component {
public:
    void Resolve(const PostEffectProfileResolveMessage& message);
    void ApplyActiveGraphicsProfile();
    void ApplyBloomCullingMask();
    /// Adds the layer to the bloom's mask, or takes it away.
    void ChangeBloomCullingMask(bool isOn, std::string_view layerName);
    void DisableBloomCullingMask();
    void ApplyDepthOfFieldTransparency();

    void OnWake() override;

private:
    Handle<PostEffect> postEffect;
    OptionalHandle<StageScreenRenderTexture> stageScreenRenderTexture;
    FIELDS(postEffect, stageScreenRenderTexture)

    int32_t unitLayer = 0;
    /// Off while the player has chosen a manual camera of her own.
    bool canUpdateDoF = true;
};

/// Stands in with a centre-position camera for a cut whose dancers are not all there, and turns depth of field off
/// for it.
class CenterPositionCameraChanger final : public Component {
public:
    void EnableCenterPositionCamera(const EnableCenterPositionCameraMessage& message);
    void DisableCenterPositionCamera();

    void OnWake() override;

private:
    CenterPositionVirtualCameraMessage enableCameraMessage;
    CenterPositionVirtualCameraMessage disableCameraMessage;
    PostEffectDepthOfFieldEnabledChangeMessage depthOfFieldEnabledChangeMessage;
};

} // namespace Orvel
