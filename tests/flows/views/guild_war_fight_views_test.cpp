#include "tests/support/every_view.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/gvg_view_properties.h"

namespace Orvel {
namespace {

using StandIn::WarServer;

TEST_F(EveryView, TownGvgTeamList)
{
    GuildWarLink link(*this);
    link.Connect();
    servers.war.RivalDeclares(4);
    for (int i = 0; i < 3; ++i)
        servers.war.RivalStacks(4, true);
    link.Deliver();
    const auto attackers = New<TownGvgTeamListProperties>();
    attackers->SetIsAttacker(true);
    attackers->SetSiteId(4);
    game.Open(ViewNames::TownGvgTeamList, attackers).Advance(1);
    link.Deliver();
    Look(ViewNames::TownGvgTeamList);
    Leave("closeButton");
}

TEST_F(EveryView, TownGvgBattleStatus)
{
    GuildWarLink link(*this);
    link.Connect();
    servers.war.RivalDeclares(4);
    servers.war.RivalStacks(4, true);
    servers.war.RivalStacks(4, true);
    link.Deliver();
    const auto battle = New<TownGvgBattleStatusProperties>();
    battle->SetSiteId(4);
    game.Open(ViewNames::TownGvgBattleStatus, battle).Advance(1);
    link.Deliver();
    // The fights come after the view is open, so the picture shows a battle that changed while it
    // was being watched.
    servers.war.Fight(4, false);
    link.Deliver();
    game.Advance(1.5);
    servers.war.Fight(4, false);
    link.Deliver();
    game.Advance(1.5);
    servers.war.RivalStacks(4, true);
    link.Deliver();
    Look(ViewNames::TownGvgBattleStatus);
    game.Tap("defenseTeam.memberSelectButtion").Advance(1);
    game.Tap("scroll[0]").Tap("scroll[2]");
    SavePicture("TownGvgMemberSelect");
    game.Tap("closeButton").Advance(1);
    Leave("closeButton");
}

} // namespace
} // namespace Orvel
