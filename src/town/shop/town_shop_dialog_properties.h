#pragma once

#include "network/apis/shop/shop_records.h"
#include "view/properties.h"

namespace Orvel::Shop {

class ShopConfirmArticle;

/// The arguments of "TownShopConfirmDialog".
class ShopConfirmProperties : public Properties {
public:
    BAG_ENTRY(Ref<const ShopConfirmArticle>, ConfirmArticle, "ConfirmArticleKey")
};

/// What "TownShopConfirmDialog" hands back.
class PopShopConfirmProperties : public Properties {
public:
    BAG_ENTRY(bool, IsClickPurchaseButton, "IsClickPurchaseButtonKey")
    BAG_ENTRY(int, PurchaseCount, "PurchaseCountKey")
    BAG_ENTRY(Ref<ShopArticle>, Article, "ArticleKey")
};

/// The arguments of "TownShopRefreshDialog": the menu as it was when the update was asked for.
class ShopRefreshDialogProperties : public Properties {
public:
    BAG_ENTRY(Ref<const Orvel::ShopMenu>, ShopMenu, "ShopMenuKey")
};

/// What "TownShopRefreshDialog" hands back.
class PopShopRefreshDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsClickUpdate, "IsClickUpdateKey")
};

/// The arguments of "TownShopExchangeMemberFragmentChartDialog".
class TownShopExchangeMemberFragmentChartDialogProperties : public Properties {
public:
    BAG_ENTRY(std::vector<Ref<ShopAvatarFragmentArticle>>, ShopAvatarFragmentArticles, "ShopAvatarFragmentArticlesKey")
    BAG_ENTRY(Ref<ShopArticle>, Article, "ArticleKey")
};

} // namespace Orvel::Shop
