/*
 * Extends the base post effect with a reduced copy of the picture as bloom source, shared with the
 * material of the rendering unit's images. For each frame it refreshes properties if needed, makes
 * the copy when something will read it, hands it over, and then lets the base class draw. The copy
 * has to exist before the base class runs, and the effect material lets go of it afterwards. The
 * material of the images may be used by several units, so a handed texture is taken back only if
 * it is still the one set there.
 */
#include "stage/graphics/post_effect_custom.h"

#include "base/numbers/numeric.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "stage/graphics/graphics_settings.h"

namespace Orvel {

// At a size scale of 1 the base is 512: a mask downsampling of 1 keeps 512, and 3 gives 4 * 42 =
// 168, always a multiple of four. Ultra starts from the camera's height instead, so 1080 stays
// 1080 at a downsampling of 1. BestPerformance ignores both and takes 256 times its scaler.
int32_t PostEffectCustom::BloomSourceWidth(const BloomSourceSize& size, Vector2 cameraPixels)
{
    if (size.quality == PostEffectQuality::BestPerformance)
        return TruncateToInt(size.rtSizeScaler * 256.0f);
    const float base = size.ultra ? static_cast<float>(TruncateToInt(cameraPixels.y) / 4 * 4)
                                  : static_cast<float>(TruncateToInt(size.sizeScale * 512.0f));
    return 4 * TruncateToInt(base * 0.25f / size.layerMaskDownsampling);
}

// This override only turns the depth texture off. The base class takes the new quality first, and
// a missing camera is tolerated.
void PostEffectCustom::SetQuality(PostEffectQuality value)
{
    PostEffect::SetQuality(value);
    Camera* camera = TargetCamera();
    if (camera && (!IsActiveAndEnabled() || value == PostEffectQuality::Basic))
        camera->depthTextureMode = DepthTextureMode::None;
}

// The two keywords exclude each other and follow whether this effect is enabled at the time of the
// call. An empty material ends the handing over.
void PostEffectCustom::SetRenderingUnitMaterial(Ref<Material> material)
{
    materialForRenderingUnit = std::move(material);
    if (!materialForRenderingUnit)
        return;
    materialForRenderingUnit->SetKeyword("USE_SOURCE_TEX_ON", IsEnabled());
    materialForRenderingUnit->SetKeyword("_MULTIPLYRGB_ON", !IsEnabled());
}

bool PostEffectCustom::UseCustomRTFormat() const
{
    return GraphicsSettings::Switches().AvoidArtifactsRtFormat.has_value();
}

ColorFormat PostEffectCustom::CustomRtFormat() const
{
    return GraphicsSettings::Switches().AvoidArtifactsRtFormat.value_or(ColorFormat::Rgba8);
}

void PostEffectCustom::OnRenderImage(const RenderTexture& source, const RenderTexture& destination)
{
    // The layer keyword is added to the set that the refresh leaves, and the whole list is written
    // back.
    if (NeedsPropertyRefresh()) {
        RefreshProperties();
        shaderKeywords = EffectMaterial().Keywords();
        shaderKeywords.emplace_back(BloomUseLayerKeyword);
        EffectMaterial().SetKeywords(shaderKeywords);
    }
    // The copy feeds the glow and the rendering unit's images: with bloom off and no images, nothing would read it.
    if (bloom.cullingMask == 0 && (DrawsBloom() || materialForRenderingUnit))
        MakeBloomSource(source);
    if (materialForRenderingUnit) {
        materialForRenderingUnit->SetTexture("_SourceTex", BloomSourceTexture());
        // Remembered weakly, so this record does not itself keep the texture from returning to the
        // pool.
        handedSource = BloomSourceTexture();
    }
    PostEffect::OnRenderImage(source, destination);
    // The copy serves this frame alone: a pooled texture goes back once nobody holds it, and is made again next frame.
    EffectMaterial().SetTexture("_BloomSourceTex", {});
    // A frame that gave way left `destination` as it was.
    if (OnAfterRenderImage && !Renderer::HasGivenWay())
        OnAfterRenderImage(destination);
}

// If another unit has since put its own texture into the material, the comparison fails and that
// one stays. An expired reference means there is nothing to take back.
void PostEffectCustom::ReleaseHandedSource()
{
    const Ref<RenderTexture> handed = handedSource.Lock();
    if (materialForRenderingUnit && handed && materialForRenderingUnit->GetTexture("_SourceTex") == handed)
        materialForRenderingUnit->SetTexture("_SourceTex", {});
}

void PostEffectCustom::MakeBloomSource(const RenderTexture& source)
{
    const Vector2 pixels = TargetCamera()
                               ? TargetCamera()->PixelSize()
                               : Vector2(static_cast<float>(source.Width()), static_cast<float>(source.Height()));
    const int32_t width = std::max(
        BloomSourceWidth({quality, bloom.rtSizeScaler, bloom.ultra, SizeScale, bloom.layerMaskDownsampling}, pixels),
        1);
    // Follows the camera's proportions: 1920 by 1080 with a width of 512 gives 288. The lower
    // bound of 1 covers tiny sizes, and a zero width skips the division.
    const int32_t height =
        pixels.x > 0 ? std::max(TruncateToInt(pixels.y / pixels.x * static_cast<float>(width)), 1) : 1;
    Ref<RenderTexture> copy = RenderTexturePool::Take(width, height, {WorkingFormat(), 1}, false);
    EffectMaterial().SetTexture("_BloomSourceTex", copy);
    Renderer::Blit(source, *copy);
    SetBloomSourceTexture(std::move(copy));
}

REGISTER_COMPONENT(PostEffectCustom);

} // namespace Orvel
