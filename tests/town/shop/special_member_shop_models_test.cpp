/*
 * Builds shop tabs from JSON and checks which articles are held back by stage or start time, which
 * tab is shown first and what the purchase pack reports. ArticleJson and TabOf write the JSON,
 * FromJson reads it into a Tab, and the view models are made from that. Each test sets the clock
 * before it builds the models, so that start times are compared with a known time.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "base/text/format.h"
#include "tests/support/api_test.h"
#include "town/shop/special_member_shop_models.h"

namespace Orvel::SpecialMemberShop {
namespace {

using SpecialMemberShopModels = ApiTest;

/// An article of that id and stage, bought or not, that starts at `startAt`.
std::string ArticleJson(int id, int stage, bool isBought, std::string_view startAt = "2025-06-01 00:00:00")
{
    // Doubled braces are literal braces to fmt, and the single pairs take the arguments in order.
    return fmt::format(R"({{"special_member_shop_article_id": {}, "stage": {}, "is_bought": {}, "start_at": "{}",
                            "payment_item": {{"item_type": 101, "item_id": 0, "quantity": 100}},
                            "rewards": [{{"type": 111, "id": 3, "quantity": 1}}, {{"type": 111, "id": 19, "quantity": 2}}]}})",
                       id, stage, isBought ? "true" : "false", startAt);
}

Ref<Tab> TabOf(int tabId, const std::vector<std::string>& articles)
{
    return FromJson<Tab>(
        fmt::format(R"({{"tab_id": {}, "special_member_shop_articles": [{}]}})", tabId, Join(articles, ",")));
}

struct StageCase {
    std::vector<std::string> articles;
    /// Of the articles by stage, then id.
    std::vector<bool> locked;
};

TEST_F(SpecialMemberShopModels, AStageOpensOnceTheStageBelowOrAnyAboveIsBought)
{
    time.Set("2025-06-10 12:00");
    // In the first case the stage 0 article sorts to the front and is never locked, stage 1 has
    // nothing below it, and stages 2 and 3 wait. In the last case stage 1 is bought but stage 3
    // stays locked, because the purchase does not reach across the absent stage 2.
    const StageCase cases[] = {
        {{ArticleJson(1, 1, false), ArticleJson(2, 2, false), ArticleJson(3, 3, false), ArticleJson(4, 0, false)},
         {false, false, true, true}},
        {{ArticleJson(3, 3, false), ArticleJson(2, 2, true), ArticleJson(1, 1, false)}, {false, false, false}},
        {{ArticleJson(1, 1, false), ArticleJson(4, 4, false), ArticleJson(3, 3, true)}, {false, false, false}},
        {{ArticleJson(1, 1, true), ArticleJson(2, 3, false)}, {false, true}},
    };
    for (const StageCase& stageCase : cases) {
        const SpecialMemberShopTabModel tab(TabOf(1, stageCase.articles));
        EXPECT_EQ(Select(tab.ArticleModels(), &SpecialMemberShopArticleModel::IsRequiredPurchaseOfPreviousStage),
                  stageCase.locked)
            << Join(stageCase.articles, "\n");
    }
}

TEST_F(SpecialMemberShopModels, AnArticleWaitsUntilAfterItsStartTime)
{
    time.Set("2025-06-10 12:00");
    const SpecialMemberShopTabModel tab(
        TabOf(1, {ArticleJson(1, 0, false, "2025-06-10 12:00:00"), ArticleJson(2, 0, false, "2025-06-10 11:59:59"),
                  ArticleJson(3, 0, false, "soon")}));
    // A start equal to the current time still counts as before the start, while one second earlier
    // counts as started. A start time that cannot be read does not hold the article back.
    EXPECT_EQ(Select(tab.ArticleModels(), &SpecialMemberShopArticleModel::IsBeforeStartAt),
              (std::vector{true, false, false}));
    EXPECT_EQ(tab.StartedArticleCount(), 2);
}

TEST_F(SpecialMemberShopModels, TheFirstTabShownHasSomethingToBuy)
{
    time.Set("2025-06-10 12:00");
    // Nothing can be bought in the first two tabs: one article has not started, and the stage 3
    // article lacks a bought stage 2. In the third, the bought stage 1 opens stage 2. Sorted by
    // id, that tab has index 2.
    const auto waiting = TabOf(1, {ArticleJson(1, 0, false, "2025-07-01 00:00:00")});
    const auto sold = TabOf(2, {ArticleJson(2, 1, true), ArticleJson(3, 3, false)});
    const auto open = TabOf(3, {ArticleJson(4, 1, true), ArticleJson(5, 2, false)});
    EXPECT_EQ(FindPurchasableTabIndex(ToTabModels({open, sold, waiting})), 2) << "tabs go by id";
    EXPECT_EQ(FindPurchasableTabIndex(ToTabModels({sold, waiting})), 0);
    // An empty list gives 0 too, so the result is a valid index only when there are tabs.
    EXPECT_EQ(FindPurchasableTabIndex({}), 0);
}

TEST_F(SpecialMemberShopModels, ThePackIsSoldOnceWithItsRewardsUnderOneTitle)
{
    time.Set("2025-06-10 12:00");
    const SpecialMemberShopTabModel tab(TabOf(1, {ArticleJson(1, 0, true)}));
    const SpecialMemberShopPackInfo pack(*tab.ArticleModels()[0], {});
    EXPECT_TRUE(pack.HasTotalLimit());
    // The limit is one purchase per article, so the bought flag alone makes the purchased count 1
    // and uses the limit up.
    EXPECT_EQ(pack.MaxTotalLimitQuantity(), 1);
    EXPECT_EQ(pack.PurchasedTotalQuantity(), 1);
    EXPECT_TRUE(pack.IsTotalLimitOver());
    const ConfirmItemList items = pack.ContentItems();
    ASSERT_EQ(items.size(), 2u);
    // Only the first reward carries the section title. An empty title on the second keeps both
    // under one heading.
    EXPECT_FALSE(items[0]->SectionHeaderTitle().empty());
    EXPECT_EQ(items[1]->SectionHeaderTitle(), "");
    EXPECT_EQ(items[1]->Quantity(), 2);
}

} // namespace
} // namespace Orvel::SpecialMemberShop
