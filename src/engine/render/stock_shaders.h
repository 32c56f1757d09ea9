#pragma once

#include <string_view>

/// The names of the shaders that 3D content draws with, and what each reads besides `_MainTex` and `_Color`. All are
/// lit by `Light`s and fogged by the render settings unless said otherwise.
namespace Orvel::StockShaders {

/// Skin and costume: stylised two-tone light with `_ShadeColor`, `_ShadeThreshold`, a rim `_RimColor`/`_RimPower`,
/// and `_EmissionColor`.
inline constexpr std::string_view Body = "Stage/Body";
/// The body's light, with a tint mask `_TintMask` whose red, green and blue pick `_TintColor0`..`2` (cheeks, shadow
/// lines) at `_TintPower`.
inline constexpr std::string_view Face = "Stage/Face";
/// An eye: the white from `_MainTex`, the pupil `_PupilTex` moved by `_PupilOffset` (xy) and scaled by zw, and the
/// highlight `_HighlightTex` moved by `_HighlightOffset`. Not lit beyond the ambient light.
inline constexpr std::string_view Eye = "Stage/Eye";
/// The big screen: `_MainTex` (a movie) at `_Brightness`, not lit, fogged.
inline constexpr std::string_view Screen = "Stage/Screen";
/// Glow-stick particles: additive, each swinging by `_WaveTime` and its own phase.
inline constexpr std::string_view GlowStick = "Stage/GlowStick";
/// Additive particles.
inline constexpr std::string_view Particle = "Stage/Particle";
/// A mirror floor: `_MainTex` lit, mixed with the planar reflection `_ReflectionTex` by `_Reflectivity`.
inline constexpr std::string_view Mirror = "Stage/Mirror";
/// Plain lit colour: stage parts, lights' housings.
inline constexpr std::string_view Lit = "Stage/Lit";
/// Unlit colour and texture.
inline constexpr std::string_view Unlit = "Stage/Unlit";
/// A canvas shader: the picture's alpha as a flat `_Color` silhouette; `_SILHOUETTESTATE_*` keywords choose it.
inline constexpr std::string_view UiSilhouette = "UI/Silhouette";
/// A canvas shader: fades the picture by `_MaskTex` against `_Range` (0 shows all, 1 none) over `_Softness`.
inline constexpr std::string_view MaskFade = "UI/MaskFade";
/// A blit shader: nine taps along `_Direction` (texels), for separable blurs.
inline constexpr std::string_view Blur = "Blur";

} // namespace Orvel::StockShaders
