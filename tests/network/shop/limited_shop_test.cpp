#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "messages/badge_messages.h"
#include "messages/home_messages.h"
#include "network/entities/shop/limited_shop_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

using LimitedShopApi = ApiTest;

Ref<BonusShopOpenedShop> BonusShop(int id, const char* endAt)
{
    return FromJson<BonusShopOpenedShop>(fmt::format(R"({{"shop_id": {}, "end_at": "{}"}})", id, endAt));
}

SpecialMemberShopEntity MemberShop(int id, int openDay)
{
    return SpecialMemberShopEntity({FromJson<SpecialMemberShopEntity::Group>(
        fmt::format(R"({{"special_member_shop_group_id": {}, "open_day": {}}})", id, openDay))});
}

TEST_F(LimitedShopApi, AnEndedBonusShopGoesAndANewOneComesWithTheNextAnswer)
{
    BonusShopEntity shops;
    const auto ids = [&] { return Select(shops.ShopModelList(), &BonusShopEntity::ShopModel::ShopId); };
    shops.UpdateBonusShop({BonusShop(1, "2025-06-16"), BonusShop(2, "2025-07-01")});
    time.Set("2025-06-17");
    const auto& updates = Record<UpdateBonusShopEntityMessage>();

    const std::vector later{BonusShop(3, "2025-07-01"), BonusShop(2, "2025-07-01")};
    shops.UpdateBonusShop(later);
    EXPECT_THAT(ids(), ElementsAre(2));
    EXPECT_EQ(updates.size(), 2u);
    shops.UpdateBonusShop(later);
    EXPECT_THAT(ids(), ElementsAre(2, 3));

    StoredSettings::SetString(StoredSettingsKeys::ViewedBonusShopIdList(), R"({"target":[2]})");
    EXPECT_THAT(shops.UnreadShopModelList(), ElementsAre(shops.ShopModelList()[1]));

    shops.UpdateBonusShop({});
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(shops.IsTerm);
}

TEST_F(LimitedShopApi, ABonusArticleShowsItsShortestLimit)
{
    const auto weekly = FromJson<BonusShopShopArticle>(R"({"weekly_max_quantity": 5, "monthly_max_quantity": 20})");
    EXPECT_EQ(weekly->TotalMaxQuantity, 5);
    EXPECT_EQ(weekly->LocalizationKey, "BonusShopArticleLimitText-Weekly");

    const auto total = FromJson<BonusShopShopArticle>(R"({"daily_max_quantity": -1, "total_max_quantity": 3})");
    EXPECT_EQ(total->TotalMaxQuantity, 3);
    EXPECT_EQ(total->LocalizationKey, std::nullopt);
}

TEST_F(LimitedShopApi, AMemberShopsBadgeReturnsEachDayThatATabHasANewArticle)
{
    const std::vector tabs{
        FromJson<SpecialMemberShopSpecialMemberShopTab>(R"({"tab_id": 1, "special_member_shop_articles": [{}, {}]})"),
        FromJson<SpecialMemberShopSpecialMemberShopTab>(
            R"({"tab_id": 2, "special_member_shop_articles": [{}, {}, {}]})")};
    auto shop = MemberShop(7, 2);
    EXPECT_FALSE(shop.IsBadgeOn(8, 1));
    shop.ViewedBadge(7, 1, 2, tabs);
    EXPECT_TRUE(shop.IsBadgeOn(7));
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::SpecialMemberShopBadge()),
              R"({"target":[{"id":7,"tabs":[{"id":1,"viewedDay":2,"maxDay":2},{"id":2,"viewedDay":-1,"maxDay":3}]}]})");
    shop.ViewedBadge(7, 2, 2, tabs);
    EXPECT_FALSE(shop.IsBadgeOn(7));

    auto nextDay = MemberShop(7, 3);
    EXPECT_FALSE(nextDay.IsBadgeOn(7, 1));
    EXPECT_TRUE(nextDay.IsBadgeOn(7, 2));

    RecordOrder<UpdateSpecialMemberShopBadgeMessage, UpdateSpecialMemberShopEntityMessage>();
    nextDay.Remove(8);
    nextDay.Remove(7);
    EXPECT_THAT(published, ElementsAre("UpdateSpecialMemberShopBadgeMessage", "UpdateSpecialMemberShopEntityMessage"));
}

TEST_F(LimitedShopApi, StoredBadgesOfAClosedShopAreDroppedAndDamagedOnesCountAsAbsent)
{
    const std::string key = StoredSettingsKeys::SpecialMemberShopBadge();
    StoredSettings::SetString(key, R"({"target":[{"id":6,"tabs":[]},{"id":7,"tabs":[]}]})");
    EXPECT_FALSE(MemberShop(7, 1).IsBadgeOn(7));
    EXPECT_EQ(StoredSettings::GetString(key), R"({"target":[{"id":7,"tabs":[]}]})");

    StoredSettings::SetString(key, R"({"target":[{"id":7,)");
    const ExpectedErrors damaged(key);
    EXPECT_TRUE(MemberShop(7, 1).IsBadgeOn(7));
}

} // namespace
} // namespace Orvel
