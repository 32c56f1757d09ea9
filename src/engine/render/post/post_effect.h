#pragma once

#include "base/enum.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/post/post_effect_quality.h"

namespace Orvel {

class Transform;

/// Bloom: what is brighter than the threshold spreads light around it.
struct BloomSettings {
    bool enabled = true;
    float intensity = 1;
    /// Of luminance, 0 to 1 and more. Near 1, a figure lit to her painted colours does not glow; lights and white do.
    float threshold = 0.95f;
    /// Glow from these layers alone when not 0, drawn again into a small texture; else from the whole picture.
    int32_t cullingMask = 0;
    /// Makes the layer pass smaller still: at 1 it is a quarter of the picture's size.
    float layerMaskDownsampling = 1;
    /// Sizes the bloom source from the camera's height rather than from `rtSizeScaler`.
    bool ultra = false;
    /// At best performance the source is this times 256 wide.
    float rtSizeScaler = 1;
    /// How many blur passes spread the glow, each reaching further; two at most at best performance.
    int32_t pyramidCount = 4;
    /// Off, the glow is not spread at all.
    bool blur = true;
    Color tint = Color::White();
    FIELDS(enabled, intensity, threshold, cullingMask, layerMaskDownsampling, ultra, rtSizeScaler, pyramidCount, blur,
           tint)
};

/// Depth of field: sharp around the focus, blurred away from it.
struct DepthOfFieldSettings {
    bool enabled = false;
    /// Metres from the camera, unless there is a focus target.
    float focusDistance = 5;
    /// Metres either side of the focus that stay sharp.
    float focusRange = 2;
    /// Blur at its strongest, in pixels of the picture.
    float maxBlur = 6;
    int32_t downsampling = 1;
    /// Keeps objects on these layers sharp where they stand in front of the focus, as if they wrote depth.
    bool transparencySupport = true;
    int32_t transparencyLayerMask = 0;
    FIELDS(enabled, focusDistance, focusRange, maxBlur, downsampling, transparencySupport, transparencyLayerMask)
};

/// A look for the post effect, authored as content and applied by `PostEffect::ApplyProfile`.
struct PostEffectProfile {
    std::string name;
    BloomSettings bloom;
    DepthOfFieldSettings depthOfField;
    /// Multiplied into the finished picture, with a saturation factor.
    Color colorFilter = Color::White();
    float saturation = 1;
    FIELDS(name, bloom, depthOfField, colorFilter, saturation)
};

/// The post effect of a 3D camera: bloom, depth of field and a colour filter, at three qualities. Subclasses add steps
/// around `OnRenderImage`.
class PostEffect : public ImageEffect {
public:
    PostEffect();

    PostEffectQuality Quality() const { return quality; }
    virtual void SetQuality(PostEffectQuality value) { quality = value; }
    /// Bloom is on and the quality draws it.
    bool DrawsBloom() const { return quality != PostEffectQuality::Basic && bloom.enabled; }

    /// The camera beside it, or null.
    Camera* TargetCamera() const;
    /// Carries the keywords and values of the final composite; `OnRenderImage` uses it.
    Material& EffectMaterial() { return effectMaterial; }

    /// Copies the profile's bloom, depth of field and colour values; switches that callers set afterwards win.
    void ApplyProfile(const PostEffectProfile& profile);
    /// True after the settings changed, until `RefreshProperties` has put them into the material.
    bool NeedsPropertyRefresh() const { return needsRefresh; }
    void RefreshProperties();
    void MarkPropertiesChanged() { needsRefresh = true; }

    /// The texture that bloom glows from in this frame. A subclass may set it before the base image step; the step
    /// returns it to the pool when done, so it must be set again each frame.
    const Ref<RenderTexture>& BloomSourceTexture() const { return bloomSource; }
    void SetBloomSourceTexture(Ref<RenderTexture> texture) { bloomSource = std::move(texture); }

    /// Whether to work in `CustomRtFormat` rather than the camera's own.
    virtual bool UseCustomRTFormat() const { return false; }
    virtual ColorFormat CustomRtFormat() const { return ColorFormat::Rgba8; }
    ColorFormat WorkingFormat() const;

    /// Focus on this target when set.
    void SetFocusTarget(Handle<Transform> target) { focusTarget = std::move(target); }
    const Handle<Transform>& FocusTarget() const { return focusTarget; }

    void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override;

    BloomSettings bloom;
    DepthOfFieldSettings depthOfField;
    Color colorFilter = Color::White();
    float saturation = 1;
    FIELDS(quality, bloom, depthOfField, colorFilter, saturation)

protected:
    PostEffectQuality quality = PostEffectQuality::BestQuality;

private:
    glm::ivec2 PictureSize(const RenderTexture& source) const;
    void DrawLayerSource(const RenderTexture& source);
    Ref<RenderTexture> Glow(const Texture& source, glm::ivec2 pictureSize);
    Ref<RenderTexture> FocusBlur(const RenderTexture& source);

    Material effectMaterial;
    Ref<RenderTexture> bloomSource;
    Handle<Transform> focusTarget;
    bool needsRefresh = true;
};

} // namespace Orvel
