/*
 * Keeps a post effect in step with two sources: the look that a camera shot asks for, and what the
 * graphics settings allow. A resolve message lays the shot's profile down and then writes the
 * settings' bloom and depth of field values over it, while a change of graphics level touches just
 * the enabled state, the quality and the stage screen. The camera changer is on the sending side:
 * it compares a cut's positions with the avatars present and publishes camera messages, plus the
 * depth of field switch that the resolver listens to.
 */
#include "stage/stages/post_effect_profile.h"

#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/render/post/post_effect.h"
#include "engine/render/render_layers.h"
#include "engine/scene/component_registry.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/stages/stage_screen.h"
#include "stage/units/avatar/avatar_pool.h"

#include <algorithm>

namespace Orvel {
namespace {

const PostProcessSetting& ActiveSetting()
{
    // Static because a reference is returned: without settings or an active profile, the caller
    // reads these defaults after the function has ended.
    static const PostProcessSetting none;
    const auto settings = ComponentLocator::GetOrNull<GraphicsSettings>();
    return settings && settings->ActiveProfile() ? settings->ActiveProfile()->postProcessSetting : none;
}

} // namespace

REGISTER_COMPONENT(PostEffectProfileReference);
REGISTER_COMPONENT(PostEffectProfileResolver);
REGISTER_COMPONENT(CenterPositionCameraChanger);

void PostEffectProfileResolver::OnWake()
{
    Broker::Receive<ManualSwitchCameraMessage>().Subscribe(this, [this](const ManualSwitchCameraMessage& message) {
        // While this is false, depth of field messages are dropped, not queued, so a return to the
        // default camera does not replay them. `Resolve` writes the switch without asking this
        // flag.
        canUpdateDoF = message.CurrentCameraType == ManualSwitchCameraType::Default;
    });
    Broker::Receive<PostEffectDepthOfFieldEnabledChangeMessage>()
        .Where([this](const auto&) { return canUpdateDoF; })
        .Subscribe(this, [this](const PostEffectDepthOfFieldEnabledChangeMessage& message) {
            postEffect->depthOfField.enabled = message.IsOn;
            postEffect->MarkPropertiesChanged();
        });
    Broker::Receive<GraphicsEffectLevelChangedMessage>().Subscribe(this, [this] { ApplyActiveGraphicsProfile(); });
    Broker::Receive<PostEffectProfileResolveMessage>().Subscribe(
        this, [this](const PostEffectProfileResolveMessage& message) { Resolve(message); });
    unitLayer = RenderLayers::NameToLayer("Unit");
    ApplyActiveGraphicsProfile();
}

void PostEffectProfileResolver::ApplyActiveGraphicsProfile()
{
    const PostProcessSetting& setting = ActiveSetting();
    postEffect->SetEnabled(setting.postProcessEnabled);
    postEffect->SetQuality(setting.postEffectQuality);
    if (stageScreenRenderTexture)
        stageScreenRenderTexture->OnGraphicsLevelChanged();
}

void PostEffectProfileResolver::Resolve(const PostEffectProfileResolveMessage& message)
{
    const PostProcessSetting& setting = ActiveSetting();
    if (!setting.postProcessEnabled)
        return postEffect->SetEnabled(false);
    postEffect->SetEnabled(true);
    const Handle<PostEffectProfileReference>& reference = message.PostEffectProfileReference;
    // Asked after `SetEnabled(true)`, so that a post effect switched on just above can pass.
    if (!reference || !reference->PostEffectProfile() || !postEffect->IsActiveAndEnabled())
        return;
    // The profile goes first, so that the graphics switches win over it.
    postEffect->ApplyProfile(*reference->PostEffectProfile());
    postEffect->SetFocusTarget(reference->FocusTarget());
    postEffect->depthOfField.downsampling = setting.depthOfFieldDownsampling;
    ApplyBloomCullingMask();
    ApplyDepthOfFieldTransparency();
    const RenderingSwitches& switches = GraphicsSettings::Switches();
    postEffect->bloom.enabled = switches.IsEnabledBloom;
    postEffect->depthOfField.enabled = switches.IsEnabledDepthOfField;
    postEffect->bloom.layerMaskDownsampling = switches.BloomMaskDownsampling;
    postEffect->MarkPropertiesChanged();
}

void PostEffectProfileResolver::ApplyBloomCullingMask()
{
    if (!GraphicsSettings::Switches().IsEnabledBloomCullingMaskLayer)
        return DisableBloomCullingMask();
    ChangeBloomCullingMask(true, "Stage");
    ChangeBloomCullingMask(true, "Unit");
}

void PostEffectProfileResolver::ChangeBloomCullingMask(bool isOn, std::string_view layerName)
{
    const int32_t bit = RenderLayers::Bit(RenderLayers::NameToLayer(layerName));
    int32_t& mask = postEffect->bloom.cullingMask;
    // The other layers' bits stay as they are. With a mask of 0101 and a bit of 0010, on gives
    // 0111, and off then gives 0101 again.
    mask = isOn ? (mask | bit) : (mask & ~bit);
    postEffect->MarkPropertiesChanged();
}

void PostEffectProfileResolver::DisableBloomCullingMask()
{
    // Clears the whole mask, including bits that `ChangeBloomCullingMask` added for other layers.
    postEffect->bloom.cullingMask = 0;
    postEffect->MarkPropertiesChanged();
}

void PostEffectProfileResolver::ApplyDepthOfFieldTransparency()
{
    const bool isSupported = GraphicsSettings::Switches().IsDofTransparencySupport;
    postEffect->depthOfField.transparencySupport = isSupported;
    postEffect->depthOfField.transparencyLayerMask = isSupported ? RenderLayers::Bit(unitLayer) : 0;
    postEffect->MarkPropertiesChanged();
}

void CenterPositionCameraChanger::OnWake()
{
    // Both messages are members that are filled here once and published again for each cut;
    // `disableCameraMessage` keeps its default values.
    enableCameraMessage.IsActive = true;
    depthOfFieldEnabledChangeMessage.IsOn = false;
    Broker::Receive<EnableCenterPositionCameraMessage>().Subscribe(
        this, [this](const EnableCenterPositionCameraMessage& message) { EnableCenterPositionCamera(message); });
    Broker::Receive<DisableCenterPositionCameraMessage>().Subscribe(this, [this] { DisableCenterPositionCamera(); });
}

void CenterPositionCameraChanger::EnableCenterPositionCamera(const EnableCenterPositionCameraMessage& message)
{
    const auto pool = ComponentLocator::GetOrNull<AvatarPool>();
    // Without a pool nobody counts as present, so a cut that names any position gets the centre
    // camera.
    const std::vector<int32_t> held = pool ? pool->GetActiveAvatarPositions() : std::vector<int32_t>();
    // Targets 1 and 3 with 1, 2 and 3 held are complete, so the cut's own camera stays. With just
    // 1 and 2 held, position 3 is missing and the centre camera takes over. An empty target list
    // counts as complete.
    if (std::ranges::all_of(message.TargetPositions,
                            [&held](int32_t position) { return std::ranges::find(held, position) != held.end(); }))
        return DisableCenterPositionCamera();
    enableCameraMessage.Setup(message.CameraNameIndex);
    Broker::Publish(enableCameraMessage);
    Broker::Publish(depthOfFieldEnabledChangeMessage);
}

// Sends the camera message alone. Depth of field gets its value from the graphics switches again
// at the next full `Resolve`.
void CenterPositionCameraChanger::DisableCenterPositionCamera()
{
    Broker::Publish(disableCameraMessage);
}

} // namespace Orvel
