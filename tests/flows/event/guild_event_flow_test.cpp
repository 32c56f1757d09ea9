#include "tests/flows/event/event_top_flow.h"
#include "tests/support/faults.h"

#include "common/widgets/buttons/common_push_button.h"
#include "town/event/shared/game_event_battle_play_settings.h"

namespace Orvel {
namespace {

// The sample player's guild, Starlight Circle, is second in the first of two groups.
class GuildEventFlow : public EventTopFlow {
protected:
    void SetUp() override
    {
        At(12);
        OpenTop(5, RaidType::guild_event, RaidMode::multi);
    }

    /// Its tips read once, the top opens at once.
    void OpenAgain()
    {
        const auto guild = New<GameEventTopProperties>();
        guild->SetRaidId(5);
        guild->SetRaidType(RaidType::guild_event);
        guild->SetRaidMode(RaidMode::multi);
        game.Open(ViewNames::TownGameEventTop, guild);
    }
};

// The ranking draws a line under each group but the last; another guild opens its detail, the own guild does not.
TEST_F(GuildEventFlow, TheRankingOpensAnotherGuildsDetailButNotTheOwn)
{
    game.Tap("guildRanking.detailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventGuildEventRanking);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(bool(game.FindOrNull(fmt::format("gridScroll[{}].borderline", row))), row == 2)
            << "a line under the first group's last guild alone, row " << row;
    EXPECT_FALSE(game.Find<CommonPushButton>("gridScroll[1].detailButton")->IsInteractable());
    game.Tap("gridScroll[0].detailButton");
    EXPECT_EQ(server.LastBody("/api/guild/detail_simple")["guild_id"].Int(), 2);
    EXPECT_EQ(game.TopView(), ViewNames::CommonGuildDetailDialog);
}

// The guild's 52,000 points reach the rungs of 10,000 and 40,000 of six: the list, from the highest, opens with the
// highest reached in sight under three it has not.
TEST_F(GuildEventFlow, ThePointRewardsOpenAtTheHighestRungReached)
{
    game.Tap("rewardButton").Tap("By Points");
    EXPECT_TRUE(game.Shows("40,000 pt"));
    EXPECT_TRUE(game.Shows("250,000 pt"));
    EXPECT_FALSE(game.Shows("360,000 pt"));
}

TEST_F(GuildEventFlow, WhileTheRankingIsCountedEverythingSaysSo)
{
    EditRaid(5, 1, [](JsonValue& raid) { raid["guild_event"]["ranking_status"] = 2; });
    server.EditDocument("/api/game_event/guild_event/ranking/index",
                        [](JsonValue& ranking) { ranking["aggregation_status"] = 2; });
    // Read once, the encore's tips do not come again.
    game.Back();
    OpenAgain();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_EQ(game.TextOf("guildRanking.rankText"), "Counting…");
    EXPECT_EQ(game.TextOf("guildTotalPoint.totalPointText"), "Counting…");
    game.Tap("guildRanking.detailButton");
    EXPECT_TRUE(game.Shows("The ranking is being counted. Please check again later."));
}

// A room's win at the second quest drains its boss's gauge for the 2,000 points that its row promises as its most,
// which go to her guild: its total on the list and on the top that she goes back to, and its row in the ranking, still
// second behind Encore Society's 66,000.
TEST_F(GuildEventFlow, ARoomsWinAddsItsPointsToTheGuild)
{
    EXPECT_EQ(game.TextOf("guildTotalPoint.totalPointText"), "52,000");
    game.Tap("startButton").UntilView(ViewNames::TownGameEventQuestList);
    if (GameEventBattlePlaySettings::IsOn())
        game.Tap("battlePlayButton");
    game.Tap("gridScroll[2].questButton").Tap("quickJoinButton");
    game.Until([&] { return game.TopView() == ViewNames::TownGameEventLiveResultLayer; }, "the room's battle", 30);
    game.Until([&] { return game.Shows("2,000 pt"); }, "the points");
    for (int tap = 0; tap < 10 && game.TopView() == ViewNames::TownGameEventLiveResultLayer; ++tap) {
        game.Until([&] { return !IsTapBlocked() && bool(game.FindOrNull("closeButton")); }, "the result's close", 30);
        game.Tap("closeButton").Settle();
    }
    game.UntilView(ViewNames::TownGameEventQuestList);
    EXPECT_TRUE(game.Shows("54,000"));
    // Back on the top, the total is the list's, as the challenges left are; and so when it opens again.
    game.Tap("Back").UntilView(ViewNames::TownGameEventTop);
    EXPECT_EQ(game.TextOf("guildTotalPoint.totalPointText"), "54,000");
    game.Back();
    OpenAgain();
    EXPECT_EQ(game.TextOf("guildTotalPoint.totalPointText"), "54,000");
    game.Tap("guildRanking.detailButton");
    EXPECT_TRUE(game.Shows("54,000"));
    EXPECT_TRUE(game.Shows("66,000"));
}

// The win of the last challenge leads from its result straight back to the top, which shows the guild's new total.
TEST_F(GuildEventFlow, TheTopThatTheLastChallengesResultLeadsBackToShowsTheNewTotal)
{
    EditRaid(5, 1, [](JsonValue& raid) { raid["challenge_count"]["remaining_count"] = 1; });
    game.Tap("startButton").UntilView(ViewNames::TownGameEventQuestList);
    if (GameEventBattlePlaySettings::IsOn())
        game.Tap("battlePlayButton");
    game.Tap("gridScroll[2].questButton").Tap("quickJoinButton");
    game.Until([&] { return game.TopView() == ViewNames::TownGameEventLiveResultLayer; }, "the room's battle", 30);
    for (int tap = 0; tap < 10 && game.TopView() == ViewNames::TownGameEventLiveResultLayer; ++tap) {
        game.Until([&] { return !IsTapBlocked() && bool(game.FindOrNull("closeButton")); }, "the result's close", 30);
        game.Tap("closeButton").Settle();
    }
    game.UntilView(ViewNames::TownGameEventTop).Settle();
    EXPECT_EQ(game.TextOf("guildTotalPoint.totalPointText"), "54,000");
}

} // namespace
} // namespace Orvel
