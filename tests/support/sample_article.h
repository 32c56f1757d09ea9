/*
 * Gives tests a shop pack whose every answer to the dialog comes from a plain field or a fixed
 * text. A test makes a `SampleArticle`, sets the fields that its case turns on, and wraps it with
 * `OfferOf` into the properties that the confirm dialog opens with. The overrides read the fields
 * at each call and keep nothing of their own, so a field changed later shows in the next answer.
 */
#pragma once

#include "common/dialogs/shop/box_contents.h"
#include "common/dialogs/shop/shop_dialog_properties.h"
#include "common/dialogs/spend/price_tiers.h"
#include "network/apis/shop/shop_records.h"
#include "view/view_names.h"

namespace Orvel {

inline Ref<const IPrice> PriceIn(ItemType type, int id, int quantity)
{
    const auto price = New<ShopPaymentItem>();
    price->item_type = ToInt(type);
    price->item_id = id;
    price->quantity = quantity;
    return price;
}

/// A pack of which a test sets whatever it is about.
struct SampleArticle : IConfirmItemPackInfo {
    struct Limit {
        int purchased = 0;
        int max = 0;
    };

    // Must keep at least one entry, since `Price` answers the front one without a check. By
    // default the pack costs 300 coins.
    PriceList prices = {PriceIn(ItemType::coin, 0, 300)};
    ConfirmItemList contents;
    // Each starts at 0 purchased of a maximum of 0.
    Limit daily, weekly, monthly, total;
    bool isOwned = false;
    int discountRate = 0;
    int playerRank = 0;
    int vipRank = 0;
    int validityDays = 0;
    DateTimeOffset endAt;
    PriceTiers tiers;

    int PurchasedDailyQuantity() const override { return daily.purchased; }
    int MaxDailyLimitQuantity() const override { return daily.max; }
    int PurchasedWeeklyQuantity() const override { return weekly.purchased; }
    int MaxWeeklyLimitQuantity() const override { return weekly.max; }
    int PurchasedMonthlyQuantity() const override { return monthly.purchased; }
    int MaxMonthlyLimitQuantity() const override { return monthly.max; }
    int PurchasedTotalQuantity() const override { return total.purchased; }
    int MaxTotalLimitQuantity() const override { return total.max; }
    bool IsSoldOutBecauseAlreadyPossession() const override { return isOwned; }

    // Always holds a list, even an empty one, and never `nullopt`.
    std::optional<PriceList> Prices() const override { return prices; }
    int DiscountRate() const override { return discountRate; }
    int OpenPlayerRank() const override { return playerRank; }
    int OpenVipRank() const override { return vipRank; }
    DateTimeOffset EndAt() const override { return endAt; }

    bool IsDisplayPackThumbnail() const override { return true; }
    std::string PackThumbnailId() const override { return "17"; }
    std::string PackName() const override { return "Rehearsal Pack"; }
    std::string PackDescription() const override { return "All that a member needs for a week of hard practice."; }
    Ref<const IPrice> Price() const override { return prices.front(); }
    ConfirmItemList ContentItems() const override { return contents; }
    // Follows from the days alone: 0 or fewer means no validity period, 30 means one of 30 days.
    bool HasPurchaseValidityPeriod() const override { return validityDays > 0; }
    int AdditionalValidityDays() const override { return validityDays; }
    // Derived from the same rows that `PriceVariations` answers, so the two cannot disagree.
    bool HasPriceVariation() const override { return !tiers.Tiers().empty(); }
    Rows<IAddCountMasterData> PriceVariations() const override { return tiers.Tiers(); }
};

/// As the general shop offers it.
inline Ref<ConfirmProperties> OfferOf(const Ref<SampleArticle>& article)
{
    const auto offer = New<ConfirmProperties>();
    offer->SetViewName(std::string(ViewNames::TownShopTop));
    offer->SetIsSlider(true);
    offer->SetItemPackInfo(article);
    return offer;
}

} // namespace Orvel
