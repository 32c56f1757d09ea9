#include "network/entities/guild/guild_entity.h"
#include "tests/flows/newcomer/newcomer_day_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// From the Guild tab: she hands her guild to its sub-captain, leaves it, finds a guild that takes anyone and joins it;
// its member list then shows her among its own members, and not those of the guild she left.
TEST_F(NewcomerDayFlow, TheGuildSheJoinsListsHerAmongItsMembers)
{
    // What happened in the guild while she was away is told elsewhere; here it would only come between her taps.
    server.SetDocument("shared/guild/news", "{}");
    game.StartInTown();
    game.Tap("guild").Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildTop);
    ASSERT_TRUE(game.Shows("Starlight Circle"));

    game.Tap("memberButton").UntilView(ViewNames::TownGuildMemberInformationDialog);
    EXPECT_TRUE(game.Shows("Mika"));
    game.Tap("gridScroll[1].profileButton").UntilView(ViewNames::TownOtherPlayerProfile);
    game.Tap("changeCaptainButton").Tap("mountDialog.primaryButton");
    game.Back().UntilView(ViewNames::TownGuildMemberInformationDialog);
    game.Tap("primaryButton").UntilView(ViewNames::TownGuildLeaveDialog);
    game.Tap("mountDialog.primaryButton").Settle();
    ASSERT_FALSE(EntityRepository::Get<GuildEntity>()->IsGuildJoined());
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildTop) << "the guilds looking for members";
    game.Tap("guildScroll[1].joinButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Welcome to Clover Club!"));
    game.Tap("backButton").UntilView(ViewNames::TownGuildTop).Settle();

    game.Tap("memberButton").UntilView(ViewNames::TownGuildMemberInformationDialog);
    for (const char* member : {"Producer", "Nagi", "Hazuki"})
        EXPECT_TRUE(game.Shows(member)) << member << " is in Clover Club";
    EXPECT_FALSE(game.Shows("Mika")) << "she leads the guild that was left";
    EXPECT_EQ(server.Document("/api/guild/members")["guild_members"].Items().size(), 3u);
    game.Back().UntilView(ViewNames::TownGuildTop);
    EXPECT_EQ(game.TextOf("memberCountText").substr(0, 2), "3/") << "the guild counts the members it lists";
    game.Tap("giftButton").UntilView(ViewNames::TownGuildGiftDialog);
    EXPECT_TRUE(game.Shows("Nagi"));
    EXPECT_FALSE(game.Shows("Tomo")) << "her gifts go to the guild she is in now";
}

} // namespace
} // namespace Orvel
