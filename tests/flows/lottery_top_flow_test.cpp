#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

namespace Orvel {
namespace {

constexpr const char* ListPath = "/api/gacha/list";
constexpr const char* SwitchingDetailPath = "/api/gacha/switching_gacha/detail";
constexpr const char* StepupDetailPath = "/api/gacha/stepup_gacha/detail";

class LotteryTopFlow : public GameFlow {
public:
    void OpenFromTheFooter()
    {
        game.StartInTown();
        game.Tap("gacha").Settle().Advance(0.5);
        ASSERT_EQ(game.TopView(), "TownGachaTop");
    }
};

TEST_F(LotteryTopFlow, TheFooterOpensTheFirstGroupAndEachGroupIsFetchedOnce)
{
    OpenFromTheFooter();
    EXPECT_EQ(server.Requests(ListPath).size(), 1u);
    EXPECT_TRUE(game.Shows("Pickup lottery"));
    EXPECT_TRUE(game.Shows("Duplication lottery"));
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition");
    EXPECT_TRUE(game.Shows("Draw ×10"));
    EXPECT_TRUE(game.Shows("1,500"));
    SavePicture("LotteryTopSwitching");

    {
        // The memoria pickup of the step-up sample has no item name: the item rules log that kind as unserved.
        const ExpectedErrors unnamed("ToName未対応のItemType(memoria)です");
        game.Tap("Step-up lottery").Settle().Advance(0.5);
    }
    EXPECT_EQ(server.Requests(StepupDetailPath).size(), 1u);
    SavePicture("LotteryTopStepup");
    EXPECT_NE(game.TextOf("gachaNameText"), "Spotlight Audition");

    game.Tap("Pickup lottery").Settle().Advance(0.5);
    EXPECT_EQ(server.Requests(SwitchingDetailPath).size(), 1u) << "the group's pages are kept";
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition");

    game.Tap("Rank-up lottery").Settle().Advance(0.5);
    EXPECT_EQ(game.TextOf("gachaNameText"), "Rank-up lottery") << "a page without a name shows its kind";

    game.Back().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownHome");
}

TEST_F(LotteryTopFlow, WithNoGroupOpenTheTopSaysSoAndTheBackKeyLeaves)
{
    server.EditDocument(ListPath, [](JsonValue& list) { list["menu_groups"] = JsonValue::Parse("[]"); });
    OpenFromTheFooter();
    EXPECT_TRUE(game.Shows("No lottery is open now."));
    EXPECT_FALSE(game.Shows("Pickup lottery"));
    SavePicture("LotteryTopEmpty");
    game.Back().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownHome");
}

} // namespace
} // namespace Orvel
