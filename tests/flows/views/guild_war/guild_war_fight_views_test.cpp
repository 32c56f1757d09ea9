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

/// On each side that shows a run of wins, its badge, as large as it is drawn, stands clear of the player's name and of
/// the side's buttons.
void ExpectTheRunsClear(GameDriver& game)
{
    const auto isShown = [&](const std::string& target) {
        const auto found = game.FindOrNull(target);
        return found && found->IsActiveInHierarchy();
    };
    const auto box = [&](const std::string& target) {
        const auto corners = game.Find(target)->GetRectTransform()->WorldCorners();
        return std::array{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    for (const std::string side : {"attackTeam.", "defenseTeam."}) {
        const std::string badge = side + "comboCounter.countImage";
        if (!isShown(badge))
            continue;
        for (const char* other : {"userNameText", "memberSelectButtion", "detailButtion", "teamCountText"}) {
            if (!isShown(side + other))
                continue;
            const auto a = box(badge);
            const auto b = box(side + other);
            EXPECT_TRUE(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]) << badge << " covers " << other;
        }
    }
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
    ExpectTheRunsClear(game);
    game.Tap("defenseTeam.memberSelectButtion");
    game.Tap("scroll[0]").Tap("scroll[2]");
    SavePicture("TownGvgMemberSelect");
    game.Tap("closeButton");
    // The rival's team beats ours, and another of ours stands in: the rival's run of wins stands beside its name.
    servers.war.RivalStacks(4, false);
    link.Deliver();
    servers.war.Fight(4, true);
    link.Deliver();
    game.Settle();
    UntilTheCountRests(game, "attackTeam", 1);
    SavePicture("TownGvgBattleStatusWithTheAttackersRun");
    ExpectTheRunsClear(game);
    Leave("closeButton");
}

} // namespace
} // namespace Orvel
