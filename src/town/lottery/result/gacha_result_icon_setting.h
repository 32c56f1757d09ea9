#pragma once

#include "base/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/color_gradient.h"

#include <vector>

// The looks of a drawn reward, read from data files. The guild's card-board lottery reads them too.

namespace Orvel::Lottery {

/// The frames of the two shapes of icon and the looks of the two higher rarities. The ordinary look is the layout's.
struct GachaResultIconSetting {
    const Ref<Sprite>& IconeffectSquare() const { return iconeffectSquare; }
    const Ref<Sprite>& IconeffectHexagon() const { return iconeffectHexagon; }
    const Ref<Sprite>& CoverediconSquare() const { return coverediconSquare; }
    const Ref<Sprite>& CoverediconHexagon() const { return coverediconHexagon; }
    const Ref<Sprite>& SsrRarityTriangle() const { return ssrRarityTriangle; }
    const ColorGradient& SsrColor() const { return ssrColor; }
    const ColorGradient& SsrColorOverLifetime() const { return ssrColorOverLifetime; }
    const Ref<Sprite>& UrRarityTriangle() const { return urRarityTriangle; }
    const ColorGradient& UrColor() const { return urColor; }
    const ColorGradient& UrColorOverLifetime() const { return urColorOverLifetime; }

    Ref<Sprite> iconeffectSquare;
    Ref<Sprite> iconeffectHexagon;
    Ref<Sprite> coverediconSquare;
    Ref<Sprite> coverediconHexagon;
    Ref<Sprite> ssrRarityTriangle;
    ColorGradient ssrColor;
    ColorGradient ssrColorOverLifetime;
    Ref<Sprite> urRarityTriangle;
    ColorGradient urColor;
    ColorGradient urColorOverLifetime;
    FIELDS(iconeffectSquare, iconeffectHexagon, coverediconSquare, coverediconHexagon, ssrRarityTriangle, ssrColor,
           ssrColorOverLifetime, urRarityTriangle, urColor, urColorOverLifetime)
};

/// The badge of one lucky multiplier.
struct GachaResultLuckyInfoSettingData {
    float RateValue() const { return rateValue; }
    const Ref<Sprite>& LuckyImage() const { return luckyImage; }

    float rateValue = 0;
    Ref<Sprite> luckyImage;
    FIELDS(rateValue, luckyImage)
};

/// The badges of the lucky multipliers.
struct GachaResultLuckyInfoSetting {
    /// Empty, and logged, when no entry has that multiplier.
    Ref<Sprite> GetLuckyImage(float rateValue) const;

    std::vector<GachaResultLuckyInfoSettingData> luckyInfoSettingData;
    FIELDS(luckyInfoSettingData)
};

} // namespace Orvel::Lottery
