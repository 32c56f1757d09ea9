#pragma once

#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "masterdata/item_type.h"

#include <functional>

namespace Orvel {
class CommonItemTypeThumbnail;
class IGachaExecuteReward;
class TweenAnimation;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Lottery {

/// One drawn reward on the result screen: its frame by kind and rarity, its reveal, and once every icon has been
/// revealed the marks that say more about it.
class GachaResultIcon final : public Component {
public:
    /// Frames of these kinds are hexagons: memoria, memoria fragments, member fragments, sub-unit memoria fragments.
    static bool IsHexagon(ItemType type);

    /// `onFinish`, if any, runs when its reveal has played to its end. The reveal starts after `revealDelay` seconds.
    void Setup(Ref<IGachaExecuteReward> reward, std::function<void()> onFinish, double revealDelay = 0);
    /// Jumps to the end of the reveal.
    void SkipEffect();
    bool IsFinished() const { return isFinished; }
    /// The back light, the special mark, the points and the lucky badge.
    void EnableIconInfo();

    void OnWake() override;

private:
    void StartReveal();
    void Finish();

    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<EngineObject> squareFrame;
    Handle<EngineObject> hexagonFrame;
    /// The looks of the two higher rarities; the ordinary look keeps the layout's.
    Handle<EngineObject> rareLook;
    Handle<EngineObject> epicLook;
    Handle<EngineObject> backLight;
    Handle<EngineObject> specialMark;
    Handle<EngineObject> luckyBadge;
    Handle<UILocalizationText> luckyText;
    Handle<EngineObject> treasureChestPointRoot;
    Handle<UILocalizationText> treasureChestPointText;
    Handle<EngineObject> fragmentPointRoot;
    Handle<UILocalizationText> fragmentPointText;
    Handle<EngineObject> conversionRoot;
    Handle<CommonItemTypeThumbnail> conversionThumbnail;
    Handle<TweenAnimation> revealAnimation;
    FIELDS(thumbnail, squareFrame, hexagonFrame, rareLook, epicLook, backLight, specialMark, luckyBadge, luckyText,
           treasureChestPointRoot, treasureChestPointText, fragmentPointRoot, fragmentPointText, conversionRoot,
           conversionThumbnail, revealAnimation)

    Ref<IGachaExecuteReward> reward;
    std::function<void()> onFinish;
    bool isFinished = false;
    Subscription pendingReveal;
};

} // namespace Orvel::Lottery
