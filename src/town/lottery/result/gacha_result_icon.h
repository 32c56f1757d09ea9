#pragma once

#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "masterdata/item_type.h"

#include <functional>

namespace Orvel {
class CanvasGroup;
class CommonItemTypeThumbnail;
class IGachaExecuteReward;
class Image;
class ParticleEmitter;
struct Sprite;
class TimelineDirector;
class TweenAnimation;
class UIGradient;
class UILocalizationText;
struct ColorGradient;
} // namespace Orvel

namespace Orvel::Lottery {

struct GachaResultIconSetting;
struct GachaResultLuckyInfoSetting;

/// One drawn reward on the result screen: its frame by kind and rarity, its own reveal, and once every icon has been
/// revealed the marks that say more about it.
class GachaResultIcon final : public Component {
public:
    /// Frames of these kinds are hexagons: memoria, memoria fragments, member fragments, sub-unit memoria fragments.
    static bool IsHexagon(ItemType type);

    /// `onFinish`, if any, runs each time the icon's own timeline reaches its end.
    void Setup(Ref<IGachaExecuteReward> reward, std::function<void()> onFinish);
    /// Stands the icon's timeline at its end, now and whenever it plays again.
    void SkipEffect();
    /// The back light, the special mark, the points, the lucky badge and what a duplicate became.
    void EnableIconInfo();
    void SetCoveredIconImage(Ref<Sprite> sprite);
    void SetRarityTriangleImage(Ref<Sprite> sprite);

    const Ref<IGachaExecuteReward>& GotReward() const { return gotReward; }
    Handle<TimelineDirector> Timeline() const { return iconTimeline; }

    void OnDestroy() override { setup.DropAll(); }

private:
    void SetShapeSprite(const Ref<Sprite>& shape, bool isUnderSr);
    void SetRarityLook(const Ref<Sprite>& triangle, const ColorGradient& color, const ColorGradient& lifetime);
    void WatchTimeline();

    Handle<EngineObject> effBackLight;
    Handle<Image> effBackLightColorAdditiveImage;
    Handle<Image> effBackLightColorAdditiveWhiteImage;
    Handle<UIGradient> effBackLightColorAdditiveUIGradient;
    Handle<Image> rarityTriangle;
    Handle<ParticleEmitter> effFlash;
    Handle<ParticleEmitter> burstIn;
    Handle<ParticleEmitter> burstOut;
    Handle<Image> effIconRarityCoverGlowIconImage;
    Handle<EngineObject> colorAdditiveHighRarity;
    Handle<Image> effIconColorAdditiveHighRarityImage;
    Handle<UIGradient> effIconColorAdditiveHighRarityUIGradient;
    Handle<Image> effIconColorAdditiveImage;
    Handle<Image> effIconColorAdditiveWhite;
    Handle<UIGradient> effIconColorAdditiveUIGradient;
    Ref<GachaResultIconSetting> gachaResultIconSetting;
    Ref<GachaResultLuckyInfoSetting> gachaResultLuckyInfoSetting;
    Handle<CommonItemTypeThumbnail> gotItemTypeThumbnail;
    Handle<CommonItemTypeThumbnail> conversionItemTypeThumbnail;
    Handle<TweenAnimation> gotItemTypeThumbnailAnimation;
    Handle<TweenAnimation> conversionItemTypeThumbnailAnimation;
    Handle<CanvasGroup> conversionItemTypeThumbnailCanvasGroup;
    Handle<Image> luckyInfoImage;
    Handle<TweenAnimation> specialAnimation;
    Handle<TweenAnimation> bonusPointAnimation;
    Handle<UILocalizationText> bonusPointText;
    Handle<EngineObject> gachaPointObject;
    Handle<UILocalizationText> gachaPointText;
    /// The icon's own reveal.
    Handle<TimelineDirector> iconTimeline;
    FIELDS(effBackLight, effBackLightColorAdditiveImage, effBackLightColorAdditiveWhiteImage,
           effBackLightColorAdditiveUIGradient, rarityTriangle, effFlash, burstIn, burstOut,
           effIconRarityCoverGlowIconImage, colorAdditiveHighRarity, effIconColorAdditiveHighRarityImage,
           effIconColorAdditiveHighRarityUIGradient, effIconColorAdditiveImage, effIconColorAdditiveWhite,
           effIconColorAdditiveUIGradient, gachaResultIconSetting, gachaResultLuckyInfoSetting, gotItemTypeThumbnail,
           conversionItemTypeThumbnail, gotItemTypeThumbnailAnimation, conversionItemTypeThumbnailAnimation,
           conversionItemTypeThumbnailCanvasGroup, luckyInfoImage, specialAnimation, bonusPointAnimation,
           bonusPointText, gachaPointObject, gachaPointText, iconTimeline)

    Ref<IGachaExecuteReward> gotReward;
    std::function<void()> onFinish;
    /// The watch of the timeline, and the message that shows the extra information.
    Lifetime setup;
    double lastTime = 0;
};

} // namespace Orvel::Lottery
