#include "town/lottery/result/reveal_texture.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture_pool.h"
#include "engine/ui/graphics/image.h"
#include "stage/graphics/graphics_settings.h"
#include "town/lottery/gacha_draw_rules.h"

namespace Orvel::Lottery {

void RevealTexture::Take(RawImage& image, Vector2 screen, float renderScale, int maxTextureSize)
{
    if (!texture) {
        const TargetFormat format{.color = ColorFormat::Rgba8,
                                  .samples = ToInt(GraphicsSettings::GetAntiAliasingLevel())};
        texture = RenderTexturePool::Take(RenderTextureSide(screen.x, renderScale, maxTextureSize),
                                          RenderTextureSide(screen.y, renderScale, maxTextureSize), format);
        if (camera)
            camera->targetTexture = texture;
    }
    image.SetTexture(texture);
}

void RevealTexture::SetCamera(const Handle<Camera>& announced)
{
    if (!announced)
        return;
    camera = announced;
    camera->targetTexture = texture;
}

void RevealTexture::Release(RawImage& image)
{
    if (!texture)
        return;
    if (camera)
        camera->targetTexture = nullptr;
    image.SetTexture(nullptr);
    texture = nullptr;
}

} // namespace Orvel::Lottery
