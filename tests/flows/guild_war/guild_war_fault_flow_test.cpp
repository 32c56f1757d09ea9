#include "base/json/json.h"
#include "core/objects/component_locator.h"
#include "engine/scene/time.h"
#include "network/api_request_task.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/gvg_zem_handler.h"
#include "view/view_director.h"
#include "view/view_names.h"
#include <optional>

namespace Orvel {
namespace {

using StandIn::WarServer;

constexpr const char* SessionError = "The connection to the guild war was lost. Returning to the home screen.";
constexpr const char* Timeout = "The guild war's server did not answer in time. Returning to the home screen.";
constexpr const char* MaintenanceNotice = "The guild war is closed for maintenance. Returning to the home screen.";
constexpr const char* Standby = "The guild war is getting ready for the conquest. Please come back in a moment.";
constexpr const char* Aggregation = "Today's results are being counted. Please come back in a moment.";

/// What goes wrong on the way to the war's map and on it, from the live tab's guild-war button against the stand-in.
class GuildWarFaultFlow : public GameFlow {
protected:
    /// Taps the guild-war button; the map is on its way, and may never be described.
    void TapTheWar()
    {
        if (!std::exchange(isInTown, true)) {
            StartInTownWithTheWar(*this);
            SeeTheFirstLooks();
        }
        game.Tap("live");
        game.Tap("gvgButton");
    }

    void OpenMap()
    {
        TapTheWar();
        game.Until([] { return War()->IsInitializedZem; }, "the war to be described");
        game.Settle();
        ASSERT_EQ(game.TopView(), ViewNames::TownGvgMap);
    }

    /// The phase as the stand-in's day has it, and the schedule as the battle list tells it.
    void MoveTo(int phase)
    {
        war.SetPhase(phase);
        // The button opens no map while the night's results are tallied: this is the hour after.
        if (phase == WarServer::PostConquer)
            server.EditDocument("shared/guild/gvg_schedule", [](JsonValue& schedule) {
                schedule["aggregate_start"] = "$now-50m";
                schedule["aggregate_end"] = "$now-10m";
            });
        QueueRequest(BattleListRequest());
        game.Settle();
    }

    /// One message box, whose only button leads home; the link is closed and the header has its chat button back.
    void ExpectGoesHome(std::string_view message)
    {
        // The link's tries go over real sockets, which a busy machine answers late while the frames run ahead.
        game.UntilView(ViewNames::CommonDialog, 60);
        EXPECT_TRUE(game.Shows(message));
        game.Until(IsGone, "the handler to end");
        ASSERT_FALSE(headerChat.empty());
        EXPECT_TRUE(headerChat.back()) << "the header's chat button is back";
        game.Tap("To home").UntilView(ViewNames::TownHome);
        EXPECT_FALSE(game.Stands(ViewNames::TownGvgMap));
        EXPECT_FALSE(game.Stands(ViewNames::CommonDialog)) << "one box only";
    }

    bool IsShown(std::string_view target) const
    {
        const auto found = game.FindOrNull(target);
        return found && found->IsActiveInHierarchy();
    }

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }
    static bool IsGone() { return !ComponentLocator::GetOrNull<GvgZemHandler>(); }

    WarServer& war = servers.war;
    GuildWarLink link{*this};
    GuildWarEndings endings;
    std::vector<GvgDisconnectedType>& closings = endings.closings;
    std::vector<bool>& headerChat = endings.headerChat;
    bool isInTown = false;
};

TEST_F(GuildWarFaultFlow, EachFatalTurnOnTheMapEndsInOneDialogThatLeadsHome)
{
    const struct {
        const char* name;
        std::function<void(WarServer&)> fault;
        const char* message;
        const char* log = nullptr;
    } cases[] = {
        {"a broken description", [](WarServer& war) { war.SendRaw(WarServer::ResponseGetInfo, "\x22\x05\x08"); },
         SessionError, "cannot be read"},
        {"a malformed notice", [](WarServer& war) { war.SendRaw(WarServer::NoticeOwnerChange, "\x0A\xFF"); },
         SessionError, "cannot be read"},
        {"a kick for maintenance", [](WarServer& war) { war.Kick(2); }, MaintenanceNotice},
        {"a kick as the day changes", [](WarServer& war) { war.Kick(3); }, SessionError},
        {"a kick for scaling before the conquest", [](WarServer& war) { war.Kick(1); }, Standby},
        {"an unknown error", [](WarServer& war) { war.SendRaw(WarServer::ResponseGeneralError, "\x08\x63"); },
         SessionError, "[99]"},
        {"an error that sends the player home",
         [](WarServer& war) { war.SendRaw(WarServer::ResponseGeneralError, "\x08\x06"); }, SessionError},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        std::optional<ExpectedErrors> expected;
        if (fault.log)
            expected.emplace(fault.log);
        OpenMap();
        fault.fault(war);
        link.Deliver();
        ExpectGoesHome(fault.message);
    }
    EXPECT_EQ(closings, std::vector(std::size(cases), GvgDisconnectedType::None))
        << "each closed the link, and none was a switch of battle group";
}

TEST_F(GuildWarFaultFlow, AScalingServerSaysWhyByTheConquestsHours)
{
    const struct {
        int phase;
        const char* message;
    } cases[] = {
        {WarServer::DeclareWar, Standby},
        {WarServer::Conquer, SessionError},
        {WarServer::PostConquer, Aggregation},
    };
    for (const auto& [phase, message] : cases) {
        SCOPED_TRACE(phase);
        if (!std::exchange(isInTown, true))
            StartInTownWithTheWar(*this);
        MoveTo(phase);
        server.FailNext("/api/gvg/get_server", 400, "Orvel.Gvg.DuringScalingPeriodError");
        TapTheWar();
        ExpectGoesHome(message);
        EXPECT_EQ(servers.realtime.Count().connections, 0);
    }
}

TEST_F(GuildWarFaultFlow, AServerThatRefusesTheConnectionEndsTheSessionBeforeItBegins)
{
    war.SetAllowed(false);
    const ExpectedErrors expected("Cannot connect to the ZempsServer");
    TapTheWar();
    ExpectGoesHome(SessionError);
    EXPECT_EQ(servers.realtime.Count().connections, 0);
}

TEST_F(GuildWarFaultFlow, ARequestTheServerAsksForAgainIsSentOnceMoreASecondLater)
{
    // The description itself, before the map shows.
    war.RefuseNext(WarServer::RequestGetInfo, 5, true);
    OpenMap();
    EXPECT_EQ(war.Heard(WarServer::RequestGetInfo), 2) << "sent again after the server asked";

    // A declaration, from the venue's panel. The pause before it goes again, by the game's clock: the server hears it
    // over a real connection, while the clock may run on. The clock still stands while the link's own count has
    // something on its way, the server's notices among it: otherwise a quick machine's frames would spend the wait for
    // them before they arrive.
    std::optional<double> pausedAt, sentAgainAt;
    game.realtimeTransfers = [&, onTheirWay = game.realtimeTransfers] {
        if (const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>()) {
            if (handler->WaitingRetryCount() > 0 && !pausedAt)
                pausedAt = Time::Now();
            if (handler->WaitingRetryCount() == 0 && pausedAt && !sentAgainAt)
                sentAgainAt = Time::Now();
        }
        return onTheirWay();
    };
    // Hilltop Hall, beside our Café Encore, is on the screen once the map is zoomed out.
    game.Tap("zoomButton");
    game.Tap("LandmarkInformation_3.button");
    war.RefuseNext(WarServer::RequestDeclareWar, 5, true);
    game.Tap("entryButton");
    game.Until([&] { return war.Heard(WarServer::RequestDeclareWar) == 2; }, "the declaration once more", 5);
    link.Deliver();
    game.Advance(2); // time for a third declaration, were one sent
    EXPECT_EQ(war.Heard(WarServer::RequestDeclareWar), 2) << "once";
    ASSERT_TRUE(pausedAt && sentAgainAt);
    EXPECT_NEAR(*sentAgainAt - *pausedAt, 1, 0.05) << "a second later";
    EXPECT_TRUE(IsShown("LandmarkInformation_3.goDeclareWarEffect")) << "the declaration made";
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
}

TEST_F(GuildWarFaultFlow, ASilentServerTimesOutAfterTenSeconds)
{
    OpenMap();
    // When the venue's description was asked for, and when the box came, by the game's clock.
    std::optional<double> askedAt;
    std::optional<double> boxAt;
    game.realtimeTransfers = [&] {
        const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>();
        if (!askedAt && handler && handler->PendingAnswerCount() > 0)
            askedAt = Time::Now();
        if (!boxAt && ViewDirector::Current().TopView() &&
            ViewDirector::Current().TopView()->Name() == ViewNames::CommonDialog)
            boxAt = Time::Now();
        return 0;
    };
    war.IgnoreNext(WarServer::RequestGetSiteInfo);
    game.Tap("LandmarkInformation_2.button");
    game.Tap("siteButton");
    ExpectGoesHome(Timeout);
    ASSERT_TRUE(askedAt && boxAt);
    EXPECT_NEAR(*boxAt - *askedAt, 10, 0.2);
}

TEST_F(GuildWarFaultFlow, ATeamOnTheWrongSideIsToldTheVenueIsAskedForAndTheSelectionCloses)
{
    OpenMap();
    game.Tap("LandmarkInformation_2.button");
    game.Tap("memberSelectButton");
    ASSERT_TRUE(IsShown("standbyButton"));
    game.Tap("scroll[0]").Tap("scroll[1]");
    war.RefuseNext(WarServer::RequestDefenderStack, 11);
    game.Tap("standbyButton");
    game.Until([&] { return game.Shows("Your team can't be placed on that side."); }, "the toast");
    game.Until([&] { return war.Heard(WarServer::RequestGetSiteOverview) == 1; }, "the venue's overview");
    link.Deliver();
    game.Until([&] { return !IsShown("standbyButton"); }, "the selection to close");
    EXPECT_FALSE(IsShown("standbyButton")) << "the selection closes on the venue's overview";
    EXPECT_FALSE(IsShown("goDetailContent"));
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog)) << "the session goes on";
}

TEST_F(GuildWarFaultFlow, ACutLinkReconnectsAndIsDescribedAgain)
{
    OpenMap();
    servers.realtime.CutAll();
    game.Until([&] { return war.Heard(WarServer::RequestGetInfo) == 2 && War()->IsInitializedZem; },
               "the description after the reconnection");
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
}

TEST_F(GuildWarFaultFlow, ALinkThatCannotBeMadeAgainEndsAtTheRetryLimit)
{
    OpenMap();
    servers.realtime.SetMood(StandIn::RealtimeServer::Mood::HangingUp);
    servers.realtime.CutAll();
    ExpectGoesHome(SessionError);
    EXPECT_TRUE(closings.empty()) << "no graceful end was asked for";
    EXPECT_GE(servers.realtime.Count().connections, 4) << "three tries after the first";
}

TEST_F(GuildWarFaultFlow, LeavingTheMapClosesTheLinkWithoutADialog)
{
    OpenMap();
    EXPECT_EQ(headerChat, std::vector{false});
    game.Back();
    game.Until(IsGone, "the handler to end");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
    EXPECT_EQ(headerChat, (std::vector{false, true}));
    EXPECT_TRUE(closings.empty()) << "closed at once, not gracefully";
    EXPECT_FALSE(War()->IsInitializedZem);
}

} // namespace
} // namespace Orvel
