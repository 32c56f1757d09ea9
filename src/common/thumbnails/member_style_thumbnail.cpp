/*
 * Loads one of two kinds of picture into the same loader: one whose path is built from a costume
 * theme's thumbnail id, or a single hair style picture whose path needs no id.
 */
#include "common/thumbnails/member_style_thumbnail.h"

#include "engine/scene/component_registry.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/style.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

void MemberStyleThumbnail::SetupTheme(const CostumeThemeData& theme)
{
    textureLoader->LoadAssetBundle(ResourcePaths::Format(PathType::CostumeThumbnail, theme.ThumbnailId));
}

void MemberStyleThumbnail::SetupHair()
{
    textureLoader->LoadAssetBundle(ResourcePaths::Get(PathType::HairstyleThumbnail));
}

REGISTER_COMPONENT(MemberStyleThumbnail);

} // namespace Orvel
