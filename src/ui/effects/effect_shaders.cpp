/*
 * Defines the canvas shaders of the UI effects, each as a GLSL body registered under its name with
 * default values for its uniforms. Components create materials by those names and set the uniforms
 * by the same strings, so a uniform renamed here must be renamed there too. The three that lay a
 * picture over an area take a matrix from WorldToUnitSquare, which turns a world position into
 * picture coordinates.
 */
#include "ui/effects/effect_shaders.h"

#include "engine/ui/graphics/canvas_shader.h"
#include "engine/ui/graphics/placement.h"

namespace Orvel {
namespace {

const Matrix4 Identity(1);
const Ref<Texture> NoTexture;

// Each sample turns by the golden angle, and the square root spreads the samples evenly over the
// area instead of crowding the middle. A sample count of 8 takes 16 samples. On a texture 512
// wide, a reach of 0.05 leaves a gap of 25.6 * sqrt(3.14 / 16), about 11 texels, and so reads near
// level 3.5. Dividing by the total weight keeps the brightness the same for any `_Equable`.
constexpr const char* BlurEffect = R"(
uniform float _SampleCount, _HorizontalIntensity, _VerticalIntensity, _BlurIntensity, _Equable;

vec4 Effect()
{
#ifdef TEXTURED
    const mat2 goldenTurn = mat2(-0.7373688, 0.6754903, -0.6754903, -0.7373688);
    vec2 reach = vec2(_HorizontalIntensity, _VerticalIntensity) * _BlurIntensity;
    float count = 2.0 * clamp(_SampleCount, 1.0, 32.0);
    // A smaller mipmap level fills the gaps between the samples, which lie on a spiral.
    vec2 gap = reach * vec2(textureSize(_MainTex, 0)) * sqrt(3.14 / count);
    float level = log2(max(min(gap.x, gap.y), 1.0));
    vec2 heading = vec2(1.0, 0.0);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (float i = 0.5; i < count; i += 1.0) {
        float weight = mix(exp(-3.0 * i / count), 1.0, _Equable);
        sum += weight * textureLod(_MainTex, uv + heading * reach * sqrt(i / count), level);
        total += weight;
        heading = goldenTurn * heading;
    }
    return Shade(sum / total);
#else
    return Shade(vec4(1.0));
#endif
})";

// These match the initial values of UIBlur's fields.
const Shader BlurShader = MakeCanvasShader(Shaders::Blur, BlurEffect,
                                           {{"_SampleCount", 8.0f},
                                            {"_HorizontalIntensity", 0.5f},
                                            {"_VerticalIntensity", 0.5f},
                                            {"_BlurIntensity", 0.1f},
                                            {"_Equable", 1.0f}});

// The distance is divided by the radii, so the ellipse's edge lies at 1 whatever its shape. A
// softness of 0.2 blends from 0.8 to 1, and the pixel term keeps a narrow band at softness 0,
// where smoothstep would otherwise get two equal edges. Colours are multiplied by their alpha
// before mixing, and brightness touches the inside only.
constexpr const char* CircleEffect = R"(
uniform vec4 _InsideColor, _OutsideColor;
uniform float _Brightness, _Softness, _Width, _Height;

vec4 Effect()
{
    float fromCenter = length((uv - 0.5) / max(vec2(_Width, _Height), 0.0001));
    float outside = smoothstep(1.0 - max(_Softness, 1.5 * PixelWidth(fromCenter)), 1.0, fromCenter);
    vec4 paint = mix(vec4(_InsideColor.rgb * _Brightness, 1.0) * _InsideColor.a,
                     vec4(_OutsideColor.rgb, 1.0) * _OutsideColor.a, outside);
    return Shade(Sample(uv)) * paint;
})";

const Shader CircleShader = MakeCanvasShader(Shaders::Circle, CircleEffect,
                                             {{"_InsideColor", Vector4(1)},
                                              {"_OutsideColor", Vector4(0, 0, 0, 1)},
                                              {"_Brightness", 1.0f},
                                              {"_Softness", 0.0f},
                                              {"_Width", 0.5f},
                                              {"_Height", 0.5f}});

// Only the mask's alpha counts. It scales all four channels, because the colour is already
// multiplied by its alpha.
constexpr const char* AlphaMaskEffect = R"(
uniform sampler2D _AlphaMaskTex;
uniform mat4 _WorldToMaskMatrix;

vec4 Effect()
{
    return Shade(Sample(uv)) * texture(_AlphaMaskTex, (_WorldToMaskMatrix * vec4(world, 0.0, 1.0)).xy).a;
})";

const Shader AlphaMaskShader = MakeCanvasShader(Shaders::SeparationAlphaMask, AlphaMaskEffect,
                                                {{"_AlphaMaskTex", NoTexture}, {"_WorldToMaskMatrix", Identity}});

// The dark parts of the rule appear first.
constexpr const char* TransitionEffect = R"(
uniform sampler2D _SeparationTex;
uniform mat4 _WorldToSeparationTexMatrix;
uniform float _Brighten, _Power, _Width;

vec4 Effect()
{
    vec2 at = (_WorldToSeparationTexMatrix * vec4(world, 0.0, 1.0)).xy;
    // Kept off both ends, so that even with no soft edge the wipe starts with nothing and ends with all.
    float rule = mix(0.002, 0.998, texture(_SeparationTex, at).r);
    float shown = clamp((_Power + _Width - rule) / max(_Width, 0.001), 0.0, 1.0);
    vec4 base = Shade(Sample(uv));
    return vec4(base.rgb + _Brighten * (1.0 - shown) * base.a, base.a) * shown;
})";

// At these defaults the graphic shows whole: the highest rule value gives (1 - 0.998) / 0.001 = 2,
// clamped to 1. At a power of 0 the lowest gives (0 - 0.002) / 0.001 = -2, clamped to 0.
const Shader TransitionShader = MakeCanvasShader(Shaders::SeparationTransition, TransitionEffect,
                                                 {{"_SeparationTex", NoTexture},
                                                  {"_WorldToSeparationTexMatrix", Identity},
                                                  {"_Brighten", 0.0f},
                                                  {"_Power", 1.0f},
                                                  {"_Width", 0.0f}});

// The offset slides the picture to the right, by its own width for 1. Cut out, it is clear beyond its edges.
constexpr const char* BlendMaskEffect = R"(
uniform sampler2D _BlendMaskTex;
uniform mat4 _WorldToBlendMaskTexMatrix;
uniform vec4 _BlendMaskColor;
uniform float _OffsetValue;

vec4 Effect()
{
    vec2 at = (_WorldToBlendMaskTexMatrix * vec4(world, 0.0, 1.0)).xy - vec2(_OffsetValue, 0.0);
    vec4 mask = texture(_BlendMaskTex, at) * vec4(_BlendMaskColor.rgb, 1.0) * _BlendMaskColor.a;
#ifdef CUT_OUT
    mask *= float(at == clamp(at, 0.0, 1.0));
#endif
    vec4 base = Shade(Sample(uv));
#if defined(BLENDMODE_ADD)
    return vec4(min(base.rgb + mask.rgb * base.a, base.a), base.a);
#elif defined(BLENDMODE_MUL)
    return vec4(base.rgb * (mask.rgb + 1.0 - mask.a), base.a);
#elif defined(BLENDMODE_OVERLAY)
    vec3 darker = 2.0 * base.rgb * mask.rgb;
    vec3 lighter = base.a * mask.a - 2.0 * (base.a - base.rgb) * (mask.a - mask.rgb);
    return vec4(mix(darker, lighter, step(base.a, 2.0 * base.rgb)) + base.rgb * (1.0 - mask.a), base.a);
#elif defined(BLENDMODE_UNMASK)
    return base * (1.0 - mask.a);
#else
    return base * mask.a;
#endif
})";

// With no keyword that the shader tests, the last branch runs and keeps the base where the mask is
// opaque. In the multiplying mode a clear mask has zero colour and alpha, so the factor is 1 and
// the base is unchanged.
const Shader BlendMaskShader = MakeCanvasShader(Shaders::TextureBlendMask, BlendMaskEffect,
                                                {{"_BlendMaskTex", NoTexture},
                                                 {"_WorldToBlendMaskTexMatrix", Identity},
                                                 {"_BlendMaskColor", Vector4(1)},
                                                 {"_OffsetValue", 0.0f}});

} // namespace

Matrix4 WorldToUnitSquare(const RectTransform& area)
{
    const Placement placement = Placement::Of(area);
    const Rect& rect = area.GetRect();
    // Its origin is the rectangle's lowest corner and its axes are the full sides, so (0, 0) and
    // (1, 1) are opposite corners. For an upright area of 200 by 100 with that corner at (50, 20),
    // the inverse takes (150, 70) to (0.5, 0.5).
    const Placement square{placement.Map(rect.Min()), placement.right * rect.width, placement.up * rect.height};
    // An area with a side of zero has no inverse. The zero placement then sends every point to (0,
    // 0).
    const Placement inverse = square.Inverse().value_or(Placement{{0, 0}, {0, 0}, {0, 0}});
    // The vectors are columns, so the origin goes last, where the 1 in the shaders' `vec4(world,
    // 0.0, 1.0)` adds it.
    return {Vector4(inverse.right, 0, 0), Vector4(inverse.up, 0, 0), Vector4(0, 0, 1, 0),
            Vector4(inverse.origin, 0, 1)};
}

} // namespace Orvel
