/*
 * Adapts a bonus shop article to the interface that the purchase confirmation reads. Name,
 * description, price and rewards are read from the held article at each call, while the end time
 * is stored beside it. The daily, weekly, monthly and total getters all go through LimitOf, which
 * fills in numbers for the article's own period alone.
 */
#pragma once

#include "common/dialogs/shop/confirm_article.h"
#include "network/apis/shop/limited_shop_records.h"

namespace Orvel {

/// An article of a bonus shop, as the purchase confirmation reads it. It has at most one limit.
class BonusShopPackInfo final : public IConfirmItemPackInfo {
public:
    BonusShopPackInfo(Ref<BonusShopShopArticle> article, DateTimeOffset shopEndAt)
        : article(std::move(article)), endAt(shopEndAt)
    {
    }

    const Ref<BonusShopShopArticle>& Article() const { return article; }

    std::string PackName() const override { return article->name; }
    std::string PackDescription() const override { return article->description; }
    bool IsDisplayPackThumbnail() const override { return false; }
    std::string PackThumbnailId() const override { return {}; }
    ConfirmItemList ContentItems() const override;
    Ref<const IPrice> Price() const override { return article->payment_item; }
    // A list of one, holding the same price as Price().
    std::optional<PriceList> Prices() const override { return PriceList{Price()}; }
    DateTimeOffset EndAt() const override { return endAt; }

    int PurchasedDailyQuantity() const override { return LimitOf(Period::Daily).purchased; }
    int MaxDailyLimitQuantity() const override { return LimitOf(Period::Daily).max; }
    bool IsDailyLimitOver() const override { return LimitOf(Period::Daily).isOver; }
    int PurchasedWeeklyQuantity() const override { return LimitOf(Period::Weekly).purchased; }
    int MaxWeeklyLimitQuantity() const override { return LimitOf(Period::Weekly).max; }
    bool IsWeeklyLimitOver() const override { return LimitOf(Period::Weekly).isOver; }
    int PurchasedMonthlyQuantity() const override { return LimitOf(Period::Monthly).purchased; }
    int MaxMonthlyLimitQuantity() const override { return LimitOf(Period::Monthly).max; }
    bool IsMonthlyLimitOver() const override { return LimitOf(Period::Monthly).isOver; }
    int PurchasedTotalQuantity() const override { return LimitOf(Period::Total).purchased; }
    int MaxTotalLimitQuantity() const override { return LimitOf(Period::Total).max; }
    bool IsTotalLimitOver() const override { return LimitOf(Period::Total).isOver; }
    bool IsSoldOutBecauseAlreadyPossession() const override { return false; }

private:
    using Period = BonusShopShopArticle::MaxQuantity;

    // The defaults are the answer for a period that the article does not limit. With a weekly
    // limit of 5 and 2 bought, the weekly getters give 2 and 5, and the daily, monthly and total
    // ones give 0, 0 and false.
    struct Limit {
        int purchased = 0;
        int max = 0;
        bool isOver = false;
    };

    Limit LimitOf(Period period) const;

    Ref<BonusShopShopArticle> article;
    // Handed over by the caller, not read from the article.
    DateTimeOffset endAt;
};

} // namespace Orvel
