// The shader of the images that show rendering units.

#include "engine/ui/graphics/canvas_shader.h"
#include "stage/graphics/post_effect_custom.h"

namespace Orvel {
namespace {

// The unit's camera clears to transparent black, and what it draws there is already multiplied by how much of each
// pixel the member covers, as every colour on the GPU is. With its post effect on, the finished picture has lost that
// cover, which the bloom source, taken before the effect, still knows; her glow shows too. With it off, the picture
// keeps its cover, and only light added where she is not (a spark, a rim beyond her outline) is held to it, so that
// it does not brighten the screen behind her. Multiplying by the cover once more would darken her outline.
constexpr const char* RenderingUnitImageEffect = R"(
uniform sampler2D _SourceTex;

vec4 Effect()
{
    vec4 picture = Sample(uv);
#ifdef USE_SOURCE_TEX_ON
    float glow = max(picture.r, max(picture.g, picture.b));
    picture.a = max(texture(_SourceTex, uv).a, clamp(glow, 0.0, 1.0));
#endif
#ifdef _MULTIPLYRGB_ON
    picture.rgb = min(picture.rgb, vec3(picture.a));
#endif
    return Shade(picture);
})";

const Shader RenderingUnitImageShader =
    MakeCanvasShader(std::string(PostEffectCustom::RenderingUnitImageShaderName), RenderingUnitImageEffect);

} // namespace
} // namespace Orvel
