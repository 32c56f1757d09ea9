/*
 * Turns a rendered picture into the final one through passes in small pooled textures, then a
 * single full-size composite. The bloom and depth of field passes leave their results in the
 * composite material's texture slots, and the keywords set by RefreshProperties decide which slots
 * its shader reads. The settings therefore have to reach the material before the passes run, and
 * the passes have to finish before the composite. The intermediate textures are held by reference
 * for one frame, then dropped so that the pool can lend them again.
 */
#include "engine/render/post/post_effect.h"

#include "engine/render/render_texture_pool.h"
#include "engine/render/renderer.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>

namespace Orvel {
namespace {

/// Bloom and depth of field work at a quarter of the picture's size at most, and bloom at an eighth at best
/// performance: a software renderer pays by the pixel.
constexpr int WorkingDivisor = 4;
constexpr int FastDivisor = 8;
constexpr int FastBlurPasses = 2;

// One direction of a blur, with five fetches placed symmetrically around the texel. The weights
// add up to 0.227 + 2 * 0.316 + 2 * 0.070 = 0.999, so repeated passes spread light with hardly any
// loss of brightness. Changing one weight means rebalancing the others.
const Shader BlurShader(std::string(StockShaders::Blur), Renderer::BlitVertexSource, R"(
uniform sampler2D _MainTex;
uniform vec4 _Direction;
in vec2 uv;
out vec4 result;
void main()
{
    vec2 step = _Direction.xy;
    result = texture(_MainTex, uv) * 0.227 +
             (texture(_MainTex, uv + step * 1.385) + texture(_MainTex, uv - step * 1.385)) * 0.316 +
             (texture(_MainTex, uv + step * 3.231) + texture(_MainTex, uv - step * 3.231)) * 0.070;
})",
                        {{"_Direction", glm::vec4(0)}});

// Keeps the hue and scales the texel by how much of its brightness is kept. At threshold 0.95,
// white has brightness 1, so the knee is 0.15 / 0.2 = 0.75 and the kept part is 0.05 + 0.5625 *
// 0.05, about 0.078. Anything at 0.85 or below gives nothing. The 0.0001 guards the division for
// black.
const Shader PrefilterShader("Hidden/BloomPrefilter", Renderer::BlitVertexSource, R"(
uniform sampler2D _MainTex;
uniform float _Threshold;
in vec2 uv;
out vec4 result;
void main()
{
    vec4 texel = texture(_MainTex, uv);
    // By luminance, so that a lit skin tone stays below a threshold near 1 while white and coloured lights pass it.
    float brightness = dot(texel.rgb, vec3(0.2126, 0.7152, 0.0722));
    // A soft knee, so that glow does not switch on at one level.
    float knee = clamp((brightness - _Threshold + 0.1) / 0.2, 0.0, 1.0);
    float kept = max(brightness - _Threshold, 0.0) + knee * knee * 0.05;
    result = vec4(texel.rgb * (kept / max(brightness, 0.0001)), 1.0);
})",
                             {{"_Threshold", 0.95f}});

// The order matters: the focus blur replaces colour first, so glow is added on top of the blurred
// picture, and the grading then covers both. Bloom also raises alpha to the brightest channel, so
// glow over a transparent background stays visible. Saturation 0 gives grey, 1 leaves colour alone
// and more than 1 exaggerates it.
const Shader CompositeShader("Hidden/PostComposite", Renderer::BlitVertexSource, R"(
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform sampler2D _BlurTex;
uniform sampler2D _FocusTex;
uniform vec4 _BloomColor;
uniform vec4 _ColorFilter;
uniform float _Saturation;
in vec2 uv;
out vec4 result;
void main()
{
    vec4 picture = texture(_MainTex, uv);
#ifdef DEPTH_OF_FIELD
    picture.rgb = mix(picture.rgb, texture(_BlurTex, uv).rgb, texture(_FocusTex, uv).r);
#endif
#ifdef BLOOM
    picture.rgb += texture(_BloomTex, uv).rgb * _BloomColor.rgb;
    picture.a = max(picture.a, min(max(picture.r, max(picture.g, picture.b)), 1.0));
#endif
    float grey = dot(picture.rgb, vec3(0.2126, 0.7152, 0.0722));
    picture.rgb = mix(vec3(grey), picture.rgb, _Saturation) * _ColorFilter.rgb;
    result = picture;
})",
                             {{"_BloomTex", Ref<Texture>()},
                              {"_BlurTex", Ref<Texture>()},
                              {"_FocusTex", Ref<Texture>()},
                              {"_BloomColor", glm::vec4(1)},
                              {"_ColorFilter", glm::vec4(1)},
                              {"_Saturation", 1.0f}});

// Divides both sides and rounds down: 1920 by 1080 with divisor 4 gives 480 by 270. A divisor
// below 1 counts as 1, so the result is never larger than the picture, and a side never falls
// below 1, as 3 / 4 otherwise would.
glm::ivec2 Reduced(glm::ivec2 size, float divisor)
{
    const float by = std::max(divisor, 1.0f);
    return {std::max(static_cast<int>(static_cast<float>(size.x) / by), 1),
            std::max(static_cast<int>(static_cast<float>(size.y) / by), 1)};
}

/// `hasDepth` for a pass that draws the world; the rest only copy and filter.
Ref<RenderTexture> Take(glm::ivec2 size, ColorFormat color, bool hasDepth = false)
{
    return RenderTexturePool::Take(size.x, size.y, {color, 1}, hasDepth);
}

/// Blurs `texture` in place with a pass each way, through one more texture of its size.
void Blur(Ref<RenderTexture>& texture, float reach, ColorFormat color)
{
    // Both materials are shared by every call, so their direction is set anew each time, in texels
    // of this texture's size.
    static Material horizontal(BlurShader);
    static Material vertical(BlurShader);
    const glm::vec2 texel = 1.0f / glm::vec2(texture->Size());
    horizontal.SetVector("_Direction", {texel.x * reach, 0, 0, 0});
    vertical.SetVector("_Direction", {0, texel.y * reach, 0, 0});
    // A pass cannot read the texture that it writes, so the horizontal result lands here and the
    // vertical pass brings it back. The reference ends with the function, which frees the texture
    // for the next blur of the same size and format.
    Ref<RenderTexture> across = Take(texture->Size(), color);
    Renderer::Blit(*texture, *across, &horizontal);
    Renderer::Blit(*across, *texture, &vertical);
}

} // namespace

REGISTER_COMPONENT(PostEffect);

PostEffect::PostEffect() : effectMaterial(CompositeShader) {}

Camera* PostEffect::TargetCamera() const
{
    return GetComponent<Camera>().Get();
}

// Leaves the quality and the focus target alone. The material takes the values at the next
// RefreshProperties.
void PostEffect::ApplyProfile(const PostEffectProfile& profile)
{
    bloom = profile.bloom;
    depthOfField = profile.depthOfField;
    colorFilter = profile.colorFilter;
    saturation = profile.saturation;
    needsRefresh = true;
}

// Depth of field needs best quality as well as its own switch, while bloom also runs at best
// performance. OnRenderImage reads these keywords back to choose its passes, so the passes and the
// composite shader agree.
void PostEffect::RefreshProperties()
{
    effectMaterial.SetKeyword("BLOOM", DrawsBloom());
    effectMaterial.SetKeyword("DEPTH_OF_FIELD", quality == PostEffectQuality::BestQuality && depthOfField.enabled);
    effectMaterial.SetColor("_BloomColor", bloom.tint * bloom.intensity);
    effectMaterial.SetColor("_ColorFilter", colorFilter);
    effectMaterial.SetFloat("_Saturation", saturation);
    needsRefresh = false;
}

ColorFormat PostEffect::WorkingFormat() const
{
    return UseCustomRTFormat() ? CustomRtFormat() : ColorFormat::Rgba8;
}

/// The camera's size, which a still smaller than the screen draws smaller: bloom and depth of field work at a share of
/// it, so that glow and blur reach as far across the picture whatever its size.
glm::ivec2 PostEffect::PictureSize(const RenderTexture& source) const
{
    const Camera* camera = TargetCamera();
    return camera ? glm::ivec2(camera->PixelSize()) : glm::ivec2(source.Size());
}

// Draws the layers of the bloom mask into a texture of their own. At downsampling 1 a 1920 by 1080
// picture gives 480 by 270, at 2 it gives 240 by 135. Without a camera the source stays unset, and
// the glow comes from the whole picture.
void PostEffect::DrawLayerSource(const RenderTexture& source)
{
    const Camera* camera = TargetCamera();
    if (!camera)
        return;
    bloomSource =
        Take(Reduced(PictureSize(source), WorkingDivisor * bloom.layerMaskDownsampling), WorkingFormat(), true);
    bloomSource->BindAsTarget();
    // Black and transparent where no layer draws, so those places add no glow.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Renderer::DrawWorld(*camera, bloom.cullingMask);
}

// Filters the source by the threshold into a small texture, then spreads what is left. With a
// pyramid count of 4 the blur reaches are 1, 2, 3 and 4 texels at best quality, and 1 and 2 at
// best performance. A count of 0 or less still blurs once.
Ref<RenderTexture> PostEffect::Glow(const Texture& source, glm::ivec2 pictureSize)
{
    static Material prefilter(PrefilterShader);
    prefilter.SetFloat("_Threshold", bloom.threshold);
    const bool isFast = quality == PostEffectQuality::BestPerformance;
    Ref<RenderTexture> glow = Take(Reduced(pictureSize, isFast ? FastDivisor : WorkingDivisor), WorkingFormat());
    Renderer::Blit(source, *glow, &prefilter);
    if (bloom.blur) {
        // Each pass reaches further, so a few passes spread the glow wide.
        const int passes = std::clamp(bloom.pyramidCount, 1, isFast ? FastBlurPasses : 6);
        for (int pass = 0; pass < passes; ++pass)
            Blur(glow, 1.0f + static_cast<float>(pass), WorkingFormat());
    }
    return glow;
}

// Needs a target camera, which the caller checks. Produces two textures of one size: the blur
// amount, left in the composite material, and the blurred picture, returned.
Ref<RenderTexture> PostEffect::FocusBlur(const RenderTexture& source)
{
    // Built once and shared by all effects, so the focus values are set before each use.
    static Material focusMaterial = [] {
        Material material(StockShaders::Depth);
        material.SetKeyword("FOCUS", true);
        return material;
    }();
    const Camera* camera = TargetCamera();
    float focus = depthOfField.focusDistance;
    if (focusTarget) {
        const Transform& eye = *camera->GetTransform();
        // The projection onto the view direction gives depth, not straight distance: a target 3
        // ahead and 4 to the side is in focus at 3, not 5.
        focus = glm::dot(focusTarget->Position() - eye.Position(), eye.Forward());
    }
    // The lower bound keeps a range of 0 from dividing by zero.
    const float sharpness = 1.0f / std::max(depthOfField.focusRange, 0.001f);
    focusMaterial.SetVector("_FocusParams", {focus, sharpness, 0, 0});

    // Where nothing was drawn lies the far plane.
    const glm::ivec2 size =
        Reduced(PictureSize(source), WorkingDivisor * static_cast<float>(std::max(depthOfField.downsampling, 1)));
    Ref<RenderTexture> amount = RenderTexturePool::Take(size.x, size.y);
    amount->BindAsTarget();
    // With focus 5 and range 2 the sharpness is 0.5: a far plane at 7 gives 0, fully sharp, and
    // one at 9 or beyond gives 1, fully blurred.
    glClearColor(std::clamp(std::abs(camera->farClip - focus) * sharpness - 1, 0.0f, 1.0f), 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The mask -1 has every bit set, so all layers are drawn.
    Renderer::DrawWorld(*camera, -1, &focusMaterial,
                        depthOfField.transparencySupport ? depthOfField.transparencyLayerMask : 0);
    effectMaterial.SetTexture("_FocusTex", amount);

    Ref<RenderTexture> blurred = Take(size, WorkingFormat());
    Renderer::Blit(source, *blurred);
    // The strongest blur is given in picture pixels, so it is divided for the smaller texture: 6
    // becomes a reach of 1.5 texels.
    Blur(blurred, std::max(depthOfField.maxBlur / WorkingDivisor, 0.5f), WorkingFormat());
    return blurred;
}

// Refreshes the material on each call, so fields changed directly take effect without being
// marked. When the frame gives way, the composite is skipped and the destination stays unwritten,
// but the clean-up still runs.
void PostEffect::OnRenderImage(const RenderTexture& source, const RenderTexture& destination)
{
    RefreshProperties();
    // A frame may give way after each step; `destination` is written by the last alone.
    if (!Renderer::GivesWay()) {
        Ref<RenderTexture> glow;
        Ref<RenderTexture> blurred;
        if (effectMaterial.IsKeywordEnabled("BLOOM")) {
            // A source set beforehand by a subclass is used as it is, and a mask of 0 means the
            // whole picture.
            if (!bloomSource && bloom.cullingMask != 0)
                DrawLayerSource(source);
            glow = Glow(bloomSource ? static_cast<const Texture&>(*bloomSource) : source, PictureSize(source));
            effectMaterial.SetTexture("_BloomTex", glow);
        }
        if (effectMaterial.IsKeywordEnabled("DEPTH_OF_FIELD") && TargetCamera()) {
            TargetCamera()->depthTextureMode = DepthTextureMode::Depth;
            blurred = FocusBlur(source);
            effectMaterial.SetTexture("_BlurTex", blurred);
        }
        if (!Renderer::GivesWay())
            Renderer::Blit(source, destination, &effectMaterial);
    }
    // Pooled textures go back as soon as nobody holds them: the source of the next frame is taken afresh.
    bloomSource = {};
    // The material holds references too. Left in place, they would keep the pool from counting
    // these textures as free.
    effectMaterial.SetTexture("_BloomTex", {});
    effectMaterial.SetTexture("_BlurTex", {});
    effectMaterial.SetTexture("_FocusTex", {});
}

} // namespace Orvel
