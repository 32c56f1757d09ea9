#pragma once

#include <string_view>

/// The names of the shaders that 3D content draws with, and what each reads besides `_MainTex` and `_Color`. All are
/// lit by `Light`s and fogged by the render settings unless said otherwise.
namespace Orvel::StockShaders {

/// Skin and costume: stylised two-tone light with `_ShadeColor`, `_ShadeThreshold`, a rim `_RimColor`/`_RimPower`,
/// and `_EmissionColor`.
inline constexpr std::string_view Body = "Stage/Body";
/// The body's light, with a tint mask `_TintMask`: its channel `_MaskChannel` (0 red, 1 green, 2 blue) is tinted by
/// `_BlendColor`, as much as that colour's alpha (cheeks, tears, pallor).
inline constexpr std::string_view Face = "Stage/Face";
/// An eye: the white from `_MainTex`, over it the pupil `_PupilTex` placed by `_PupilTex_ST` (scale in xy, offset in
/// zw), and the highlight `_HilightTex` placed by `_HilightTex_ST`, at `_HighlightAmount`. Lit without direction.
inline constexpr std::string_view Eye = "Stage/Eye";
/// The big screen: `_MainTex` (a movie) at `_Brightness`, not lit, fogged.
inline constexpr std::string_view Screen = "Stage/Screen";
/// Glow-stick particles: additive sticks, each swinging about its base by `_Swing` degrees at the phase `_WaveTime`
/// (0 to 6.28) plus its own.
inline constexpr std::string_view GlowStick = "Stage/GlowStick";
/// Particles, additive unless their material blends otherwise: soft dots, or the outline of `_MainTex` with
/// `_Softness` 0.
inline constexpr std::string_view Particle = "Stage/Particle";
/// A mirror floor: `_MainTex` lit, mixed with the planar reflection `_ReflectionTex` by `_Reflectivity`.
inline constexpr std::string_view Mirror = "Stage/Mirror";
/// Plain lit colour: stage parts, lights' housings.
inline constexpr std::string_view Lit = "Stage/Lit";
/// Unlit colour and texture.
inline constexpr std::string_view Unlit = "Stage/Unlit";
/// Writes the distance from the camera, as a fraction of its far plane, into red and green; with the keyword `FOCUS`,
/// how far out of focus it is into red (`_FocusParams`: the focus distance, one over the sharp range). Used to replace
/// materials when a post effect needs depth.
inline constexpr std::string_view Depth = "Hidden/Depth";
/// A blit shader: nine taps along `_Direction` (in texels of `_MainTex`), for separable blurs.
inline constexpr std::string_view Blur = "Blur";

} // namespace Orvel::StockShaders
