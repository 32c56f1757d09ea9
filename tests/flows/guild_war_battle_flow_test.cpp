#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/gvg_view_properties.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using StandIn::WarServer;

/// Ours holds site 4; the rival declares on it and stacks there.
constexpr int Contested = 4;

class GuildWarBattleFlow : public GameFlow {
protected:
    WarServer& war = servers.war;
    GuildWarLink link{*this};
};

TEST_F(GuildWarBattleFlow, TheTeamListFollowsTheSidesQueue)
{
    link.Connect();
    war.RivalDeclares(Contested);
    // One deck is queued before the list opens, so row 0 exists and row 1 does not.
    war.RivalStacks(Contested, true);
    link.Deliver();

    const auto attackers = New<TownGvgTeamListProperties>();
    attackers->SetIsAttacker(true);
    attackers->SetSiteId(Contested);
    game.Open(ViewNames::TownGvgTeamList, attackers).Advance(1);
    link.Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestGetSiteInfo), 1) << "no battle was followed yet";
    EXPECT_TRUE(game.Shows("Attacking teams"));
    EXPECT_TRUE(game.FindOrNull("scroll[0]"));
    EXPECT_FALSE(game.FindOrNull("scroll[1]"));
    EXPECT_FALSE(game.FindOrNull("scroll[0].lineObject")) << "the first row has no line above";

    // The list stays open here: the second row has to come from the notice, not from opening the
    // view again.
    war.RivalStacks(Contested, true);
    link.Deliver();
    ASSERT_TRUE(game.FindOrNull("scroll[1]")) << "a new stack adds a row";
    EXPECT_EQ(game.TextOf("scroll[1].numberText"), "2");
    EXPECT_TRUE(game.FindOrNull("scroll[1].lineObject"));

    // The false makes the attackers lose: of two queued decks one is beaten, leaving one row and
    // one entry in the entity's deck list.
    war.Fight(Contested, false);
    link.Deliver();
    EXPECT_FALSE(game.FindOrNull("scroll[1]")) << "the beaten deck leaves the queue";
    EXPECT_EQ(EntityRepository::Get<GvgEntity>()->BattleInfo->AttackerStatus->DeckList.size(), 1u);

    game.Tap("closeButton").Advance(1);
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownHome);
}

TEST_F(GuildWarBattleFlow, ASideWithoutADeckShowsTheAlertUntilOneIsStacked)
{
    link.Connect();
    war.RivalDeclares(Contested);
    link.Deliver();
    const auto attackers = New<TownGvgTeamListProperties>();
    attackers->SetIsAttacker(true);
    attackers->SetSiteId(Contested);
    game.Open(ViewNames::TownGvgTeamList, attackers).Advance(1);
    // A declaration without a stack leaves the attackers' queue empty, which is when the alert
    // stands in for the rows.
    link.Deliver();
    EXPECT_TRUE(game.Shows("No team is stacked on this side yet."));

    war.RivalStacks(Contested, true);
    link.Deliver();
    EXPECT_FALSE(game.Shows("No team is stacked on this side yet."));
    EXPECT_TRUE(game.FindOrNull("scroll[0]"));
}

} // namespace
} // namespace Orvel
