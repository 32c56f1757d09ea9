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
    GetObject()->SetActive(false);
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
    GetObject()->SetActive(true);
    targetImage->SetAlpha(0);
    // The capture is taken once the picture has come, whether or not it could be loaded.
    backgroundTexture->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, avatarId), false, false, this,
                                       [this](bool) { OnLoaded(); });
}

void MemberTopBackground::OnLoaded()
{
    backgroundCamera->SetEnabled(true);
    ReleaseTexture();
    targetImage->SetTexture(cameraCapture->ScreenShot(backgroundCamera, 1, CameraCaptureType::Blur));
    backgroundCamera->SetEnabled(false);
    Tweens::Fade(this, targetImage, 1, 0);
    GetObject()->SetActive(false);
}

void MemberTopBackground::ReleaseTexture()
{
    if (targetImage && targetImage->GetTexture().As<RenderTexture>())
        targetImage->SetTexture(nullptr);
}

} // namespace Orvel
