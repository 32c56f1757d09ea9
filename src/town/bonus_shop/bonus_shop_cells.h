#pragma once

#include "core/objects/component_pool.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class BonusShopRewardThumbnail;
class CommonItemTypeThumbnail;
class CommonPushButton;
class Price;
class UILocalizationText;
struct BonusShopCountReward;
struct BonusShopShopArticle;

/// An article, with what it holds, what it costs and how many are left.
class BonusShopCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<BonusShopShopArticle>& article);

    void OnWake() override;

private:
    void UpdatePrice();

    Handle<CommonPushButton> cellButton;
    Handle<BonusShopRewardThumbnail> bonusShopRewardThumbnail;
    Handle<Text> shopItemName;
    Handle<UILocalizationText> purchasedQuantity;
    Handle<UILocalizationText> availablePurchaseText;
    Handle<Price> price;
    Handle<EngineObject> soldOut;
    Handle<EngineObject> limitTag;
    FIELDS(cellButton, bonusShopRewardThumbnail, shopItemName, purchasedQuantity, availablePurchaseText, price, soldOut,
           limitTag)

    std::optional<ComponentPool> bonusShopRewardThumbnailPool;
    Ref<BonusShopShopArticle> model;
};

/// The reward for a number of purchases. Its shop claims it on a tap once it is earned.
class BonusShopBonusCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<BonusShopCountReward>& bonus);

    void OnWake() override;

private:
    Handle<CommonPushButton> cellButton;
    Handle<UILocalizationText> timesValueText;
    Handle<UILocalizationText> bonusValueText;
    Handle<EngineObject> getIcon;
    Handle<EngineObject> itemGlowAndBadge;
    Handle<CommonItemTypeThumbnail> itemThumbnailTemplate;
    FIELDS(cellButton, timesValueText, bonusValueText, getIcon, itemGlowAndBadge, itemThumbnailTemplate)
};

bool IsClaimable(const Ref<BonusShopCountReward>& bonus);

} // namespace Orvel
