#pragma once

#include "engine/ui/graphics/image.h"

namespace Orvel {

/// `Screen` lightens the picture with the colour, where `Enable` replaces it.
NAMED_ENUM(SilhouetteState, Enable, Screen, Disable);

inline constexpr const char* SilhouetteShaderName = "Silhouette";

namespace SilhouetteEffectMaterialPropertyNames {
inline constexpr const char* CutoffMaterialPropertyName = "_Cutoff";
inline constexpr const char* FromColorMaterialPropertyName = "_FromColor";
inline constexpr const char* ToColorMaterialPropertyName = "_ToColor";
inline constexpr const char* EulerAnglesMaterialPropertyName = "_EulerAngles";
inline constexpr const char* ScreenColorMaterialPropertyName = "_ScreenColor";
inline constexpr const char* AmountMaterialPropertyName = "_Amount";
inline constexpr const char* SilhouetteStateMaterialPropertyName = "_SilhouetteState";
} // namespace SilhouetteEffectMaterialPropertyNames

namespace SilhouetteStateKeywardNames {
inline constexpr const char* StateEnableKeywordName = "_SILHOUETTESTATE_ENABLE";
inline constexpr const char* StateScreenKeywordName = "_SILHOUETTESTATE_SCREEN";
inline constexpr const char* StateDisableKeywordName = "_SILHOUETTESTATE_DISABLE";
} // namespace SilhouetteStateKeywardNames

struct SilhouetteEffectMaterialPropertyInfo {
    /// What is less opaque than this is not part of the silhouette.
    float Cutoff = 0;
    Color FromColor = Color::White();
    Color ToColor = Color::White();
    /// The direction in which the second colour sweeps over the first, and from 0 to 1 how far it has got.
    float EulerAngles = 0;
    float Amount = 0;
    Orvel::SilhouetteState SilhouetteState = Orvel::SilhouetteState::Enable;
};

/// Draws a picture as a coloured silhouette, with a material of its own.
class SilhouetteEffect final : public Component {
public:
    void UpdateMaterialProperty(const SilhouetteEffectMaterialPropertyInfo& info);
    static void SwitchKeywords(Material& material, SilhouetteState state);

private:
    Handle<RawImage> silhouetteEffectImage;
    FIELDS(silhouetteEffectImage)

    Ref<Material> copyMaterial;
};

} // namespace Orvel
