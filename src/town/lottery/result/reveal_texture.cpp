/*
 * Keeps a pooled texture, the picture that shows it and the camera that draws it in step. Take and
 * SetCamera may come in either order, since both end in PointCamera, which joins whatever is
 * there.
 */
#include "town/lottery/result/reveal_texture.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture_pool.h"
#include "engine/ui/graphics/image.h"
#include "stage/graphics/graphics_settings.h"
#include "town/lottery/gacha_draw_rules.h"

namespace Orvel::Lottery {

void RevealTexture::Take(RawImage& image, Vector2 screen, float renderScale, int maxTextureSize)
{
    // A second Take keeps the texture in hand, and the sizes passed then change nothing.
    if (!texture) {
        const TargetFormat format{.color = ColorFormat::Rgba8,
                                  .samples = ToInt(GraphicsSettings::GetAntiAliasingLevel())};
        texture = RenderTexturePool::Take(RenderTextureSide(screen.x, renderScale, maxTextureSize),
                                          RenderTextureSide(screen.y, renderScale, maxTextureSize), format);
        PointCamera();
    }
    image.SetTexture(texture);
    image.SetEnabled(true);
}

void RevealTexture::SetCamera(const Handle<Camera>& announced)
{
    if (!announced)
        return;
    camera = announced;
    PointCamera();
}

void RevealTexture::PointCamera()
{
    if (!camera)
        return;
    camera->targetTexture = texture;
    camera->SetEnabled(static_cast<bool>(texture));
}

void RevealTexture::Release(RawImage& image)
{
    // Cleared before the early return, so a release that follows a cover also cancels the retake:
    // Uncover then does nothing.
    isCovered = false;
    if (!texture)
        return;
    // Without its texture it would draw a blank while the timeline still shows it.
    image.SetEnabled(false);
    image.SetTexture(nullptr);
    texture = nullptr;
    PointCamera();
}

void RevealTexture::Cover(RawImage& image)
{
    if (!texture)
        return;
    // Release clears the flag, so it is set only afterwards.
    Release(image);
    isCovered = true;
}

void RevealTexture::Uncover(RawImage& image, Vector2 screen, float renderScale, int maxTextureSize)
{
    if (std::exchange(isCovered, false))
        Take(image, screen, renderScale, maxTextureSize);
}

} // namespace Orvel::Lottery
