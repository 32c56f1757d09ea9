/*
 * Paints an image with a gradient of two colours, either as a flat silhouette or as a brightening
 * layer. The component gives its image a material of its own, writes the requested values into it
 * and picks the shader variant by keyword. Without the enable or screen keyword the shader leaves
 * the texel as it was.
 */
#include "stage/effects/silhouette_effect.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas_shader.h"

namespace Orvel {
namespace {

// Dividing by the summed parts of the heading makes `along` run from 0 to 1 across the image at
// any angle. `_Amount` 0 gives `_FromColor` everywhere, 1 gives `_ToColor`, and 0.5 a full
// gradient between them. Below the cutoff, the enable variant fades the texel out by the paint's
// alpha, while the screen variant leaves it alone. With alpha 1, a channel of 0.5 screened with
// 0.5 becomes 0.75.
constexpr const char* SilhouetteSource = R"(
uniform vec4 _FromColor, _ToColor, _ScreenColor;
uniform float _Cutoff, _EulerAngles, _Amount;

vec4 Effect()
{
    vec4 texel = Sample(uv);
    vec2 heading = vec2(cos(radians(_EulerAngles)), sin(radians(_EulerAngles)));
    float along = dot(uv - 0.5, heading) / (abs(heading.x) + abs(heading.y)) + 0.5;
    vec4 paint = mix(_FromColor, _ToColor, clamp(2.0 * _Amount - along, 0.0, 1.0));
#if defined(_SILHOUETTESTATE_ENABLE)
    texel = mix(texel, vec4(paint.rgb, 1.0) * texel.a * step(_Cutoff, texel.a), paint.a);
#elif defined(_SILHOUETTESTATE_SCREEN)
    texel.rgb += (texel.a - texel.rgb) * paint.rgb * _ScreenColor.rgb * paint.a * step(_Cutoff, texel.a);
#endif
    return Shade(texel);
})";

// `UpdateMaterialProperty` never writes the screen colour, so a material made from this shader
// keeps white, which does not tint.
const Shader SilhouetteShader =
    MakeCanvasShader(SilhouetteShaderName, SilhouetteSource,
                     {{SilhouetteEffectMaterialPropertyNames::CutoffMaterialPropertyName, 0.0f},
                      {SilhouetteEffectMaterialPropertyNames::FromColorMaterialPropertyName, Vector4(1)},
                      {SilhouetteEffectMaterialPropertyNames::ToColorMaterialPropertyName, Vector4(1)},
                      {SilhouetteEffectMaterialPropertyNames::EulerAnglesMaterialPropertyName, 0.0f},
                      {SilhouetteEffectMaterialPropertyNames::ScreenColorMaterialPropertyName, Vector4(1)},
                      {SilhouetteEffectMaterialPropertyNames::AmountMaterialPropertyName, 0.0f},
                      {SilhouetteEffectMaterialPropertyNames::SilhouetteStateMaterialPropertyName, 0.0f}});

} // namespace

REGISTER_COMPONENT(SilhouetteEffect);

void SilhouetteEffect::UpdateMaterialProperty(const SilhouetteEffectMaterialPropertyInfo& info)
{
    if (!silhouetteEffectImage)
        return;
    if (!copyMaterial) {
        // Copying the image's material once keeps these values away from other users of it. Later
        // calls write into the same copy.
        const Ref<Material>& shared = silhouetteEffectImage->GetMaterial();
        copyMaterial = shared ? New<Material>(*shared) : New<Material>(SilhouetteShader);
    }
    copyMaterial->SetFloat(SilhouetteEffectMaterialPropertyNames::CutoffMaterialPropertyName, info.Cutoff);
    copyMaterial->SetColor(SilhouetteEffectMaterialPropertyNames::FromColorMaterialPropertyName, info.FromColor);
    copyMaterial->SetColor(SilhouetteEffectMaterialPropertyNames::ToColorMaterialPropertyName, info.ToColor);
    copyMaterial->SetFloat(SilhouetteEffectMaterialPropertyNames::EulerAnglesMaterialPropertyName, info.EulerAngles);
    copyMaterial->SetFloat(SilhouetteEffectMaterialPropertyNames::AmountMaterialPropertyName, info.Amount);
    SwitchKeywords(*copyMaterial, info.SilhouetteState);
    silhouetteEffectImage->SetMaterial(copyMaterial);
}

void SilhouetteEffect::SwitchKeywords(Material& material, SilhouetteState state)
{
    material.SetFloat(SilhouetteEffectMaterialPropertyNames::SilhouetteStateMaterialPropertyName,
                      static_cast<float>(state));
    // For an undefined state the number is already written, but the keywords of the last valid
    // state stay.
    if (!IsDefined(state))
        return;
    // All three keywords are written each time, so the one from the previous state is switched
    // off.
    material.SetKeyword(SilhouetteStateKeywardNames::StateEnableKeywordName, state == SilhouetteState::Enable);
    material.SetKeyword(SilhouetteStateKeywardNames::StateScreenKeywordName, state == SilhouetteState::Screen);
    material.SetKeyword(SilhouetteStateKeywardNames::StateDisableKeywordName, state == SilhouetteState::Disable);
}

} // namespace Orvel
