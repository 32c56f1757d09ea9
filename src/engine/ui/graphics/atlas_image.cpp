#include "engine/ui/graphics/atlas_image.h"

#include "engine/render/atlas_binding.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

REGISTER_COMPONENT(AtlasImage);

void AtlasImage::OnWake()
{
    Image::OnWake();
    AtlasBinding::OnRegistered().Subscribe(this, [this](const Ref<SpriteAtlas>& arrived) {
        if (arrived->name == atlas)
            Bind();
    });
    Bind();
}

// Asking as soon as the layout is read lets its screen wait for the atlas.
void AtlasImage::OnFieldsChanged()
{
    Image::OnFieldsChanged();
    Bind();
}

void AtlasImage::BuildMesh(UiMesh& mesh, float pixelsPerUnit)
{
    if (sprite)
        Image::BuildMesh(mesh, pixelsPerUnit);
}

void AtlasImage::Bind()
{
    const Ref<SpriteAtlas> bound = atlas.empty() ? nullptr : AtlasBinding::Require(atlas);
    SetSprite(bound ? bound->GetSprite(spriteName) : nullptr);
}

} // namespace Orvel
