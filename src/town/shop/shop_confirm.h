#pragma once

#include "base/containers/collections.h"
#include "common/dialogs/shop/confirm_article.h"
#include "engine/scene/component.h"
#include "network/apis/shop/shop_records.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class CommonSalesPeriod;
class NameShort;
class Price;
class SaleTags;
class Text;
class UILocalizationText;
struct BackstageBoxLunchData;

namespace Shop {

/// What an article of a menu tells the checks before a purchase. `Base` is the interface to give it to.
template <class Base>
class ShopArticleOf : public Base {
public:
    ShopArticleOf(Ref<ShopArticle> article, Ref<ShopMenu> menu) : article(std::move(article)), menu(std::move(menu)) {}

    const Ref<ShopArticle>& Article() const { return article; }
    const Ref<ShopMenu>& Menu() const { return menu; }

    std::optional<PriceList> Prices() const override { return ToListOf<Ref<const IPrice>>(article->payment_items); }
    int DiscountRate() const override { return article->display_discount_rate; }
    int OpenPlayerRank() const override { return menu->open_player_rank; }
    int OpenVipRank() const override { return std::max(menu->open_vip_level, article->open_vip_level); }
    DateTimeOffset EndAt() const override { return menu->GetValidEndAt(article->HasEndAt, article->EndAt); }

    int PurchasedDailyQuantity() const override { return article->daily_purchased_quantity; }
    int MaxDailyLimitQuantity() const override { return article->daily_max_quantity; }
    int PurchasedWeeklyQuantity() const override { return article->weekly_purchased_quantity; }
    int MaxWeeklyLimitQuantity() const override { return article->weekly_max_quantity; }
    int PurchasedMonthlyQuantity() const override { return article->monthly_purchased_quantity; }
    int MaxMonthlyLimitQuantity() const override { return article->monthly_max_quantity; }
    int PurchasedTotalQuantity() const override { return article->PurchasedTotalQuantity(); }
    int MaxTotalLimitQuantity() const override { return article->MaxTotalLimitQuantity(); }
    bool IsSoldOutBecauseAlreadyPossession() const override { return article->IsSoldOutBecauseAlreadyPossession(); }

private:
    Ref<ShopArticle> article;
    Ref<ShopMenu> menu;
};

/// An ordinary article, as "TownShopConfirmDialog" shows it.
class ShopConfirmArticle final : public ShopArticleOf<IConfirmArticle> {
public:
    using ShopArticleOf::ShopArticleOf;
};

/// An article whose reward is a box, as the pack confirmation shows it: the box's contents and their chances.
class ShopBoxPackInfo final : public ShopArticleOf<IConfirmItemPackInfo> {
public:
    ShopBoxPackInfo(Ref<ShopArticle> article, Ref<ShopMenu> menu);

    bool IsDisplayPackThumbnail() const override { return true; }
    std::string PackThumbnailId() const override { return Article()->RewardThumbnailId(); }
    std::string PackName() const override { return Article()->RewardItemName().value_or(""); }
    std::string PackDescription() const override { return packDescription; }
    Ref<const IPrice> Price() const override { return FirstOrDefault(Article()->payment_items); }
    ConfirmItemList ContentItems() const override { return contentItems; }

    bool HasPriceVariation() const override { return Article()->HasPriceVariation(); }
    Rows<IAddCountMasterData> PriceVariations() const override;
    int PurchasedTotalPriceVariationQuantity() const override { return Article()->total_purchased_quantity; }

private:
    std::string packDescription;
    ConfirmItemList contentItems;
};

/// The possession of what an article gives, and its sale tags.
class ShopConfirmTags final : public Component {
public:
    void Setup(const ShopArticle& article);
    void Setup(int64_t possession, bool hasDailyLimit, int dailyLimit, bool hasDiscountRate, int discountRate);

private:
    Handle<UILocalizationText> possessionText;
    Handle<SaleTags> saleTags;
    FIELDS(possessionText, saleTags)
};

/// The block of a purchase confirmation: what is bought, its tags, prices and period.
class ShopConfirmContents final : public Component {
public:
    void OnWake() override;
    void Setup(const ShopConfirmArticle& confirmArticle);
    /// A box lunch bought with items. Without its item row, nothing changes.
    void Setup(const BackstageBoxLunchData& lunch);
    /// True as well when no prices have been set.
    bool IsShortage() const;
    void UpdatePrices();
    void UpdatePurchaseCount(int count);

private:
    void OnClickItemDetail();

    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<NameShort> nameShort;
    Handle<Text> descriptionText;
    Handle<ShopConfirmTags> tags;
    std::vector<Handle<Orvel::Price>> prices;
    Handle<CommonSalesPeriod> period;
    OptionalHandle<CommonPushButton> itemDetailButton;
    FIELDS(itemThumbnail, nameShort, descriptionText, tags, prices, period, itemDetailButton)

    std::vector<Ref<ShopPaymentItem>> paymentItems;
    Ref<ShopArticle> article;
};

} // namespace Shop
} // namespace Orvel
