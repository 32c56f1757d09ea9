#include "town/member/top/member_top_background.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/resource_paths.h"
#include "stage/offscreen_rendering_camera.h"
#include "ui/effects/material_effects.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

REGISTER_COMPONENT(MemberTopBackground);

void MemberTopBackground::OnWake()
{
    RefreshFactor();
    backgroundCamera->SetEnabled(false);
    // Out of the screen's canvas, the picture's canvas is drawn by its own camera alone.
    placeHolder = EngineObject::Create("Placeholder(MemberTopBackGround)");
    rootTransform->SetParent(placeHolder->GetTransform(), Keep::Local);
}

void MemberTopBackground::OnEnable()
{
    // Shown again after a screen covered hers: the capture is taken anew before this frame is drawn.
    if (avatarId == 0 || isLoading || targetImage->GetTexture())
        return;
    Capture();
    if (targetImage->GetColor().a < 1)
        Tweens::Fade(this, targetImage, 1, 0);
}

void MemberTopBackground::OnDisable()
{
    // Nothing shows the capture while her screen is covered.
    ReleaseTexture();
}

void MemberTopBackground::OnDestroy()
{
    ReleaseTexture();
    Destroy(placeHolder);
}

void MemberTopBackground::RefreshFactor()
{
    blurImage->blurIntensity = blurFactor;
    blurImage->Refresh();
}

void MemberTopBackground::Setup(int shownAvatarId)
{
    if (std::exchange(avatarId, shownAvatarId) == shownAvatarId)
        return;
    targetImage->SetAlpha(0);
    isLoading = true;
    // The capture is taken once the picture has come, whether or not it could be loaded.
    backgroundTexture->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, avatarId), false, false, this,
                                       [this](bool) { OnLoaded(); });
}

void MemberTopBackground::OnLoaded()
{
    isLoading = false;
    ReleaseTexture();
    // Under a screen that covers hers, the capture waits until she shows again.
    if (!IsActiveAndEnabled())
        return;
    Capture();
    Tweens::Fade(this, targetImage, 1, 0);
}

void MemberTopBackground::Capture()
{
    backgroundCamera->SetEnabled(true);
    targetImage->SetTexture(cameraCapture->ScreenShot(backgroundCamera, CaptureScale, CameraCaptureType::Blur));
    backgroundCamera->SetEnabled(false);
}

void MemberTopBackground::ReleaseTexture()
{
    if (targetImage && targetImage->GetTexture().As<RenderTexture>())
        targetImage->SetTexture(nullptr);
}

} // namespace Orvel
