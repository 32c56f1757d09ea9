// The shader of the images that show rendering units.

#include "engine/ui/graphics/canvas_shader.h"
#include "stage/graphics/post_effect_custom.h"

namespace Orvel {
namespace {

// The unit's camera clears to transparent black. With its post effect on, the finished picture has lost how much of
// each pixel the member covers, which the bloom source, taken before the effect, still knows; her glow shows too.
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
    picture.rgb *= picture.a;
#endif
    return Shade(picture);
})";

const Shader RenderingUnitImageShader =
    MakeCanvasShader(std::string(PostEffectCustom::RenderingUnitImageShaderName), RenderingUnitImageEffect);

} // namespace
} // namespace Orvel
