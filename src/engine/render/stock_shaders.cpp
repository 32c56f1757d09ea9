/*
 * Defines the shaders for the surfaces and particles of the 3D world, joined at start-up from
 * shared pieces of GLSL. Meshes go through `Vertex3D`, which places a vertex by the object's
 * matrix or, with `SKINNED`, by four weighted joints; particles go through `ParticleVertex`. Both
 * pass on the same five outputs, which `FragmentHead` takes in beside the fog, the lights and
 * `Finish`. A surface's body works out a colour and ends in `Finish`, while depth and particles
 * write `result` themselves.
 */
#include "engine/render/stock_shaders.h"

#include "engine/render/material.h"

namespace Orvel {
namespace {

// A software renderer pays for every instruction of every pixel, so these stay short, and light in the space of the
// stored colours, as artists paint.

constexpr const char* Vertex3D = R"(
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 3) in vec2 vertexUv0;
layout(location = 4) in vec2 vertexUv1;
layout(location = 5) in vec4 vertexColor;
#ifdef SKINNED
layout(location = 6) in uvec4 vertexJoints;
layout(location = 7) in vec4 vertexWeights;
uniform mat4 _Bones[96];
uniform float _BoneCount;
#endif
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec2 uv1;
out vec4 color;

#ifdef SKINNED
mat4 Bone(uint joint)
{
    return int(joint) < int(_BoneCount) ? _Bones[joint] : _ObjectToWorld;
}
#endif

void main()
{
#ifdef SKINNED
    mat4 toWorld = Bone(vertexJoints.x) * vertexWeights.x + Bone(vertexJoints.y) * vertexWeights.y +
                   Bone(vertexJoints.z) * vertexWeights.z + Bone(vertexJoints.w) * vertexWeights.w;
#else
    mat4 toWorld = _ObjectToWorld;
#endif
    vec4 world = toWorld * vec4(vertexPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(toWorld) * vertexNormal;
    uv = vertexUv0;
    uv1 = vertexUv1;
    color = vertexColor;
    gl_Position = _MatrixVP * world;
})";

// Comes before every fragment body. In `ToLight`, a `_LightPosition` with w 0 is a direction and
// one with w 1 a place, whose light fades with the squared distance: with a colour w of 0.01 it
// keeps 0.75 at 5 units and ends at 10. A spot's w is the cosine at its cone's edge and must stay
// below 1, or the division fails. The arrays hold four lights, so `LIGHT_COUNT` must not exceed 4.
// `Finish` mixes in the fog before multiplying by alpha, so that a translucent surface adds only
// its share of the fog's colour.
constexpr const char* FragmentHead = R"(
uniform vec4 _AmbientColor;
uniform vec4 _FogColor;
uniform vec4 _WorldSpaceCameraPos;
uniform vec4 _FogParams;
uniform float _LightCount;
// How many lights the drawing has, when it says. A software renderer runs a loop through to its end whatever the
// lights are, so the loops over them stop where they do.
#ifndef LIGHT_COUNT
#define LIGHT_COUNT 4
#endif
uniform vec4 _LightPosition[4];
uniform vec4 _LightColor[4];
uniform vec4 _LightSpot[4];
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec2 uv1;
in vec4 color;
out vec4 result;

// Linear in the distance from the eye, worked out for each pixel so that big surfaces fog evenly.
float FogFactor()
{
    float distance = length(worldPosition - _WorldSpaceCameraPos.xyz);
    return _FogParams.z * clamp((distance - _FogParams.x) * _FogParams.y, 0.0, 1.0);
}

// Towards the light, with its colour at this distance in rgb.
vec3 ToLight(int index, out vec3 light)
{
    vec4 place = _LightPosition[index];
    vec3 offset = place.xyz - worldPosition * place.w;
    float squared = max(dot(offset, offset), 0.000001);
    vec3 direction = offset * inversesqrt(squared);
    float fade = place.w > 0.5 ? clamp(1.0 - squared * _LightColor[index].w, 0.0, 1.0) : 1.0;
    vec4 spot = _LightSpot[index];
    // The outer quarter of a spot's cone fades out; other lights have a cone that holds everything.
    fade *= clamp((dot(-direction, spot.xyz) - spot.w) / (1.0 - spot.w) * 4.0, 0.0, 1.0);
    light = _LightColor[index].rgb * fade;
    return direction;
}

vec3 Lambert(vec3 normal)
{
    vec3 total = _AmbientColor.rgb;
    for (int index = 0; index < LIGHT_COUNT; ++index) {
        if (float(index) >= _LightCount)
            break;
        vec3 light;
        vec3 direction = ToLight(index, light);
        total += light * max(dot(normal, direction), 0.0);
    }
    return total;
}

vec4 Finish(vec3 rgb, float alpha)
{
    rgb = mix(rgb, _FogColor.rgb, FogFactor());
    return vec4(rgb * alpha, alpha);
}
)";

// The head goes first because GLSL needs a function declared before it is called. A `#define` that
// the head or the body tests has to be put in front of the result.
std::string Fragment(std::string_view body)
{
    return std::string(FragmentHead) + std::string(body);
}

// Goes between the head, whose `ToLight` it calls, and a `main` that calls `Toon`. With a
// threshold of 0.45 the step runs from 0.41 to 0.49, so a surface is fully lit until it turns
// slightly past the key's edge, at a dot product of -0.02, and fully shaded from -0.18. Dividing
// by the largest channel keeps the hue: a light of (2, 1, 1) becomes (1, 0.5, 0.5). Where that
// gives 0.6, another light of 0.5 adds 0.5 * 0.4 and makes 0.8. Rim and emission come on top and
// are not capped. `_RimPower` must be above 0, as `pow` is undefined for 0 to the power of 0.
constexpr const char* ToonLight = R"(
uniform vec4 _ShadeColor;
uniform float _ShadeThreshold;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _EmissionColor;

// Two tones with a soft step between, set by the first light (the key); the shade is a share of the lit colour, and
// a white key of intensity 1 shows the painted colour as it is. Ambient light fills in only where the key is weaker.
// Then a rim where the surface turns away.
vec3 Toon(vec3 base)
{
    vec3 normal = normalize(worldNormal);
    vec3 key = vec3(0.0);
    vec3 others = vec3(0.0);
    vec3 tone = vec3(1.0);
    for (int index = 0; index < LIGHT_COUNT; ++index) {
        if (float(index) >= _LightCount)
            break;
        vec3 light;
        vec3 direction = ToLight(index, light);
        float lit = smoothstep(_ShadeThreshold - 0.04, _ShadeThreshold + 0.04, dot(normal, direction) * 0.5 + 0.5);
        if (index == 0) {
            tone = mix(_ShadeColor.rgb, vec3(1.0), lit);
            key = light;
        } else {
            others += light * lit;
        }
    }
    vec3 eye = normalize(_WorldSpaceCameraPos.xyz - worldPosition);
    float rim = pow(1.0 - clamp(dot(normal, eye), 0.0, 1.0), _RimPower) * _RimColor.a;
    // Coloured washes fill what the key leaves dark, as a screen blend does, so that no sum of lights makes a figure
    // brighter than she is painted and the key keeps her colours where it falls.
    vec3 lit = max(key, _AmbientColor.rgb) * tone;
    lit /= max(max(lit.r, max(lit.g, lit.b)), 1.0);
    vec3 light = lit + min(others, vec3(1.0)) * (1.0 - lit);
    return base * light + _RimColor.rgb * rim + _EmissionColor.rgb;
}
)";

// Has to stand above the shaders that take it: constants in one file are built from top to bottom,
// and these read it while they are built. The alpha of `_RimColor` is the rim's strength, and a
// black `_EmissionColor` adds nothing.
const ShaderValues ToonDefaults{{"_Color", glm::vec4(1)},
                                {"_MainTex", Ref<Texture>()},
                                {"_ShadeColor", glm::vec4(0.66f, 0.56f, 0.68f, 1)},
                                {"_ShadeThreshold", 0.45f},
                                {"_RimColor", glm::vec4(1, 0.95f, 0.95f, 0.35f)},
                                {"_RimPower", 3.0f},
                                {"_EmissionColor", glm::vec4(0, 0, 0, 1)}};

ShaderValues With(ShaderValues values, ShaderValues more)
{
    values.merge(more);
    return values;
}

// Tint and vertex colour multiply the picture before the light does, so they leave the rim and the
// emission alone. Fog comes last and covers those too.
const Shader BodyShader(std::string(StockShaders::Body), Vertex3D, Fragment(std::string(ToonLight) + R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main()
{
    vec4 base = texture(_MainTex, uv) * _Color * color;
    result = Finish(Toon(base.rgb), base.a);
})"),
                        ToonDefaults);

// `_MaskChannel` picks the mask's red at 0, green at 1 and blue at 2, compared at the halves
// because it is a float. The tint multiplies the skin by as much as the mask says: at 0.5, with a
// `_BlendColor` of (1, 0.5, 0.5, 1), green and blue keep 0.75. Its default alpha of 0 turns the
// tint off. The size of a pixel comes from how far the world position moves to the next one, so it
// follows distance, lens and resolution alike; `_FarOnly` 0 ignores it.
const Shader FaceShader(std::string(StockShaders::Face), Vertex3D, Fragment(std::string(ToonLight) + R"(
uniform sampler2D _MainTex;
uniform sampler2D _TintMask;
uniform vec4 _Color;
uniform float _MaskChannel;
uniform vec4 _BlendColor;
uniform float _FarOnly;
void main()
{
    vec4 base = texture(_MainTex, uv) * _Color * color;
    vec4 mask = texture(_TintMask, uv);
    float amount = (_MaskChannel < 0.5 ? mask.r : _MaskChannel < 1.5 ? mask.g : mask.b) * _BlendColor.a;
    base.rgb = mix(base.rgb, base.rgb * _BlendColor.rgb, amount);
    // Marks for a face seen from afar come in as a pixel grows from 1.6 to 3 mm of the face, where its own small
    // shapes thin to nothing; nearer they are not drawn.
    float pixel = max(length(dFdx(worldPosition)), length(dFdy(worldPosition)));
    float far = smoothstep(0.0016, 0.003, pixel);
    result = Finish(Toon(base.rgb), base.a * mix(1.0, far, _FarOnly));
})"),
                        With(ToonDefaults, {{"_TintMask", Ref<Texture>()},
                                            {"_MaskChannel", 0.0f},
                                            {"_FarOnly", 0.0f},
                                            {"_BlendColor", glm::vec4(1, 1, 1, 0)},
                                            {"_RimColor", glm::vec4(1, 0.95f, 0.95f, 0.15f)}}));

// The light is worked out for one fixed normal, so the eyeball shows no shading of its own shape.
// The 0.35 keeps eyes readable in the dark: ambient light of 0.2 and no lamps give 0.06 + 0.2 +
// 0.35 = 0.61. The highlight is laid on after the light and so does not dim with it.
// `_HighlightAmount` scales its alpha along with its colour, so 0 leaves the eye below untouched.
// The `_ST` values hold a scale in xy and an offset in zw.
const Shader EyeShader(std::string(StockShaders::Eye), Vertex3D, Fragment(R"(
uniform sampler2D _MainTex;
uniform sampler2D _PupilTex;
uniform sampler2D _HilightTex;
uniform vec4 _Color;
uniform vec4 _PupilTex_ST;
uniform vec4 _HilightTex_ST;
uniform float _HighlightAmount;

// Straight-alpha layering of texels that the GPU holds multiplied by their alpha.
vec3 Over(vec3 under, vec4 over)
{
    return under * (1.0 - over.a) + over.rgb;
}

void main()
{
    vec4 white = texture(_MainTex, uv) * _Color;
    vec4 pupil = texture(_PupilTex, uv * _PupilTex_ST.xy + _PupilTex_ST.zw);
    vec4 highlight = texture(_HilightTex, uv * _HilightTex_ST.xy + _HilightTex_ST.zw) * _HighlightAmount;
    vec3 light = min(Lambert(vec3(0.0, 0.0, -1.0)) * 0.3 + _AmbientColor.rgb + 0.35, vec3(1.0));
    vec3 rgb = Over(white.rgb, pupil) * light;
    result = Finish(Over(rgb, highlight), white.a);
})"),
                       {{"_Color", glm::vec4(1)},
                        {"_MainTex", Ref<Texture>()},
                        {"_PupilTex", Ref<Texture>()},
                        {"_HilightTex", Ref<Texture>()},
                        {"_PupilTex_ST", glm::vec4(1, 1, 0, 0)},
                        {"_HilightTex_ST", glm::vec4(1, 1, 0, 0)},
                        {"_HighlightAmount", 1.0f}});

// Shines by itself: no light is read, but fog still covers it. Alpha is fixed at 1, so see-through
// parts of the picture do not open the screen to what is behind it.
const Shader ScreenShader(std::string(StockShaders::Screen), Vertex3D, Fragment(R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Brightness;
void main()
{
    vec4 picture = texture(_MainTex, uv) * _Color;
    result = Finish(picture.rgb * _Brightness, 1.0);
})"),
                          {{"_Color", glm::vec4(1)}, {"_MainTex", Ref<Texture>()}, {"_Brightness", 1.0f}});

// The reflection is read at the pixel's own place in the target, not at the mesh's `uv`: pixel 480
// of a width of 1920 reads at 0.25. So `_ScreenParams` must hold the size of the target being
// drawn, and `_ReflectionTex` must span the same view. The reflection is not lit again, only
// fogged with the rest.
const Shader MirrorShader(std::string(StockShaders::Mirror), Vertex3D, Fragment(R"(
uniform sampler2D _MainTex;
uniform sampler2D _ReflectionTex;
uniform vec4 _Color;
uniform float _Reflectivity;
uniform vec4 _ScreenParams;
void main()
{
    vec4 base = texture(_MainTex, uv) * _Color;
    vec3 lit = base.rgb * Lambert(normalize(worldNormal));
    vec3 reflection = texture(_ReflectionTex, gl_FragCoord.xy / _ScreenParams.xy).rgb;
    result = Finish(mix(lit, reflection, _Reflectivity), base.a);
})"),
                          {{"_Color", glm::vec4(1)},
                           {"_MainTex", Ref<Texture>()},
                           {"_ReflectionTex", Ref<Texture>()},
                           {"_Reflectivity", 0.5f}});

// Unlike `Toon`, the sum of the lights is not capped, so several lamps can push a colour past the
// painted one. The normal is normalized here because interpolation, or a scaled object matrix,
// changes its length.
const Shader
    LitShader(std::string(StockShaders::Lit), Vertex3D, Fragment(R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
void main()
{
    vec4 base = texture(_MainTex, uv) * _Color * color;
    result = Finish(base.rgb * Lambert(normalize(worldNormal)) + _EmissionColor.rgb, base.a);
})"),
              {{"_Color", glm::vec4(1)}, {"_MainTex", Ref<Texture>()}, {"_EmissionColor", glm::vec4(0, 0, 0, 1)}});

const Shader UnlitShader(std::string(StockShaders::Unlit), Vertex3D, Fragment(R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main()
{
    vec4 base = texture(_MainTex, uv) * _Color * color;
    result = Finish(base.rgb, base.a);
})"),
                         {{"_Color", glm::vec4(1)}, {"_MainTex", Ref<Texture>()}});

// Packs the distance, as a share of `_ProjectionParams.y`, into two channels, since one of eight
// bits has only 256 steps. A depth of 0.5 gives 127/255 in red and 0.5 in green, and red + green /
// 255 restores it. With `FOCUS` and the default (5, 0.5), everything from 3 to 7 units away is
// sharp, 8 gives 0.5, and 9 or more is wholly blurred. Fog is left out, as it would alter the
// values.
const Shader DepthShader(std::string(StockShaders::Depth), Vertex3D, Fragment(R"(
uniform vec4 _ProjectionParams;
uniform vec4 _FocusParams;
void main()
{
    float distance = length(worldPosition - _WorldSpaceCameraPos.xyz);
#ifdef FOCUS
    // How far out of focus, which stays smooth when it is sampled between texels, as packed depth would not.
    result = vec4(clamp(abs(distance - _FocusParams.x) * _FocusParams.y - 1.0, 0.0, 1.0), 0.0, 0.0, 1.0);
#else
    float depth = clamp(distance / _ProjectionParams.y, 0.0, 1.0);
    float high = floor(depth * 255.0) / 255.0;
    result = vec4(high, (depth - high) * 255.0, 0.0, 1.0);
#endif
})"),
                         {{"_FocusParams", glm::vec4(5, 0.5f, 0, 0)}});

// Spreads each particle's corners along the camera's right and up, so that it faces the viewer.
// `vertexPosition` is the middle of a plain particle but the lower end of a glow stick, whose
// corner is raised by 0.5 before it turns. The sine swings a stick by `_Swing` degrees to either
// side, and the phase keeps sticks with different ones out of step.
constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec3 vertexPosition;
layout(location = 3) in vec2 vertexUv0;
layout(location = 4) in vec2 vertexUv1;
layout(location = 5) in vec4 vertexColor;
uniform mat4 _MatrixVP;
uniform vec4 _WorldSpaceCameraPos;
uniform vec4 _CameraRight;
uniform vec4 _CameraUp;
uniform float _WaveTime;
uniform float _Swing;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec2 uv1;
out vec4 color;

void main()
{
    // The corner, from -0.5 to 0.5 across; x is the particle's size and y its own phase.
    vec2 corner = vertexUv0 - 0.5;
#ifdef GLOW_STICK
    // A stick, a third as wide as it is tall, swings about its lower end.
    corner.x *= 0.35;
    float angle = sin(_WaveTime + vertexUv1.y) * radians(_Swing);
    corner.y += 0.5;
    corner = vec2(corner.x * cos(angle) - corner.y * sin(angle), corner.x * sin(angle) + corner.y * cos(angle));
#endif
    vec3 world = vertexPosition + (_CameraRight.xyz * corner.x + _CameraUp.xyz * corner.y) * vertexUv1.x;
    worldPosition = world;
    worldNormal = vec3(0.0, 0.0, -1.0);
    uv = vertexUv0;
    uv1 = vertexUv1;
    color = vertexColor;
    gl_Position = _MatrixVP * vec4(world, 1.0);
})";

// Additive light fades into the fog by going dark, not by taking the fog's colour. Without a picture of its own a
// particle is a soft dot, and a glow stick a bright core in a halo; `_Softness` 0 leaves the picture's own outline.
constexpr const char* ParticleFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Softness;

float Outline()
{
    vec2 offset = uv - 0.5;
#ifdef GLOW_STICK
    // Along the stick, distance to its middle line, with the ends rounded.
    offset.y = max(abs(offset.y) - 0.3, 0.0) * 2.5;
    float distance = length(offset) * 2.0;
    return clamp(1.0 - distance, 0.0, 1.0) * 0.6 + step(distance, 0.35) * 0.6;
#else
    float distance = length(offset) * 2.0;
    float disc = clamp(1.0 - distance, 0.0, 1.0);
    return disc * disc;
#endif
}

void main()
{
    vec4 texel = texture(_MainTex, uv) * _Color * color;
    texel.a *= mix(1.0, Outline(), _Softness);
    result = vec4(texel.rgb * texel.a, texel.a) * (1.0 - FogFactor());
})";

// With `_Softness` 1 the dot keeps a quarter of its strength halfway to its edge, 0.5 squared, and
// nothing in the corners. Fog scales colour and alpha together.
const Shader ParticleShader(std::string(StockShaders::Particle), ParticleVertex, Fragment(ParticleFragment),
                            {{"_Color", glm::vec4(1)}, {"_MainTex", Ref<Texture>()}, {"_Softness", 1.0f}});

// The definition is needed in both stages: the vertex stage shapes and swings the stick, the
// fragment stage draws its core and halo. It ends in a line break because a `#define` takes the
// rest of its line.
const Shader GlowStickShader(std::string(StockShaders::GlowStick), std::string("#define GLOW_STICK\n") + ParticleVertex,
                             std::string("#define GLOW_STICK\n") + Fragment(ParticleFragment),
                             {{"_Color", glm::vec4(1)},
                              {"_MainTex", Ref<Texture>()},
                              {"_WaveTime", 0.0f},
                              {"_Swing", 25.0f},
                              {"_Softness", 1.0f}});

} // namespace
} // namespace Orvel
