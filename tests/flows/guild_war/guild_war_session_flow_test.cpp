/*
 * Drives a real guild war handler against a simulated war server and checks what its session
 * leaves behind. The fixture enters the town once, creates a handler and connects it; a test then
 * acts through the handler or makes the server's rival act, and waits for the answers to arrive.
 * Results are read from the shared GvgEntity, from the requests and topics the connection made,
 * and from messages collected into vectors. Since the entity is shared and not owned by the
 * handler, its state has to be checked after the handler has gone as well.
 */
#include "core/objects/component_locator.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "network/models/gvg/gvg_units.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/gvg_zem_handler.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using StandIn::WarServer;

/// The guild war's session against the stand-in's war server, with the home as the view it is anchored to.
class GuildWarSession : public GameFlow {
protected:
    // Returns without waiting for the war's description, so IsInitializedZem may still be false
    // here; Connect adds that wait.
    Handle<GvgZemHandler> Start(int battleGroupId = WarServer::OwnGroup)
    {
        // The exchange reads the old flag and sets it in one step, so only a test's first call
        // enters the town and a later one just makes another handler.
        if (!std::exchange(isInTown, true)) {
            game.StartInTown();
            QueueRequest(BattleListRequest());
            game.Settle();
        }
        War()->UpdateIsOwnTour(battleGroupId);
        const auto handler = ComponentLocator::Create<GvgZemHandler>();
        handler->Connect(battleGroupId, ViewDirector::Current().TopView());
        return handler;
    }

    Handle<GvgZemHandler> Connect(int battleGroupId = WarServer::OwnGroup)
    {
        const auto handler = Start(battleGroupId);
        game.Until([&] { return War()->IsInitializedZem; }, "the war to be described");
        return handler;
    }

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }
    static bool IsGone() { return !ComponentLocator::GetOrNull<GvgZemHandler>(); }

    WarServer& war = servers.war;
    GuildWarLink link{*this};
    GuildWarEndings endings;
    // This and headerChat are references into endings, which must stay declared above them because
    // members are initialised in declaration order.
    std::vector<GvgDisconnectedType>& closings = endings.closings;
    std::vector<bool>& headerChat = endings.headerChat;
    bool isInTown = false;
    Lifetime lifetime;
};

TEST_F(GuildWarSession, ConnectsIsDescribedFollowsTheWarAndLeavesCleanly)
{
    const auto handler = Connect();
    EXPECT_EQ(server.LastBody("/api/gvg/get_server")["battle_group_id"].Int(), 1);
    EXPECT_EQ(war.Heard(WarServer::RequestGetInfo), 1);
    EXPECT_THAT(handler->Controller().Topics(), testing::Contains("/server->client/battle_groups/1/guilds/1"));
    EXPECT_THAT(
        handler->Controller().Topics(),
        testing::Contains(fmt::format("/server->client/battle_groups/1/players/{}", handler->Controller().ClientId())));
    ASSERT_EQ(War()->Sites->size(), 7u);
    EXPECT_EQ(War()->WarDeclarableCount, 2);
    EXPECT_EQ(War()->Player->UnitInfos.size(), 14u) << "her centre and her thirteen members";
    EXPECT_EQ(headerChat, std::vector{false});

    // A site keeps its identity through the war's notices.
    const Ref<GvgSite> hall = War()->GetSite(3);
    war.RivalDeclares(4);
    handler->RequestDeclareWar(3);
    link.Deliver();
    EXPECT_EQ(War()->GetSite(4)->AttackGuildId, 2) << "the rival's declaration on ours";
    // hall was fetched before the declaration, so this fails if the notice replaces the site
    // object instead of updating it.
    EXPECT_EQ(hall->AttackGuildId, WarServer::OurGuild);
    // Only her own declaration is charged: 2 - 1 = 1, with the rival's on site 4 costing nothing.
    EXPECT_EQ(War()->WarDeclarableCount, 1);
    EXPECT_GT(War()->EntryCoolTimeEndAt, ServerDateTime::Now()) << "the cool-down";

    handler->Disconnect(GvgDisconnectedType::BackToOwnTour);
    game.Until(IsGone, "the handler to end");
    EXPECT_EQ(closings, std::vector{GvgDisconnectedType::BackToOwnTour});
    EXPECT_EQ(headerChat, (std::vector{false, true}));
    // A flag left true would satisfy the wait in Connect at once, before a new session had been
    // described.
    EXPECT_FALSE(War()->IsInitializedZem);
}

TEST_F(GuildWarSession, AnotherConnectionsPayloadsAndEndingAreNotTheWars)
{
    const auto handler = Connect();
    const auto other = New<ZempsClientController>("other");
    Broker::Publish(ZempsReceivedPayload{other.Get(), WarServer::NoticeKick, "\x08\x02"});
    Broker::Publish(ZempsReceivedPayload{other.Get(), WarServer::ResponseGetInfo, "\x0A\xFF"});
    Broker::Publish(ZempsDisconnected{other.Get(), DisconnectedType::RetryLimit});
    // The checks below expect nothing to have happened, so the messages need time to take effect
    // first.
    game.Settle();
    EXPECT_TRUE(handler) << "still connected";
    EXPECT_TRUE(War()->IsInitializedZem);
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
}

TEST_F(GuildWarSession, RefusedTeamsAreToldAndAWrongSideHasItsVenueToldAgain)
{
    const auto handler = Connect();
    std::vector<GvgErrorCodeType> refusals;
    GvgZemMessageBroker::Broker().Receive<ZemReceivedStackRefusedMessage>().Subscribe(
        &lifetime, [&](const auto& refused) { refusals.push_back(refused.ErrorCode); });
    int overviews = 0;
    GvgZemMessageBroker::Broker().Receive<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(
        &lifetime, [&](const auto& overview) { overviews += overview.SiteId == 3 ? 1 : 0; });

    handler->AddSiteTopic(3);
    // Nobody has declared on site 3 yet, so her guild is not its attacker and the placement is
    // refused.
    handler->RequestAttackerStack({1, 2});
    game.Until([&] { return overviews == 1; }, "the venue's overview");
    // The toast comes in over a few frames of the game's clock, which stands while the answers travel.
    game.Until([&] { return game.Shows("Your team can't be placed on that side."); }, "the toast", 5);
    EXPECT_TRUE(refusals.empty()) << "the member selection closes on the overview instead";

    // Placed once, the same members are refused the second time, and the selection forgets them.
    handler->RequestDeclareWar(3);
    handler->RequestAttackerStack({1, 2});
    handler->RequestAttackerStack({1, 2});
    game.Until([&] { return !refusals.empty(); }, "the refusal");
    // Comparing the whole vector also proves that the first, accepted placement raised no refusal.
    EXPECT_EQ(refusals, std::vector{GvgErrorCodeType::already_unit_stacked});
    // The refusal leaves the earlier placement at site 3 in force.
    EXPECT_EQ(War()->Player->UnitInfos.at(0)->EntrySiteId, 3);
    EXPECT_TRUE(handler) << "the session goes on";
}

} // namespace
} // namespace Orvel
