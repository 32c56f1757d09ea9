/*
 * Joins a shared vertex stage, fragment helpers, a caller's `Effect()` and a closing `main` into
 * one canvas shader. The closing part runs the effect, fades its result at each round mask, and
 * then drops weak pixels when drawing into the stencil. Preprocessor symbols choose the work for
 * textures, glyphs, shapes and masks. The default material uses the plain effect and is shared by
 * all callers.
 */
#include "engine/ui/graphics/canvas_shader.h"

namespace Orvel {
namespace {

// Each kind of quad gets a variant with only its own work in it, because a software renderer pays for both sides of
// every branch. Colours are blended as they are stored, not in linear light, which is what artists' tools do.

constexpr const char* VertexSource = R"(
uniform vec4 _TargetSize;
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexFromCorner;
layout(location = 3) in vec3 vertexEdge;
layout(location = 4) in vec4 vertexBorderColor;
out vec2 world;
out vec2 uv;
out vec4 color;
out vec2 fromCorner;
flat out vec3 edge;
flat out vec4 borderColor;
flat out float thickening;

void main()
{
    world = positionAndUv.xy;
    uv = positionAndUv.zw;
    color = vertexColor;
    fromCorner = vertexFromCorner;
    edge = vertexEdge;
    borderColor = vertexBorderColor;
    // Blended so, light strokes come out thinner than they should. This makes up for it.
    float lightness = dot(color.rgb, vec3(0.2126, 0.7152, 0.0722)) / max(color.a, 0.001);
    thickening = 0.5 * min(lightness, 1.0);
    gl_Position = vec4(world / _TargetSize.xy * 2.0 - 1.0, 0.0, 1.0);
})";

// Distances are negative inside an outline, so a hard edge gives cover 0.5 on the line and 1 half
// a pixel further in. With `edge.z` at 2, the border likewise gives way to the fill around
// distance -2. For glyphs, opaque white text at texel alpha 0.5 becomes 0.5 + 0.25 * 0.5 = 0.625,
// while black stays at 0.5.
constexpr const char* FragmentHead = R"(
uniform sampler2D _MainTex;
in vec2 world;
in vec2 uv;
in vec4 color;
in vec2 fromCorner;
flat in vec3 edge;
flat in vec4 borderColor;
flat in float thickening;
out vec4 result;

vec4 Sample(vec2 at)
{
#ifdef TEXTURED
    // Leans to the sharper of two mipmap levels.
    return texture(_MainTex, at, -0.3);
#else
    return vec4(1.0);
#endif
}

float DistanceToEdge(vec2 offset, float radius)
{
    return length(max(offset, 0.0)) + min(max(offset.x, offset.y), 0.0) - radius;
}

float PixelWidth(float value)
{
    return max(length(vec2(dFdx(value), dFdy(value))), 0.0001);
}

vec4 Shade(vec4 texel)
{
#ifdef STENCIL
    vec4 tint = vec4(1.0);
#else
    vec4 tint = color;
#endif
#if defined(GLYPH)
    return tint * (texel.a + texel.a * (1.0 - texel.a) * thickening);
#elif defined(SHAPE)
    float outside = DistanceToEdge(fromCorner, edge.x);
    float pixel = PixelWidth(outside);
    float cover = clamp(0.5 - outside / max(pixel, edge.y), 0.0, 1.0);
    cover = edge.y > pixel ? cover * cover * (3.0 - 2.0 * cover) : cover;
    vec4 border = borderColor * clamp(0.5 + (outside + edge.z) / pixel, 0.0, 1.0);
    return (border + tint * texel * (1.0 - border.a)) * cover;
#else
    return tint * texel;
#endif
}
)";

// The length of a mask's first axis is local units per screen pixel, so its edge fades over one
// pixel at any scale. The radii run from the corner at -x, +y through +x, +y and +x, -y to -x, -y.
// The stencil test comes after the masks, so that what they cut away is not written.
constexpr const char* FragmentTail = R"(
#if ROUND_MASKS > 0
// Three for each mask: the axes of the screen in its space; the screen's origin there, and its half size; its radii.
uniform vec4 _RoundMasks[3 * ROUND_MASKS];
#endif

void main()
{
    result = Effect();
#if ROUND_MASKS > 0
    for (int i = 0; i < 3 * ROUND_MASKS; i += 3) {
        vec2 local = _RoundMasks[i].xy * world.x + _RoundMasks[i].zw * world.y + _RoundMasks[i + 1].xy;
        vec2 radii = local.y > 0.0 ? _RoundMasks[i + 2].xy : _RoundMasks[i + 2].wz;
        float radius = local.x < 0.0 ? radii.x : radii.y;
        float outside = DistanceToEdge(abs(local) - _RoundMasks[i + 1].zw + radius, radius);
        result *= clamp(0.5 - outside / length(_RoundMasks[i].xy), 0.0, 1.0);
    }
#endif
#ifdef STENCIL
    if (result.a < 0.5)
        discard;
#endif
})";

const Shader DefaultShader = MakeCanvasShader("Canvas", "vec4 Effect() { return Shade(Sample(uv)); }");

} // namespace

Shader MakeCanvasShader(std::string name, std::string_view effect, ShaderValues defaults)
{
    // The effect must stand between the two parts: it calls helpers defined before it, and `main`
    // after it calls the effect.
    return {std::move(name), VertexSource, FragmentHead + std::string(effect) + FragmentTail, std::move(defaults)};
}

const Material& DefaultCanvasMaterial()
{
    // Built at the first call; later calls return the same object.
    static const Material material(DefaultShader);
    return material;
}

} // namespace Orvel
