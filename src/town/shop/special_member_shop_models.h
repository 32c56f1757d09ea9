#pragma once

#include "common/dialogs/shop/confirm_article.h"
#include "network/apis/shop/limited_shop_records.h"

namespace Orvel::SpecialMemberShop {

using Article = SpecialMemberShopSpecialMemberShopArticle;
using Tab = SpecialMemberShopSpecialMemberShopTab;

/// One thing that an article gives.
struct SpecialMemberShopRewardModel {
    Ref<ItemEntity> Item;
    /// Only coin-paid articles give bonuses, and none of this shop's are.
    bool IsBonus = false;
};

/// An article, and whether the stage rule or its start time keeps it from being bought.
class SpecialMemberShopArticleModel {
public:
    SpecialMemberShopArticleModel(Ref<Article> article, bool isRequiredPurchaseOfPreviousStage);

    const Ref<Article>& GetArticle() const { return article; }
    bool IsRequiredPurchaseOfPreviousStage() const { return isRequiredPurchaseOfPreviousStage; }
    const std::vector<SpecialMemberShopRewardModel>& Rewards() const { return rewards; }

    int ArticleId() const { return article->special_member_shop_article_id; }
    const std::string& Name() const { return article->name; }
    int Stage() const { return article->stage; }
    bool HasStage() const { return article->stage > 0; }
    const Ref<ShopPaymentItem>& PaymentItem() const { return article->payment_item; }
    DateTimeOffset StartAt() const { return article->StartAt; }
    bool IsSoldOut() const { return article->is_bought; }
    /// An article that starts this very moment is still waiting.
    bool IsBeforeStartAt() const;
    bool IsLock() const { return isRequiredPurchaseOfPreviousStage || IsBeforeStartAt(); }
    bool IsPurchasable() const { return !IsSoldOut() && !IsLock(); }

private:
    Ref<Article> article;
    bool isRequiredPurchaseOfPreviousStage;
    std::vector<SpecialMemberShopRewardModel> rewards;
};

/// A tab, its articles by stage and id, and whether its badge is lit.
class SpecialMemberShopTabModel {
public:
    explicit SpecialMemberShopTabModel(Ref<Tab> tab);

    const Ref<Tab>& GetTab() const { return tab; }
    int TabId() const { return tab->tab_id; }
    const std::string& Name() const { return tab->name; }
    const std::vector<Ref<SpecialMemberShopArticleModel>>& ArticleModels() const { return articleModels; }
    /// The number of articles that have started, which the badge records as the day seen.
    int StartedArticleCount() const;
    bool IsAllBought() const;

    /// An article of stage n opens once one of stage n - 1 or above is bought.
    void UpdateArticles(std::vector<Ref<Article>> articles);

    bool IsBadgeOn = false;

private:
    Ref<Tab> tab;
    std::vector<Ref<SpecialMemberShopArticleModel>> articleModels;
};

/// Tabs ordered by id.
std::vector<Ref<SpecialMemberShopTabModel>> ToTabModels(const std::vector<Ref<Tab>>& tabs);
/// The first tab with an article that can be bought now, else 0.
int FindPurchasableTabIndex(const std::vector<Ref<SpecialMemberShopTabModel>>& tabModels);

/// An article as the purchase confirmation reads it: one of each, until the shop ends.
class SpecialMemberShopPackInfo final : public IConfirmItemPackInfo {
public:
    SpecialMemberShopPackInfo(const SpecialMemberShopArticleModel& model, DateTimeOffset shopEndAt);

    const Ref<Article>& GetArticle() const { return article; }

    std::string PackName() const override { return article->name; }
    std::string PackDescription() const override { return article->description; }
    bool IsDisplayPackThumbnail() const override { return false; }
    std::string PackThumbnailId() const override { return {}; }
    ConfirmItemList ContentItems() const override { return contentItems; }
    Ref<const IPrice> Price() const override { return article->payment_item; }
    std::optional<PriceList> Prices() const override { return PriceList{Price()}; }
    DateTimeOffset EndAt() const override { return endAt; }

    int PurchasedDailyQuantity() const override { return 0; }
    int MaxDailyLimitQuantity() const override { return 0; }
    int PurchasedWeeklyQuantity() const override { return 0; }
    int MaxWeeklyLimitQuantity() const override { return 0; }
    int PurchasedMonthlyQuantity() const override { return 0; }
    int MaxMonthlyLimitQuantity() const override { return 0; }
    int PurchasedTotalQuantity() const override { return article->is_bought ? 1 : 0; }
    int MaxTotalLimitQuantity() const override { return 1; }
    bool HasTotalLimit() const override { return true; }
    bool IsTotalLimitOver() const override { return article->is_bought; }
    bool IsSoldOutBecauseAlreadyPossession() const override { return false; }

private:
    Ref<Article> article;
    DateTimeOffset endAt;
    ConfirmItemList contentItems;
};

} // namespace Orvel::SpecialMemberShop
