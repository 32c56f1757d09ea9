#include "tests/support/every_view.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/battle_status/battle_status_widgets.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using StandIn::WarServer;

/// The battle status of our venue 4, which the rival has declared on and stacked so many teams against, opened as the
/// player opens it: from the map in the conquest, by the venue's marker and its panel's button. The conquest has begun
/// before the client reads the day's schedule, as on a real day, or its countdown to the start would still run.
void OpenTheBattleStatus(GameFlow& flow, GuildWarLink& link, int rivalTeams)
{
    flow.servers.war.RivalDeclares(4);
    for (int i = 0; i < rivalTeams; ++i)
        flow.servers.war.RivalStacks(4, true);
    flow.servers.war.SetPhase(WarServer::Conquer);
    link.OpenMap();
    flow.game.Tap("LandmarkInformation_4.button");
    flow.game.Tap("siteButton");
    flow.game.UntilView(ViewNames::TownGvgBattleStatus);
    link.Deliver();
}

/// A side's run of wins pulses as it counts up, and a light passes over it: a picture waits for the count to stand.
void UntilTheCountRests(GameDriver& game, std::string_view side, int count)
{
    const auto counter = game.Find<BattleStatusComboCounter>(std::string(side) + ".comboCounter");
    game.Until([counter, count] { return counter->CurrentCount() == count && counter->IsAtRest(); },
               "the run of wins to stand");
}

TEST_F(EveryView, TownGvgTeamList)
{
    GuildWarLink link(*this);
    OpenTheBattleStatus(*this, link, 3);
    game.Tap("attackTeam.detailButtion");
    game.UntilView(ViewNames::TownGvgTeamList);
    link.Deliver();
    Look(ViewNames::TownGvgTeamList);
    Leave("closeButton");
}

TEST_F(EveryView, TownGvgBattleStatus)
{
    GuildWarLink link(*this);
    OpenTheBattleStatus(*this, link, 2);
    servers.war.Fight(4, false);
    link.Deliver();
    UntilTheCountRests(game, "defenseTeam", 1);
    servers.war.Fight(4, false);
    link.Deliver();
    UntilTheCountRests(game, "defenseTeam", 2);
    servers.war.RivalStacks(4, true);
    link.Deliver();
    game.Settle();
    UntilTheCountRests(game, "defenseTeam", 2);
    Look(ViewNames::TownGvgBattleStatus);
    game.Tap("defenseTeam.memberSelectButtion");
    game.Tap("scroll[0]").Tap("scroll[2]");
    SavePicture("TownGvgMemberSelect");
    game.Tap("closeButton");
    Leave("closeButton");
}

} // namespace
} // namespace Orvel
