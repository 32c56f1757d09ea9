/*
 * Plays one free and one paid draw from the town's footer to the result panel. The fixture opens
 * the lottery's top and reads back the body of the newest draw request, so a test can compare what
 * was sent with what is on screen. Request counts run from the start of a test, which makes the
 * order of the steps part of what is checked.
 */
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

namespace Orvel {
namespace {

constexpr const char* ListPath = "/api/gacha/list";
constexpr const char* SwitchingExecutePath = "/api/gacha/switching_gacha/execute";

class LotteryFlow : public GameFlow {
public:
    void OpenFromTheFooter()
    {
        game.StartInTown();
        game.Tap("gacha").Settle().Advance(0.5);
        // ASSERT macros need a function that returns void; a failure here ends this helper, not
        // the test that called it.
        ASSERT_EQ(game.TopView(), "TownGachaTop");
    }

    // Parses the newest execute request, so the tests first assert that one was sent.
    JsonValue LastDraw() { return JsonValue::Parse(server.LastRequest(SwitchingExecutePath).body); }
    bool ShowsResultPanel() { return game.FindOrNull("resultRoot") != nullptr; }
};

TEST_F(LotteryFlow, AFreeDrawGoesStraightToThePanelAndClosingShowsTheTopAgain)
{
    OpenFromTheFooter();
    game.Tap("Free").Settle().Advance(0.2);
    ASSERT_EQ(server.Requests(SwitchingExecutePath).size(), 1u) << "a free draw asks nothing";
    const JsonValue sent = LastDraw();
    EXPECT_EQ(sent["is_freeplay"], true);
    EXPECT_EQ(sent["payment_unit_id"].Int(), 1);
    EXPECT_GT(sent["lineup_id"].Int(), 0);

    game.Until([&] { return ShowsResultPanel(); }, "the result panel").Settle();
    EXPECT_FALSE(game.FindOrNull("skipButton")) << "the staging of a free draw is skipped";
    EXPECT_FALSE(game.Shows("Spotlight Audition")) << "the top is hidden under the result";
    SavePicture("LotteryResultFree");

    game.Tap("closeButton").Settle().Advance(0.5);
    EXPECT_FALSE(ShowsResultPanel());
    // Opening the top made the first fetch and closing the result made the second.
    EXPECT_EQ(server.Requests(ListPath).size(), 2u) << "the top fetches its list again";
    EXPECT_TRUE(game.Shows("Spotlight Audition"));
    EXPECT_FALSE(game.Shows("Free")) << "the free draw is spent";
    game.Back().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownHome");
}

TEST_F(LotteryFlow, APaidDrawIsConfirmedRevealedAndSkippedByTheBackKey)
{
    OpenFromTheFooter();
    game.Tap("1,500").Settle().Advance(0.3);
    ASSERT_TRUE(game.Shows("Draw the lottery"));
    EXPECT_TRUE(game.Shows("What you draw is shown in the lottery's rates."));
    game.Tap("Cancel").Settle().Advance(0.3);
    EXPECT_TRUE(server.Requests(SwitchingExecutePath).empty()) << "cancel sends nothing";

    // Cancel closed the dialog, so it is opened afresh; as nothing had been sent by then, the one
    // request counted below belongs to this second attempt.
    game.Tap("1,500").Settle().Advance(0.3);
    SavePicture("LotteryConfirm");
    game.Tap("Draw").Settle().Advance(0.2);
    ASSERT_EQ(server.Requests(SwitchingExecutePath).size(), 1u);
    const JsonValue sent = LastDraw();
    EXPECT_EQ(sent["is_freeplay"], false);
    EXPECT_EQ(sent["payment_unit_id"].Int(), 2);
    EXPECT_EQ(sent["payment_item_info"]["item_quantity"].Int(), 1500);

    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the reveal").Advance(0.1);
    SavePicture("LotteryReveal");
    EXPECT_FALSE(ShowsResultPanel());
    // While the reveal runs, the back key means skip; on the bare top, as in the test above, it
    // leads to the town.
    game.Back().Settle().Advance(0.2);
    game.Until([&] { return ShowsResultPanel(); }, "the result panel after skipping").Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop") << "the back key skipped, it did not leave";
    SavePicture("LotteryResultPaid");
}

} // namespace
} // namespace Orvel
