#include "network/apis/shop/shop.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/shop/shop_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

class ShopApi : public ApiTest {
protected:
    Ref<ShopEntity> ListTwoMenus()
    {
        Apply<ShopListResponse>(R"({"menus": [{"menu_id": 1}, {"menu_id": 2}]})");
        return EntityRepository::Get<ShopEntity>();
    }

    static Ref<ShopArticle> TieredArticle(int purchased, std::string_view tiers)
    {
        const auto article =
            FromJson<ShopArticle>(R"({"price_variation_group_id": 7, "payment_items": [{"item_type": 101}]})");
        article->total_purchased_quantity = purchased;
        article->Initialize({FromJson<ShopPriceVariation>(
            fmt::format(R"({{"price_variation_group_id": 7, "price_variations": {}}})", tiers))});
        return article;
    }
};

TEST_F(ShopApi, ATieredArticleIsMeasuredWithinItsCurrentTier)
{
    const struct {
        int purchased, price, shownPurchased, shownMax;
        bool isSoldOut;
    } cases[] = {{0, 100, 0, 10, false},
                 {9, 100, 9, 10, false},
                 {10, 200, 0, 5, false},
                 {12, 200, 2, 5, false},
                 {15, 200, 5, 5, true}};

    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.purchased);
        const auto article = TieredArticle(
            expected.purchased, R"([{"from": 11, "to": 15, "quantity": 200}, {"from": 1, "to": 10, "quantity": 100}])");
        EXPECT_EQ(article->CurrentPriceVariation()->Price, expected.price);
        EXPECT_EQ(PurchasedQuantity(*article), expected.shownPurchased);
        EXPECT_EQ(MaxLimitQuantity(*article), expected.shownMax);
        EXPECT_EQ(IsSoldOut(*article), expected.isSoldOut);
    }
}

TEST_F(ShopApi, MissingTiersAreLoggedAndLeaveNoLimit)
{
    const ExpectedErrors gap("No price variation for time 6"), noGroup("price_variation_group_id [7]");
    const auto article = TieredArticle(5, R"([{"from": 1, "to": 5}, {"from": 7, "to": 10}])");
    article->Initialize({});

    EXPECT_FALSE(HasLimit(*article));
}

TEST_F(ShopApi, TheShortestLimitIsShownButEveryLimitSellsOut)
{
    const auto article = FromJson<ShopArticle>(
        R"({"daily_purchased_quantity": 5, "weekly_max_quantity": 3, "weekly_purchased_quantity": 1,
                                                   "total_max_quantity": 10, "total_purchased_quantity": 9})");
    EXPECT_EQ(PurchasedQuantity(*article), 1);
    EXPECT_EQ(MaxLimitQuantity(*article), 3);
    EXPECT_FALSE(IsSoldOut(*article));
    article->total_purchased_quantity = 10;
    EXPECT_TRUE(IsSoldOut(*article));
}

TEST_F(ShopApi, ThePlayersRankOpensMenusAndWhatIsOwnedOnceSellsOut)
{
    SignInSamplePlayer();
    const auto player = EntityRepository::Get<PlayerEntity>()->Player;
    ShopMenu menu;
    menu.open_player_rank = player->rank;
    EXPECT_TRUE(menu.IsOpen());
    menu.open_vip_level = player->VipLevel() + 1;
    EXPECT_FALSE(menu.IsOpen());
    menu.open_vip_level = 0;
    ++menu.open_player_rank;
    EXPECT_FALSE(menu.IsOpen());

    Apply<ShopBuyResponse>(
        R"({"updated_items": [{"type": 180, "id": 3, "after_quantity": 1}, {"type": 111, "id": 3, "after_quantity": 1}]})");
    EXPECT_FALSE(EntityRepository::GetOrNull<ShopEntity>());
    EXPECT_TRUE(IsSoldOut(*FromJson<ShopArticle>(R"({"reward_item_type": 180, "reward_item_id": 3})")));
    EXPECT_FALSE(IsSoldOut(*FromJson<ShopArticle>(R"({"reward_item_type": 111, "reward_item_id": 3})")));
}

TEST_F(ShopApi, ASaleEndsAtTheNextRefreshOrElseAtTheEarlierEnd)
{
    const auto early = ParseServerDate("2025-07-01"), middle = ParseServerDate("2025-07-02"),
               late = ParseServerDate("2025-07-03");
    const auto ending = FromJson<ShopMenu>(R"({"end_at": "2025-07-02"})");

    EXPECT_EQ(ending->GetValidEndAt(true, early), early);
    EXPECT_EQ(ending->GetValidEndAt(true, late), middle);
    EXPECT_EQ(ending->GetValidEndAt(false, {}), middle);
    EXPECT_EQ(ShopMenu().GetValidEndAt(true, late), late);
    EXPECT_EQ(FromJson<ShopMenu>(R"({"end_at": "2025-07-02", "next_auto_update_at": "2025-07-03"})")
                  ->GetValidEndAt(true, early),
              late);
}

TEST_F(ShopApi, ADetailReplacesItsMenuWithASortedLineupPricedByTheFirstTiersReceived)
{
    const auto shop = ListTwoMenus();
    TownBroker town;
    const auto& updates = Record<UpdateShopMenuMessage>(town);

    for (const int price : {10, 99}) {
        Apply<ShopDetailResponse>(fmt::format(R"({{"menu": {{"menu_id": 2}}, "articles": [
            {{"article_id": 1, "priority": 9, "daily_max_quantity": 1, "daily_purchased_quantity": 1}}, {{"article_id": 2}},
            {{"article_id": 3, "priority": 5, "price_variation_group_id": 7, "payment_items": [{{}}]}}, {{"article_id": 4}}],
            "price_variations": [{{"price_variation_group_id": 7, "price_variations": [{{"from": 1, "to": 5, "quantity": {}}}]}}]}})",
                                              price));
    }
    Apply<ShopBuyResponse>("{}");

    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].Menu, shop->Menus[1]);
    const auto articles = shop->Menus[1]->Articles().value();
    EXPECT_THAT(Select(articles, &ShopArticle::article_id), ElementsAre(3, 2, 4, 1));
    EXPECT_EQ(articles[0]->CurrentPriceVariation()->Price, 10);
}

TEST_F(ShopApi, ANewMemberAsksForTheListAgainUntilTheEntityIsCleared)
{
    const auto shop = ListTwoMenus();
    shop->AddCachedProfCardSameAvatarArticles(5, New<ShopProfCardSameAvatarFragmentArticlesResponse>());
    Broker::Publish(UnitOpenedMessage{});
    EXPECT_TRUE(shop->IsNeedUpdateShopMenuList);

    EXPECT_EQ(ListTwoMenus(), shop);
    EXPECT_FALSE(shop->GetCachedProfCardSameAvatarArticles(5));
    EntityRepository::ClearAll();
    Broker::Publish(UnitOpenedMessage{});
    EXPECT_FALSE(shop->IsNeedUpdateShopMenuList);
}

} // namespace
} // namespace Orvel
