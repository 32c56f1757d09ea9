/*
 * Plays guild raid challenges from the raid screen and checks how it recovers after a battle, a
 * refusal, a battle without hits and a failed status. The counts of recorded requests show when
 * the status was fetched again and whether a challenge was spent. IsStartingBattle is the state to
 * watch: it is set while a battle is under way and must be cleared once the player is back,
 * whatever the outcome.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "engine/reactive/broker.h"
#include "messages/global_menu_messages.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/guild/raid/guild_raid_top.h"

namespace Orvel::Guild {
namespace {

constexpr std::string_view StatusPath = "/api/guild_raid/status";
constexpr std::string_view BattlePath = "/api/guild_raid/battle";

/// The raid screen of a guild member, against the stand-in's raid and the sample raid deck.
class GuildRaidFlow : public GameFlow {
protected:
    void OpenRaid() { game.Open(ViewNames::TownGuildRaid).Advance(1); }

    void SetCounts(int daily, int weekly)
    {
        // This changes the server's document and not the open screen, so it must run before
        // OpenRaid for the screen to start with these counts.
        server.EditDocument(std::string(StatusPath), [daily, weekly](JsonValue& status) {
            status["info"]["remaining_challenge_count"] = daily;
            status["info"]["remaining_weekly_challenge_count"] = weekly;
        });
    }

    // Inactive objects are included because the tests also read the top while the score view is in
    // front of it.
    static Handle<GuildRaidTop> Top() { return FindComponent<GuildRaidTop>(Inactive::Include); }
    // The count runs from the start of the test, so the fetch on opening the screen is already
    // one.
    size_t StatusRequests() const { return server.Requests(StatusPath).size(); }
    size_t BattleRequests() const { return server.Requests(BattlePath).size(); }
};

TEST_F(GuildRaidFlow, ABattleFromTheBattleListPlaysItsScoreAndComesBackToANewStatus)
{
    game.StartInTown();
    // Goes in through the battle list instead of OpenRaid, so the way from the town is covered
    // too.
    Broker::Publish(OpenBattleListMessage{true});
    game.Settle().Tap("guildRaidParts.panel").UntilView(ViewNames::TownGuildRaid).Advance(1);
    EXPECT_TRUE(game.Shows("Akane's Dance Battle"));
    EXPECT_TRUE(game.Shows("860,000"));
    EXPECT_TRUE(game.Shows("/ 2,000,000"));
    EXPECT_EQ(StatusRequests(), 1u);

    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
    EXPECT_EQ(server.LastBody(BattlePath)["consume_type"].Int(), 1) << "a daily challenge goes first";
    EXPECT_EQ(server.LastBody(BattlePath)["round"].Int(), 1);
    EXPECT_TRUE(Top()->IsStartingBattle());

    game.Back().UntilView(ViewNames::TownGuildRaid).Advance(3);
    EXPECT_EQ(StatusRequests(), 2u) << "the status is stale after a battle";
    EXPECT_FALSE(Top()->IsStartingBattle()) << "the reward effect after the way back ends the challenge";
    // The five hits of the sample deck: 48,000 + 61,000 + 39,000 + 52,000 + 44,000 on top of 860,000.
    EXPECT_EQ(Top()->ShownScore(), 1104000);
    EXPECT_TRUE(game.Find("historyScrollObj")->IsActiveSelf()) << "the history after a battle";
    // The history shows this battle's own 244,000, while the raid's total has risen to 1,104,000.
    EXPECT_TRUE(game.Shows("244,000 pt"));
}

TEST_F(GuildRaidFlow, AChallengeThatFailsOrBringsNoHitReturnsToTheTop)
{
    OpenRaid();
    {
        // One request is made to fail, so the second challenge below can get a different reply.
        server.FailNext(std::string(BattlePath), 400, "Orvel.GuildRaid.BattleNotJoinableError");
        game.Tap("runButton").Settle();
        EXPECT_TRUE(game.Shows("You can't join this battle."));
        game.Tap("primaryButton").Advance(2);
    }
    EXPECT_FALSE(Top()->IsStartingBattle()) << "the buttons and the back key work again";
    EXPECT_EQ(StatusRequests(), 2u);

    server.ReplyNext(std::string(BattlePath), 200, R"({"damage_results": [], "guild_hunt_rewards": []})");
    // With no hits there is no score view to wait for, so the test lets time pass instead of using
    // UntilView.
    game.Tap("runButton").Advance(6);
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaidScore);
    EXPECT_EQ(StatusRequests(), 3u) << "a battle without hits still goes back to a new status";
    EXPECT_FALSE(Top()->IsStartingBattle());
    EXPECT_TRUE(Top()->IsActiveInHierarchy()) << "the top is shown again";
}

TEST_F(GuildRaidFlow, AStatusThatFailsAfterABattleLeavesTheLastOneAndIsAskedAgain)
{
    OpenRaid();
    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
    // Set after the battle has been played and before going back, so the failure meets the second
    // status request and not the one that opened the screen. The third is the repeat that
    // succeeds.
    server.FailNext(std::string(StatusPath), 400, "Orvel.GuildRaid.RoundFinishedError");
    game.Back().Settle().Tap("primaryButton").UntilView(ViewNames::TownGuildRaid).Advance(3);
    EXPECT_TRUE(game.Shows("Akane's Dance Battle")) << "not a blank screen";
    EXPECT_FALSE(Top()->IsStartingBattle());
    EXPECT_EQ(StatusRequests(), 3u) << "asked again once the error's box has closed";
    EXPECT_EQ(Top()->ShownScore(), 1104000);
}

TEST_F(GuildRaidFlow, WeeklyChallengesAskFirstUnlessTheBoxIsTickedAndNoneLeftToasts)
{
    // With no daily challenges left the run button turns to the weekly ones, sent as consume_type
    // 2 instead of 1.
    SetCounts(0, 2);
    OpenRaid();
    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidWeeklyCountConfirmDialog);
    EXPECT_EQ(BattleRequests(), 0u) << "nothing is spent before the confirmation";
    game.Back().UntilView(ViewNames::TownGuildRaid).Advance(1);

    game.Tap("weeklyCountCheckBox").Advance(1);
    EXPECT_TRUE(GuildRaidTop::IsSkipWeeklyCountCheckDialog());
    // Two weekly challenges are played, and left is the number expected after each: 1, then 0. The
    // ticked box lets both go straight to the score view.
    for (int left = 1; left >= 0; --left) {
        game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
        EXPECT_EQ(server.LastBody(BattlePath)["consume_type"].Int(), 2);
        game.Back().UntilView(ViewNames::TownGuildRaid).Advance(3);
        EXPECT_EQ(server.Document(std::string(StatusPath))["info"]["remaining_weekly_challenge_count"].Int(), left);
    }
    game.Tap("runButton");
    EXPECT_TRUE(game.Shows("You have no challenges left."));
    // Both battles come from the loop, so the last tap showed its message without sending a
    // request.
    EXPECT_EQ(BattleRequests(), 2u);
}

} // namespace
} // namespace Orvel::Guild
