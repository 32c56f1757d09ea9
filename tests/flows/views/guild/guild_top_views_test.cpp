/*
 * Shows the guild top in the states that the server's documents put it in: within a guild, without
 * one, short of points for the war, and with news to announce. Tests that need another state edit
 * the documents before the view opens. The last test leaves the news whole and closes its
 * announcements one by one.
 */
#include "masterdata/item_type.h"
#include "tests/support/every_view.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

void LeaveGuild(StandIn::ApiServer& server)
{
    // A guild id of zero means no guild. The served document is changed, not the client, so this
    // has to come before the client fetches it.
    server.EditDocument("shared/guild/role", [](JsonValue& membership) { membership["guild_id"] = 0; });
}

TEST_F(EveryView, TownGuildTop)
{
    server.SetDocument("shared/guild/news", "{}");
    Check(ViewNames::TownGuildTop);
}

// A guild that the war's points do not reach yet tells how many it lacks, within its panel beside the ranking.
TEST_F(EveryView, TownGuildTopShortOfTheWar)
{
    server.SetDocument("shared/guild/news", "{}");
    server.EditDocument("shared/guild/info", [](JsonValue& guild) { guild["guild_point"] = 0; });
    game.Open(ViewNames::TownGuildTop).UntilStill();
    // With no points at all, the guild lacks the whole requirement: 1,000 - 0 = 1,000.
    EXPECT_TRUE(game.Shows("1,000 more points to take part"));
    SavePicture("TownGuildTopShortOfTheWar");
    Leave();
}

TEST_F(EveryView, TownGuildTopWithoutAGuild)
{
    LeaveGuild(server);
    game.Open(ViewNames::TownGuildTop);
    EXPECT_EQ(game.Find<UITextureLoader>("requiredCoinIcon")->CurrentCallPath(), ItemPicture(ItemType::coin))
        << "a guild's founding costs coins, and shows the coin's own picture";
    Look(ViewNames::TownGuildTop);
    Leave();
}

TEST_F(EveryView, TownGuildInformationDialog)
{
    LeaveGuild(server);
    // The tap on empty space ends the typing before the search button is tapped.
    game.Open(ViewNames::TownGuildTop).Type("searchField", "42").TapEmptySpace().Tap("searchButton");
    game.UntilView(ViewNames::TownGuildInformationDialog);
    Look(ViewNames::TownGuildInformationDialog);
    Leave();
}

TEST_F(EveryView, TownGuildLoginBonus)
{
    server.EditDocument("shared/guild/news", [](JsonValue& news) {
        // Without these two entries the login bonus is the first announcement to open; with them,
        // the event's result would come before it and the level-up after it.
        news.Remove("guild_event_rewards");
        news.Remove("is_guild_leveled_up");
    });
    game.Open(ViewNames::TownGuildTop).UntilView(ViewNames::TownGuildLoginBonus).UntilStill();
    Look(ViewNames::TownGuildLoginBonus);
    Leave();
}

TEST_F(EveryView, TownGuildTopEffects)
{
    game.Open(ViewNames::TownGuildTop).UntilStill();
    SavePicture("TownGuildTopGuildEventResult");
    // The result comes as two panels under the same name, so the same close button is tapped once
    // for each.
    game.Tap("resultPanel.closeButton").UntilStill();
    SavePicture("TownGuildTopGuildEventResultWithoutRewards");
    game.Tap("resultPanel.closeButton").UntilView(ViewNames::TownGuildLoginBonus).Back().UntilStill();
    SavePicture("TownGuildTopRankUp");
    // A tap closes the level-up, and then the back key leaves the guild.
    game.Tap("Tap to close").UntilStill();
    EXPECT_FALSE(game.Shows("Guild level up!"));
    Leave();
}

} // namespace
} // namespace Orvel
