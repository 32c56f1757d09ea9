#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/tables/shop/shop.h"
#include "network/apis/shop/limit_article.h"
#include "network/apis/shop/price.h"

namespace Orvel {

class ShopEntity;
struct ShopArticle;

NAMED_ENUM(ShopCatalogType, none = 10, equipment_exclusive = 20, equipment_set = 30);

struct ShopPaymentItem : IPrice {
    int item_id = 0;
    int item_type = 0;
    int quantity = 0;
    FIELDS(item_id, item_type, quantity)

    Orvel::ItemType ItemType() const override { return static_cast<Orvel::ItemType>(item_type); }
    int ItemId() const override { return item_id; }
    int Quantity() const override { return quantity; }

    int64_t Possession() const;
    std::string ThumbnailId() const;
    bool IsShortage() const { return Possession() < quantity; }
};

/// A currency in a menu's wallet.
struct ShopUseableItem {
    int item_id = 0;
    int item_type = 0;
    FIELDS(item_id, item_type)

    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(item_type); }
    int64_t Possession() const;
    std::string ThumbnailId() const;
};

/// The price of each purchase from one number to another, counted from 1.
struct ShopPriceVariationDetail {
    int from = 0;
    int quantity = 0;
    int to = 0;
    FIELDS(from, quantity, to)
};

/// The tiers by which an article gets dearer the more often it is bought.
struct ShopPriceVariation {
    int price_variation_group_id = 0;
    std::vector<Ref<ShopPriceVariationDetail>> price_variations;
    FIELDS(price_variation_group_id, price_variations)
};

/// One tier of one article, in the currency of its first payment item.
struct ShopPriceVariationModel : IAddCountMasterData {
    ShopPriceVariationModel(const ShopArticle& article, const ShopPriceVariationDetail& detail, int index);

    int From = 0;
    int To = 0;
    int Price = 0;
    ItemType PriceItemType{};
    int PriceItemId = 0;
    int Index = 0;

    int GetFrom() const override { return From; }
    int GetTo() const override { return To; }
    int GetPrice() const override { return Price; }
    ItemType GetPriceItemType() const override { return PriceItemType; }
    int GetPriceItemId() const override { return PriceItemId; }
};

struct ShopArticle : IHasLimitArticle {
    int article_id = 0;
    int daily_max_quantity = 0;
    int daily_purchased_quantity = 0;
    int display_discount_rate = 0;
    std::string end_at;
    int monthly_max_quantity = 0;
    int monthly_purchased_quantity = 0;
    std::string name;
    int open_vip_level = 0;
    std::vector<Ref<ShopPaymentItem>> payment_items;
    /// 0 for a fixed price.
    int price_variation_group_id = 0;
    int priority = 0;
    int resource_id = 0;
    int reward_item_id = 0;
    int reward_item_quantity = 0;
    int reward_item_type = 0;
    int total_max_quantity = 0;
    int total_purchased_quantity = 0;
    int weekly_max_quantity = 0;
    int weekly_purchased_quantity = 0;
    FIELDS(article_id, daily_max_quantity, daily_purchased_quantity, display_discount_rate, end_at,
           monthly_max_quantity, monthly_purchased_quantity, name, open_vip_level, payment_items,
           price_variation_group_id, priority, resource_id, reward_item_id, reward_item_quantity, reward_item_type,
           total_max_quantity, total_purchased_quantity, weekly_max_quantity, weekly_purchased_quantity)

    DateTimeOffset EndAt;
    bool HasEndAt = false;
    /// Earliest first. `Initialize` builds them.
    std::vector<Ref<ShopPriceVariationModel>> PriceVariations;

    void OnAfterDeserialize();

    /// Finds the article's tiers among the groups.
    void Initialize(const std::vector<Ref<ShopPriceVariation>>& priceVariations);
    /// The tier of the next purchase, or the last once all are used up. Empty when there is none.
    Ref<ShopPriceVariationModel> CurrentPriceVariation() const;
    bool HasPriceVariation() const { return price_variation_group_id != 0; }
    bool HasDiscountRate() const { return display_discount_rate > 0; }
    bool HasOpenVipRank() const { return open_vip_level > 0; }

    ItemType RewardItemType() const { return static_cast<ItemType>(reward_item_type); }
    std::optional<std::string> RewardItemName() const;
    std::optional<std::string> RewardItemDescription() const;
    int64_t RewardPossession() const;
    std::string RewardThumbnailId() const;
    bool IsRewardItemIsBox() const;

    int PurchasedDailyQuantity() const override { return daily_purchased_quantity; }
    int MaxDailyLimitQuantity() const override { return daily_max_quantity; }
    int PurchasedWeeklyQuantity() const override { return weekly_purchased_quantity; }
    int MaxWeeklyLimitQuantity() const override { return weekly_max_quantity; }
    int PurchasedMonthlyQuantity() const override { return monthly_purchased_quantity; }
    int MaxMonthlyLimitQuantity() const override { return monthly_max_quantity; }
    /// With tiers, these two measure within the current one.
    int PurchasedTotalQuantity() const override;
    int MaxTotalLimitQuantity() const override;
    bool IsSoldOutBecauseAlreadyPossession() const override;

private:
    int purchasedTotalQuantityWithPriceVariation = 0;
    int maxTotalLimitQuantityWithPriceVariation = 0;
};

/// One shop or exchange.
struct ShopMenu {
    int catalog_type = 0;
    std::string catch_copy;
    std::string end_at;
    int executed_manual_update_count_by_free = 0;
    /// The line-up can be refreshed by hand.
    bool is_article_update = false;
    bool is_display_badge_of_new_shop = false;
    std::string last_auto_updated_at;
    int max_manual_update_count_by_free = 0;
    int menu_id = 0;
    int menu_type = 0;
    std::string name;
    int needs_coin_for_manual_update = 0;
    std::string next_auto_update_at;
    int open_player_rank = 0;
    int open_vip_level = 0;
    int resource_id = 0;
    std::vector<Ref<ShopUseableItem>> useable_items;
    FIELDS(catalog_type, catch_copy, end_at, executed_manual_update_count_by_free, is_article_update,
           is_display_badge_of_new_shop, last_auto_updated_at, max_manual_update_count_by_free, menu_id, menu_type,
           name, needs_coin_for_manual_update, next_auto_update_at, open_player_rank, open_vip_level, resource_id,
           useable_items)

    DateTimeOffset EndAt;
    bool HasEndAt = false;
    DateTimeOffset LastAutoUpdatedAt;
    DateTimeOffset NextAutoUpdateAt;
    bool HasNextAutoUpdateAt = false;

    void OnAfterDeserialize();

    ShopMenuType MenuType() const { return static_cast<ShopMenuType>(menu_type); }
    ShopCatalogType CatalogType() const { return static_cast<ShopCatalogType>(catalog_type); }
    int RemainingFreeUpdateCount() const
    {
        return max_manual_update_count_by_free - executed_manual_update_count_by_free;
    }
    bool HasOpenPlayerRank() const { return open_player_rank > 0; }
    bool HasOpenVipRank() const { return open_vip_level > 0; }
    /// The player has the rank and the VIP level.
    bool IsOpen() const;
    Ref<Orvel::ShopEntity> ShopEntity() const;

    /// Those sold out last, and otherwise by priority. None until an answer has brought the line-up.
    const std::optional<std::vector<Ref<ShopArticle>>>& Articles() const { return articles; }
    /// Prices the line-up by the tiers that the shop entity holds.
    void UpdateArticles(const std::vector<Ref<ShopArticle>>& lineup);
    /// When an article stops being sold here.
    DateTimeOffset GetValidEndAt(bool hasShopArticleEndAt, DateTimeOffset shopArticleEndAt) const;

private:
    std::optional<std::vector<Ref<ShopArticle>>> articles;
};

/// An offer of a member's fragments.
struct ShopAvatarFragmentArticle {
    int article_id = 0;
    std::string name;
    std::vector<Ref<ShopPaymentItem>> payment_items;
    int reward_item_id = 0;
    int reward_item_quantity = 0;
    FIELDS(article_id, name, payment_items, reward_item_id, reward_item_quantity)
};

} // namespace Orvel
