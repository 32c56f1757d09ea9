#pragma once

#include "network/apis/shop/limited_shop_records.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownBonusShop".
struct BonusShopProperties : Properties {
    std::vector<Ref<BonusShopCountReward>> BonusList;
    std::vector<Ref<BonusShopShopArticle>> ShopArticleList;
    Ref<BonusShopShop> ShopInfo;
    int ShopId = 0;
    /// It starts with its opening effect.
    bool CanPlayEffect = false;
    DateTimeOffset EndAt;
    bool IsUnreceivedChargeRewards = false;
};

} // namespace Orvel
