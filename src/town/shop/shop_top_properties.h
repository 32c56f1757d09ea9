#pragma once

#include "network/apis/shop/shop_records.h"
#include "view/properties.h"

namespace Orvel::Shop {

class ShopConfirmArticle;

/// The arguments of "TownShopConfirmDialog".
class ShopConfirmProperties : public Properties {
public:
    Ref<const ShopConfirmArticle> ConfirmArticle;
};

/// What "TownShopConfirmDialog" hands back.
class PopShopConfirmProperties : public Properties {
public:
    BAG_ENTRY(bool, IsClickPurchaseButton, "IsClickPurchaseButtonKey")
    BAG_ENTRY(int, PurchaseCount, "PurchaseCountKey")

    Ref<ShopArticle> Article;
};

/// The arguments of "TownShopRefreshDialog": the menu as it was when the update was asked for.
class ShopRefreshDialogProperties : public Properties {
public:
    Ref<const ShopMenu> ShopMenu;
};

/// What "TownShopRefreshDialog" hands back.
class PopShopRefreshDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsClickUpdate, "IsClickUpdateKey")
};

/// The arguments of "TownShopExchangeMemberFragmentChartDialog".
class TownShopExchangeMemberFragmentChartDialogProperties : public Properties {
public:
    std::vector<Ref<ShopAvatarFragmentArticle>> ShopAvatarFragmentArticles;
    Ref<ShopArticle> Article;
};

} // namespace Orvel::Shop
