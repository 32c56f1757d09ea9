#pragma once

#include "engine/render/post/post_effect.h"

namespace Orvel {

/// The post effect of every 3D camera of the game: bloom on chosen layers from a small copy of the picture, the bloom
/// source handed to a rendering unit's image, the format that avoids a device's artefacts, and a look at each frame.
class PostEffectCustom final : public PostEffect {
public:
    static constexpr std::string_view BloomUseLayerKeyword = "POSTEFFECT_BLOOM_USE_LAYER";
    /// Of the images that show a rendering unit, whose material takes the bloom source.
    static constexpr std::string_view RenderingUnitImageShaderName = "Vekk/UI/RenderingUnitImage";

    /// How wide the bloom source is made when the glow comes from the whole picture.
    struct BloomSourceSize {
        PostEffectQuality quality;
        float rtSizeScaler;
        bool ultra;
        float sizeScale;
        float layerMaskDownsampling;
    };
    static int32_t BloomSourceWidth(const BloomSourceSize& size, Vector2 cameraPixels);

    /// Also stops the camera's depth texture when nothing can use it.
    void SetQuality(PostEffectQuality value) override;

    /// Of the bloom source, when the glow comes from the whole picture.
    float SizeScale = 1;
    /// Hears each finished picture.
    std::function<void(const RenderTexture&)> OnAfterRenderImage;

    /// The image of a rendering unit shows the bloom source of this camera, when it is on.
    void SetRenderingUnitMaterial(Ref<Material> material);
    /// Takes back the bloom source that the rendering unit's images were last handed, if it is still theirs.
    void ReleaseHandedSource();

    bool UseCustomRTFormat() const override;
    ColorFormat CustomRtFormat() const override;

    void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override;
    void OnDestroy() override { ReleaseHandedSource(); }

private:
    void MakeBloomSource(const RenderTexture& source);

    std::vector<std::string> shaderKeywords;
    Ref<Material> materialForRenderingUnit;
    /// The images' material outlives every unit, and would keep the last bloom source for good.
    WeakRef<RenderTexture> handedSource;
};

} // namespace Orvel
