#include "town/member/top/member_top_background.h"

#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/resource_paths.h"
#include "ui/effects/material_effects.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

REGISTER_COMPONENT(MemberTopBackground);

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
    // The picture fades in once it has come, whether or not it could be loaded.
    backgroundTexture->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, avatarId), false, false, this,
                                       [this](bool) { OnLoaded(); });
}

void MemberTopBackground::OnLoaded()
{
    Tweens::Fade(this, targetImage, 1, backgroundTexture->FadeDuration);
}

} // namespace Orvel
