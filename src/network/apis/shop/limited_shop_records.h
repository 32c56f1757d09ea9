#pragma once

#include "network/apis/player/item_records.h"
#include "network/apis/shop/shop_records.h"

namespace Orvel {

struct BonusShopShop {
    int banner_resource_id = 0;
    std::string end_at;
    FIELDS(banner_resource_id, end_at)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
    int64_t BannerResourceId() const { return banner_resource_id; }
};

struct BonusShopShopArticle {
    NESTED_ENUM(MaxQuantity, Total, Monthly, Weekly, Daily);

    /// Purchases counted against the limit.
    int current_quantity = 0;
    int daily_max_quantity = 0;
    std::string description;
    bool is_sold_out = false;
    int monthly_max_quantity = 0;
    std::string name;
    Ref<ShopPaymentItem> payment_item;
    int priority = 0;
    std::vector<Ref<ItemEntity>> rewards;
    int shop_article_id = 0;
    int total_max_quantity = 0;
    int weekly_max_quantity = 0;
    FIELDS(current_quantity, daily_max_quantity, description, is_sold_out, monthly_max_quantity, name, payment_item,
           priority, rewards, shop_article_id, total_max_quantity, weekly_max_quantity)

    /// The limit that is shown: the one with the shortest period. 0 when there is none.
    int TotalMaxQuantity = 0;
    MaxQuantity KindMaxQuantity = MaxQuantity::Total;
    /// The text of that limit's period, if it has one.
    std::optional<std::string> LocalizationKey;

    void OnAfterDeserialize();

    int CurrentQuantity() const { return current_quantity; }
    bool IsSoldOut() const { return is_sold_out; }
};

/// A reward for a number of purchases in a bonus shop.
struct BonusShopCountReward {
    int count_reward_id = 0;
    /// That number has been reached.
    bool is_purchased = false;
    bool is_received = false;
    int number = 0;
    Ref<ItemEntity> reward;
    FIELDS(count_reward_id, is_purchased, is_received, number, reward)

    int CountBonusId() const { return count_reward_id; }
    bool IsPurchased() const { return is_purchased; }
    bool IsReceived() const { return is_received; }
    int Number() const { return number; }
    Ref<ItemEntity> Reward() const { return reward; }
};

/// What the menu's button knows of a bonus shop.
struct BonusShopOpenedShop {
    std::string end_at;
    int icon_resource_id = 0;
    bool is_show_badge = false;
    int shop_id = 0;
    FIELDS(end_at, icon_resource_id, is_show_badge, shop_id)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

struct SpecialMemberShopSpecialMemberShopArticle {
    std::string description;
    bool is_bought = false;
    std::string name;
    Ref<ShopPaymentItem> payment_item;
    std::vector<Ref<ItemEntity>> rewards;
    int special_member_shop_article_id = 0;
    /// Within its tab.
    int stage = 0;
    std::string start_at;
    FIELDS(description, is_bought, name, payment_item, rewards, special_member_shop_article_id, stage, start_at)

    DateTimeOffset StartAt;
    bool HasStartAt = false;

    void OnAfterDeserialize();
};

struct SpecialMemberShopSpecialMemberShopTab {
    std::string name;
    std::vector<Ref<SpecialMemberShopSpecialMemberShopArticle>> special_member_shop_articles;
    int tab_id = 0;
    FIELDS(name, special_member_shop_articles, tab_id)
};

/// A shop for one member, whose articles open day by day.
struct SpecialMemberShopOpenSpecialMemberShopGroup {
    std::string end_at;
    int open_day = 0;
    int special_member_shop_group_id = 0;
    int sub_unit_avatar_id = 0;
    FIELDS(end_at, open_day, special_member_shop_group_id, sub_unit_avatar_id)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

/// Adds shops that have just opened to `SpecialMemberShopEntity`.
void ToUpdateEntity(const std::vector<Ref<SpecialMemberShopOpenSpecialMemberShopGroup>>& groups);

} // namespace Orvel
