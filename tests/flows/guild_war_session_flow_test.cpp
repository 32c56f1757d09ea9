#include "core/objects/component_locator.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "network/models/gvg/gvg_units.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/gvg/gvg_zem_handler.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using StandIn::WarServer;
using testing::Contains;

constexpr const char* SessionError = "The connection to the guild war was lost. Returning to the home screen.";

/// The guild war's session against the stand-in's war server, with the home as the view it is anchored to.
class GuildWarSession : public GameFlow {
protected:
    GuildWarSession()
    {
        // With the server silent the count is reported as 0, or the driver would go on treating
        // the unanswered request as a transfer in progress and wait for an answer that is not
        // coming.
        game.realtimeTransfers = [this] {
            const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>();
            return isServerSilent || !handler ? 0 : handler->PendingAnswerCount();
        };
        GvgZemMessageBroker::Broker().Receive<ZemSuccessDisconnectedMessage>().Subscribe(
            &lifetime, [this](const auto& message) { closings.push_back(message.DisconnectedType); });
        Broker::Receive<GlobalHeaderChatButtonActiveMessage>().Subscribe(
            &lifetime, [this](const auto& message) { headerChat.push_back(message.IsActive); });
    }

    // May be called several times in one test. Returns at once after asking for the connection, so
    // the war may not be described yet, or ever.
    Handle<GvgZemHandler> Start(int battleGroupId = WarServer::OwnGroup)
    {
        // The exchange sets the flag and gives its old value, so the town is started on the first
        // call and later sessions in the same test reuse it.
        if (!std::exchange(isInTown, true)) {
            game.StartInTown();
            QueueRequest(BattleListRequest());
            game.Settle();
        }
        // Ownership is set before the handler connects, so that the entity already knows whose war
        // it is when the description arrives.
        War()->UpdateIsOwnTour(battleGroupId);
        const auto handler = ComponentLocator::Create<GvgZemHandler>();
        handler->Connect(battleGroupId, ViewDirector::Current().TopView());
        return handler;
    }

    // Suits sessions that are expected to come up; a refused connection would leave the wait
    // without its description.
    Handle<GvgZemHandler> Connect(int battleGroupId = WarServer::OwnGroup)
    {
        const auto handler = Start(battleGroupId);
        game.Until([&] { return War()->IsInitializedZem; }, "the war to be described");
        return handler;
    }

    /// Until the client has what the server sent, and has done with it.
    void Deliver()
    {
        game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the notices to arrive");
        game.Settle();
    }

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }
    // The handler removes itself when a session ends, so looking it up afresh shows whether the
    // session is over.
    static bool IsGone() { return !ComponentLocator::GetOrNull<GvgZemHandler>(); }

    WarServer& war = servers.war;
    bool isServerSilent = false;
    bool isInTown = false;
    Lifetime lifetime;
    std::vector<GvgDisconnectedType> closings;
    std::vector<bool> headerChat;
};

TEST_F(GuildWarSession, ConnectsIsDescribedFollowsTheWarAndLeavesCleanly)
{
    const auto handler = Connect();
    EXPECT_EQ(server.LastBody("/api/gvg/get_server")["battle_group_id"].Int(), 1);
    EXPECT_EQ(war.Heard(WarServer::RequestGetInfo), 1);
    EXPECT_THAT(handler->Controller().Topics(), Contains("/server->client/battle_groups/1/guilds/1"));
    // The player's topic ends in the client's own id, so the expected text is built from the
    // controller instead of being written out.
    EXPECT_THAT(handler->Controller().Topics(),
                Contains(fmt::format("/server->client/battle_groups/1/players/{}", handler->Controller().ClientId())));
    ASSERT_EQ(War()->Sites->size(), 7u);
    EXPECT_EQ(War()->WarDeclarableCount, 2);
    EXPECT_EQ(War()->Player->UnitInfos.size(), 6u);
    // Connecting turns the header's chat button off; the true that joins the list after the
    // disconnection turns it back on.
    EXPECT_EQ(headerChat, std::vector{false});

    // A site keeps its identity through the war's notices.
    const Ref<GvgSite> hall = War()->GetSite(3);
    war.RivalDeclares(4);
    handler->RequestDeclareWar(3);
    Deliver();
    EXPECT_EQ(War()->GetSite(4)->AttackGuildId, 2) << "the rival's declaration on ours";
    // Read through the reference taken before the declaration. Had the notice replaced the site
    // object instead of updating it, this one would still show no attacker of ours.
    EXPECT_EQ(hall->AttackGuildId, WarServer::OurGuild);
    // Down from 2 by our own declaration on site 3; the rival's on site 4 does not use up one of
    // ours.
    EXPECT_EQ(War()->WarDeclarableCount, 1);
    EXPECT_GT(War()->EntryCoolTimeEndAt, ServerDateTime::Now()) << "the cool-down";

    handler->Disconnect(GvgDisconnectedType::BackToOwnTour);
    game.Until(IsGone, "the handler to end");
    EXPECT_EQ(closings, std::vector{GvgDisconnectedType::BackToOwnTour});
    EXPECT_EQ(headerChat, (std::vector{false, true}));
    // The flag must fall with the session, since Connect relies on it to wait for the next
    // session's own description.
    EXPECT_FALSE(War()->IsInitializedZem);
}

TEST_F(GuildWarSession, AnotherConnectionsPayloadsAndEndingAreNotTheWars)
{
    const auto handler = Connect();
    const auto other = New<ZempsClientController>("other");
    // The messages carry the controller they came from, and this one is not the war's. Taken as
    // our own, the kick, the unreadable description or the retry limit would each end the session
    // with a dialog.
    Broker::Publish(ZempsReceivedPayload{other.Get(), WarServer::NoticeKick, "\x08\x02"});
    Broker::Publish(ZempsReceivedPayload{other.Get(), WarServer::ResponseGetInfo, "\x0A\xFF"});
    Broker::Publish(ZempsDisconnected{other.Get(), DisconnectedType::RetryLimit});
    game.Settle();
    EXPECT_TRUE(handler) << "still connected";
    EXPECT_TRUE(War()->IsInitializedZem);
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
}

TEST_F(GuildWarSession, EachFatalTurnEndsInOneDialogThatLeadsHome)
{
    // The log text is set where the client is also expected to log an error, and stays null for an
    // ordinary kick.
    const struct {
        const char* name;
        std::function<void(WarServer&)> fault;
        const char* message;
        const char* log = nullptr;
    } cases[] = {
        {"a broken description", [](WarServer& war) { war.SendRaw(WarServer::ResponseGetInfo, "\x22\x05\x08"); },
         SessionError, "cannot be read"},
        {"a kick for maintenance", [](WarServer& war) { war.Kick(2); },
         "The guild war is closed for maintenance. Returning to the home screen."},
        {"a kick as the day changes", [](WarServer& war) { war.Kick(3); }, SessionError},
        {"a kick for scaling before the conquest", [](WarServer& war) { war.Kick(1); },
         "The guild war is getting ready for the conquest. Please come back in a moment."},
        {"an unknown error", [](WarServer& war) { war.SendRaw(WarServer::ResponseGeneralError, "\x08\x63"); },
         SessionError, "[99]"},
    };
    // Every round plays a full session in the same game: connect, fault, dialog, handler gone,
    // home. A round that left its handler or dialog behind would disturb the next one.
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        // Lives inside the loop, so an expected error counts for its own round alone. It is set
        // before the connection is made.
        std::optional<ExpectedErrors> expected;
        if (fault.log)
            expected.emplace(fault.log);
        Connect();
        fault.fault(war);
        // The unknown error carries the byte 0x63, which is 99, the number the log is expected to
        // name in brackets.
        Deliver();
        game.UntilView(ViewNames::CommonDialog);
        EXPECT_TRUE(game.Shows(fault.message));
        game.Until(IsGone, "the handler to end");
        game.Tap("To home").UntilView(ViewNames::TownHome);
        // Emptied so that a closing recorded in one round is not carried into the next.
        closings.clear();
    }
}

TEST_F(GuildWarSession, SilenceTimesOutAndARefusedDescriptionIsAskedForOnceMore)
{
    // Set before connecting, so it meets the first request for the description. The two requests
    // heard are the refused one and its repeat.
    war.RefuseNext(WarServer::RequestGetInfo, 5, true);
    Connect();
    EXPECT_EQ(war.Heard(WarServer::RequestGetInfo), 2) << "sent again after the server asked";

    // Set after the connection is up, because Connect still needs its answers to be waited for.
    isServerSilent = true;
    const auto handler = ComponentLocator::Get<GvgZemHandler>();
    // The request for the site's information takes no site itself, so the topic and the receiving
    // of battle information are set up first.
    handler->AddSiteTopic(3);
    handler->ChangeEnableReceiveBattleInfo(true);
    war.IgnoreNext(WarServer::RequestGetSiteInfo);
    handler->RequestSiteInfo();
    // A limit of 15 is given in place of the default, leaving room for the client's own time-out
    // to run down.
    game.UntilView(ViewNames::CommonDialog, 15);
    EXPECT_TRUE(game.Shows("The guild war's server did not answer in time. Returning to the home screen."));
}

TEST_F(GuildWarSession, ACutLinkReconnectsAndIsDescribedAgain)
{
    Connect();
    servers.realtime.CutAll();
    // The initialized flag may still be true from before the cut, so the second request heard is
    // what shows that the link was made again.
    game.Until([&] { return war.Heard(WarServer::RequestGetInfo) == 2 && War()->IsInitializedZem; },
               "the description after the reconnection");
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
}

TEST_F(GuildWarSession, ALinkThatCannotBeMadeAgainEndsAtTheRetryLimit)
{
    Connect();
    // The server's mood changes before the cut; in the other order the client could reconnect
    // before the server began to hang up.
    servers.realtime.SetMood(StandIn::RealtimeServer::Mood::HangingUp);
    servers.realtime.CutAll();
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows(SessionError));
    game.Until(IsGone, "the handler to end");
    EXPECT_TRUE(closings.empty()) << "no graceful end was asked for";
    // Four is the first connection plus three tries, given as a lower bound.
    EXPECT_GE(servers.realtime.Count().connections, 4) << "three tries after the first";
}

TEST_F(GuildWarSession, RefusedTeamsAreToldAndAWrongSideHasItsVenueToldAgain)
{
    const auto handler = Connect();
    std::vector<GvgErrorCodeType> refusals;
    GvgZemMessageBroker::Broker().Receive<ZemReceivedStackRefusedMessage>().Subscribe(
        &lifetime, [&](const auto& refused) { refusals.push_back(refused.ErrorCode); });
    int overviews = 0;
    // Overviews of other sites add 0, so the count rises for site 3 alone.
    GvgZemMessageBroker::Broker().Receive<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(
        &lifetime, [&](const auto& overview) { overviews += overview.SiteId == 3 ? 1 : 0; });

    handler->AddSiteTopic(3);
    // We have not declared on site 3 yet, so asking to stack as its attacker names a side that is
    // not ours. The answer is a message and a new overview, without a refusal being published.
    handler->RequestAttackerStack({1, 2});
    game.Until([&] { return overviews == 1; }, "the venue's overview");
    EXPECT_TRUE(game.Shows("Your team can't be placed on that side."));
    EXPECT_TRUE(refusals.empty()) << "the member selection closes on the overview instead";

    // Placed once, the same members are refused the second time, and the selection forgets them.
    handler->RequestDeclareWar(3);
    // The declaration just made gives us the attacking side, so the first of the two equal
    // requests is accepted, which the entry site checked below confirms, and the second brings the
    // refusal.
    handler->RequestAttackerStack({1, 2});
    handler->RequestAttackerStack({1, 2});
    game.Until([&] { return !refusals.empty(); }, "the refusal");
    EXPECT_EQ(refusals, std::vector{GvgErrorCodeType::already_unit_stacked});
    EXPECT_EQ(War()->Player->UnitInfos.at(0)->EntrySiteId, 3);
    EXPECT_TRUE(handler) << "the session goes on";
}

TEST_F(GuildWarSession, AScalingServerBeforeTheConquestSendsThePlayerHomeToWait)
{
    server.FailNext("/api/gvg/get_server", 400, "Orvel.Gvg.DuringScalingPeriodError");
    // Start is used because this session gets no description. The failure comes from the web
    // request that precedes the link, so no realtime connection is counted.
    Start();
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("The guild war is getting ready for the conquest. Please come back in a moment."));
    game.Until(IsGone, "the handler to end");
    EXPECT_EQ(servers.realtime.Count().connections, 0);
    game.Tap("To home").UntilView(ViewNames::TownHome);
}

TEST_F(GuildWarSession, AServerThatRefusesTheConnectionEndsTheSessionBeforeItBegins)
{
    war.SetAllowed(false);
    // In place before Start, as the error is logged while the connection is being attempted.
    const ExpectedErrors expected("ZempsServerへ接続できません!!");
    Start();
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows(SessionError));
    EXPECT_EQ(servers.realtime.Count().connections, 0);
}

} // namespace
} // namespace Orvel
