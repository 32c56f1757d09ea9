/*
 * Declares the rows for shop articles, medals and link campaigns, with the enums that group menus
 * and medals. Articles pair a reward with a payment, each given by item type, id and quantity.
 * Medals and campaigns carry a start and an end that their own methods check.
 */
#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

// `IsExchange` lists the exchange menus by name, so a new one has to be added there too.
NAMED_ENUM(ShopMenuType, exchange = 10, exchange_prof_card = 11, shop = 20);

// The value goes into a text key in `ToCategoryName`, so a new category also needs its text.
NAMED_ENUM(MedalCategoryType, exchange_item = 1, style_exchange_ticket = 2, event_ticket = 3);

/// What one exchange of equipment fragments takes and gives.
struct ShopEquipmentFragmentExchangeRateData : MasterRow {
    static constexpr std::string_view TableName = "xls:///shop/*shop_exclusive_equipment.xlsx#商品";
    int Id = 0;
    std::string Name;
    ItemType RewardItemType{};
    int RewardItemId = 0;
    int RewardItemQuantity = 0;
    // An item is told by type and id together; the id alone does not say what kind of item is
    // paid.
    ItemType PaymentItemType{};
    int PaymentItemId = 0;
    int PaymentItemQuantity = 0;
    FIELDS(Id, Name, RewardItemType, RewardItemId, RewardItemQuantity, PaymentItemType, PaymentItemId,
           PaymentItemQuantity)
};

// It has the same reward and payment columns as the fragment exchange, plus a VIP level.
struct ShopVipArticleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///shop/*shop_vip.xlsx#商品";
    int Id = 0;
    std::string Name;
    int RequireVipLevel = 0;
    ItemType RewardItemType{};
    int RewardItemId = 0;
    int RewardItemQuantity = 0;
    ItemType PaymentItemType{};
    int PaymentItemId = 0;
    int PaymentItemQuantity = 0;
    FIELDS(Id, Name, RequireVipLevel, RewardItemType, RewardItemId, RewardItemQuantity, PaymentItemType, PaymentItemId,
           PaymentItemQuantity)
};

/// A currency of the exchange menus.
struct MedalData : MasterRow {
    static constexpr std::string_view TableName = "xls:///medal/*medal.xlsx#メダル";
    int Id = 0;
    std::string Name;
    int ThumbnailId = 0;
    std::string Description;
    // It starts as 0, which is none of the named categories, until a row sets it.
    MedalCategoryType CategoryType{};
    int Order = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, Name, ThumbnailId, Description, CategoryType, Order, StartAt, EndAt)

    bool IsWithinPeriod() const;
};

/// A present that is claimed by following a link with a serial code.
struct UrlSchemeCampaignData : MasterRow {
    static constexpr std::string_view TableName = "xls:///url_scheme/*url_scheme.xlsx#キャンペーン";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    std::string Title;
    FIELDS(Id, StartAt, EndAt, Title)

    /// It is within its period.
    bool IsValidWith() const;
};

struct UrlSchemeCampaignRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///url_scheme/*url_scheme.xlsx#報酬";
    int Id = 0;
    int CampaignId = 0;
    // The type is qualified because the member has the same name and hides it inside the struct.
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, CampaignId, ItemType, ItemId, ItemQuantity)
};

// True for `exchange` and `exchange_prof_card`, false for `shop`.
bool IsExchange(ShopMenuType type);

std::string ToCategoryName(MedalCategoryType type);

} // namespace Orvel
