#include "base/containers/collections.h"
#include "base/json/json.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/player/missions.h"
#include "network/apis/rewards/mission.h"
#include "network/apis/rewards/present.h"
#include "network/apis/shop/shop.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "network/entities/rewards/present_entities.h"
#include "network/entities/shop/shop_entity.h"
#include "tests/support/session_flow.h"

#include <fmt/format.h>

namespace Orvel {
namespace {

class ShopFlow : public SessionFlow {
protected:
    ShopFlow()
    {
        RefreshSession();
        SignInSamplePlayer();
    }

    template <class Request>
    bool Succeeds(std::string_view body)
    {
        return static_cast<bool>(Send(*FromJson<Request>(body))->Response());
    }
};

TEST_F(ShopFlow, APurchaseLowersTheWalletAndMovesOnToTheNextTier)
{
    constexpr int ExpressTicket = 12;
    const int64_t coin = ToPossession(ItemType::coin, 0),
                  tickets = ToPossession(ItemType::consumable_item, ExpressTicket);
    ASSERT_TRUE(Succeeds<ShopListRequest>(R"({"menu_types": [20]})"));
    ASSERT_TRUE(Succeeds<ShopDetailRequest>(R"({"menu_id": 3})"));

    ASSERT_TRUE(
        Succeeds<ShopBuyRequest>(R"({"article_id": 302, "quantity": 3, "needs_menu_response_after_purchase": true})"));
    EXPECT_FALSE(Succeeds<ShopBuyRequest>(R"({"article_id": 305, "quantity": 1})"));

    EXPECT_EQ(ToPossession(ItemType::coin, 0), coin - 60);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, ExpressTicket), tickets + 3);
    const auto articles = EntityRepository::Get<ShopEntity>()->Menus.at(0)->Articles().value();
    EXPECT_EQ(FindEquals(articles, &ShopArticle::article_id, 302)->CurrentPriceVariation()->Price, 40);

    // A new lineup takes the sold-out article off sale, and sells the ones that it brings.
    ASSERT_TRUE(Succeeds<ShopLineupUpdateRequest>(R"({"menu_id": 3, "is_for_free_update": true})"));
    EXPECT_FALSE(Succeeds<ShopBuyRequest>(R"({"article_id": 305, "quantity": 1})"));
    const auto drawn = EntityRepository::Get<ShopEntity>()->Menus.at(0)->Articles().value();
    ASSERT_FALSE(drawn.empty());
    EXPECT_FALSE(FindEquals(drawn, &ShopArticle::article_id, 305));
    EXPECT_TRUE(Succeeds<ShopBuyRequest>(fmt::format(R"({{"article_id": {}, "quantity": 1}})", drawn[0]->article_id)));
}

TEST_F(ShopFlow, APresentIsReceivedOnce)
{
    const int64_t medals = ToPossession(ItemType::medal, 3);
    ASSERT_TRUE(Succeeds<PresentListRequest>(R"({"type": 1})"));

    for (int attempt = 0; attempt < 2; ++attempt)
        ASSERT_TRUE(Succeeds<PresentReceiveRequest>(R"({"type": 1, "present_ids": [202]})"));

    EXPECT_EQ(ToPossession(ItemType::medal, 3), medals + 20);
    EXPECT_EQ(EntityRepository::Get<PresentsEntity>()->HasDeadlinePresentList->Presents.size(), 5u);
}

TEST_F(ShopFlow, EveryClaimableMissionGivesTheRewardOfItsRow)
{
    // On the sample's day, within the limited missions' schedule.
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const auto readLists = [this] {
        return Succeeds<MissionListRequest>("{}") && Succeeds<MissionCampaignListRequest>("{}");
    };
    ASSERT_TRUE(readLists());
    const auto lists = EntityRepository::Get<PlayerMissionListEntity>();

    using enum MissionCategory;
    for (const MissionCategory category : {main, daily, limited, campaign}) {
        SCOPED_TRACE(ToString(category));
        MissionReceiveRequest request;
        request.mission_category = ToInt(category);
        request.mission_ids = lists->GetCanReceiveMissionIds(category);
        const auto reward =
            lists->GetRewards(lists->GetMissionData(category, request.mission_ids).at(0)->GetRewardGroupId()).at(0);
        const int64_t before = ToPossession(reward->ItemType, reward->ItemId);

        Send(request);

        EXPECT_EQ(ToPossession(reward->ItemType, reward->ItemId), before + reward->Quantity);
        ASSERT_TRUE(readLists());
        // The points that a claim brings can reach a reward of theirs, claimed in its turn.
        for (int round = 0; round < 3 && lists->IsReceiveReward(category); ++round) {
            MissionReceiveRequest next;
            next.mission_category = ToInt(category);
            next.mission_ids = lists->GetCanReceiveMissionIds(category);
            Send(next);
            ASSERT_TRUE(readLists());
        }
        EXPECT_FALSE(lists->IsReceiveReward(category));
    }
}

} // namespace
} // namespace Orvel
