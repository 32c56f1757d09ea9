#include "base/json/json.h"
#include "common/widgets/buttons/common_push_button.h"
#include "network/apis/rankings/stage_awards_records.h"
#include "network/entities/player/home_entity.h"
#include "network/entity_repository.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr std::string_view RankingPath = "/api/stage_awards/ranking";
constexpr std::string_view DetailsPath = "/api/stage_awards/details";
constexpr std::string_view ReceivePath = "/api/stage_awards/receive_reward";

/// Every one of the sample's 20 stages and 9 lesson stages carries an award. Of the boss stages the player has received
/// 1 and 2 and may receive 3 to 7: 4's first player of her group came before her, and she is the first to have cleared
/// 6 and 7; nobody of her group has reached 8. Of the lesson stages 1 is received, 2 may be, and 3 has a first player
/// that only its details name.
class StageAwardsFlow : public GameFlow {
public:
    void Open()
    {
        game.StartInTown();
        game.Tap("menu");
        EXPECT_TRUE(IsShown("ranking.badge")) << "the home's notification lights the menu";
        game.Tap("ranking").UntilView(ViewNames::TownRanking);
        EXPECT_TRUE(IsShown("stageAwardsButtonBadge")) << "before any award is asked for";
        game.Tap("stageAwardsButton");
    }

    bool IsShown(std::string_view target) const { return static_cast<bool>(game.FindOrNull(target)); }
    std::string Row(int index, std::string_view part) const
    {
        return game.TextOf("stageAwardsScroll[" + std::to_string(index) + "]." + std::string(part));
    }
    std::vector<std::string> Titles(int count) const
    {
        std::vector<std::string> titles;
        for (int index = 0; index < count; ++index)
            titles.push_back(Row(index, "title"));
        return titles;
    }
    size_t Sent(std::string_view path) const { return server.Requests(path).size(); }

    /// Receives the row's award and closes what it brings.
    void Receive(int index)
    {
        game.Tap("stageAwardsScroll[" + std::to_string(index) + "].receiveButton");
        EXPECT_NE(game.TopView(), ViewNames::TownRanking) << "the award is shown";
        for (int dialog = 0; dialog < 4 && game.TopView() != ViewNames::TownRanking; ++dialog)
            game.Back();
        ASSERT_EQ(game.TopView(), ViewNames::TownRanking);
    }

    std::pair<bool, bool> HomeFlags() const
    {
        const auto& notification = EntityRepository::Get<HomeEntity>()->StageAwardsNotification;
        return {notification->has_stage_reward, notification->has_lesson_stage_reward};
    }
};

TEST_F(StageAwardsFlow, RowsSortTheirDetailsRevealAndReceivingReSortsThem)
{
    Open();
    EXPECT_EQ(server.LastBody(RankingPath), JsonValue::Parse(R"({"ranking_type": 1})"));
    EXPECT_EQ(Titles(5), (std::vector<std::string>{"Stage 3", "Stage 4", "Stage 5", "Stage 6", "Stage 7"}));
    EXPECT_TRUE(IsShown("stageAwardsScroll[0].receiveButton"));
    EXPECT_EQ(Row(1, "playerName"), "Kanade");
    // The stages that she cleared first name her.
    EXPECT_EQ(Row(3, "playerName"), "Producer");
    EXPECT_EQ(Row(4, "playerName"), "Producer");
    // The panel shows the first row unasked.
    EXPECT_EQ(server.LastBody(DetailsPath), JsonValue::Parse(R"({"order": 3, "ranking_type": 1})"));
    EXPECT_EQ(game.TextOf("allWorldTopTitle"), "Stage 3: top 3, all worlds");
    // The second list is her world group's, of two worlds, and its heading says so: each row names its own world.
    EXPECT_EQ(game.TextOf("myWorldTopTitle"), "Stage 3: top 2, W1's world group");
    EXPECT_EQ(game.TextOf("myWorldTopScroll[0].worldName"), "W1");
    EXPECT_EQ(game.TextOf("myWorldTopScroll[1].worldName"), "W2");

    // Stage 6's details: another group's first, then her, alone of her group.
    game.Tap("stageAwardsScroll[3].detailButton");
    EXPECT_EQ(game.TextOf("allWorldTopTitle"), "Stage 6: top 2, all worlds");
    EXPECT_EQ(game.TextOf("myWorldTopScroll[0].playerName"), "Producer");
    EXPECT_FALSE(IsShown("myWorldTopScroll[1]"));
    game.Tap("stageAwardsScroll[1].detailButton");
    EXPECT_EQ(game.TextOf("allWorldTopTitle"), "Stage 4: top 2, all worlds");

    // A stage's details are asked once; shown again, they come after the panel's change effect.
    const size_t asked = Sent(DetailsPath);
    game.Press(game.PointOn("stageAwardsScroll[0].detailButton")).Release().Advance(0.05);
    EXPECT_EQ(game.TextOf("allWorldTopTitle"), "Stage 4: top 2, all worlds") << "still changing";
    game.Until([&] { return game.TextOf("allWorldTopTitle") != "Stage 4: top 2, all worlds"; }, "the change effect");
    EXPECT_EQ(game.TextOf("allWorldTopTitle"), "Stage 3: top 3, all worlds");
    EXPECT_EQ(Sent(DetailsPath), asked);

    Receive(0);
    EXPECT_EQ(server.LastBody(ReceivePath), JsonValue::Parse(R"({"orders": [3], "ranking_type": 1})"));
    EXPECT_EQ(Titles(2), (std::vector<std::string>{"Stage 4", "Stage 5"})) << "re-sorted once the dialogs closed";
    EXPECT_EQ(Sent(RankingPath), 1u) << "the rows are kept, not asked again";

    // Lesson stage 3's details name its first player: the row can be received and moves up, above the received one.
    game.Tap("tabStageAwardsLessonButton");
    EXPECT_EQ(Titles(2), (std::vector<std::string>{"Lesson stage 2", "Lesson stage 3"}));
    EXPECT_EQ(Row(1, "playerName"), "Nobody yet");
    EXPECT_EQ(Row(1, "confirmButton"), "To ranking");
    game.Tap("stageAwardsScroll[1].detailButton");
    EXPECT_EQ(Row(1, "playerName"), "Kanade");
    EXPECT_TRUE(IsShown("stageAwardsScroll[1].receiveButton"));
}

// A press that began before the request went out still ends in a click, as the developer tools' random play ends
// them, past the tap blocker: the row's award is asked for once, and not again while its dialogs are on their way.
TEST_F(StageAwardsFlow, ARowIsReceivedOnceHoweverOftenItsButtonClicks)
{
    Open();
    const auto clickReceive = [&] {
        game.Find<CommonPushButton>("stageAwardsScroll[0].receiveButton")->OnClickUp().Invoke();
        game.Step(2);
    };
    server.HoldNext(std::string(ReceivePath));
    game.Tap("stageAwardsScroll[0].receiveButton");
    clickReceive();
    EXPECT_EQ(server.HeldCount(), 1);
    server.Release();
    game.Until([&] { return game.TopView() != ViewNames::TownRanking; }, "the award's dialog");
    EXPECT_EQ(Sent(ReceivePath), 1u);
    clickReceive();
    game.Settle();
    for (int dialog = 0; dialog < 4 && game.TopView() != ViewNames::TownRanking; ++dialog)
        game.Back();
    EXPECT_EQ(Sent(ReceivePath), 1u);
    EXPECT_EQ(Titles(2), (std::vector<std::string>{"Stage 4", "Stage 5"}));
}

// Received elsewhere meanwhile: the server's refusal is told, and the row can be asked for again.
TEST_F(StageAwardsFlow, ARefusedRowStaysReceivable)
{
    Open();
    server.EditDocument("shared/stage_awards", [](JsonValue& awards) {
        awards["boss"].FindItem("order", JsonValue(3))->operator[]("is_received") = true;
    });
    game.Tap("stageAwardsScroll[0].receiveButton");
    EXPECT_TRUE(game.Shows("You have already received this award."));
    EXPECT_EQ(game.TopView(), ViewNames::TownRanking);
    game.Until([&] { return !game.Shows("You have already received this award."); }, "the notice to go");
    EXPECT_EQ(Row(0, "title"), "Stage 3");
    game.Tap("stageAwardsScroll[0].receiveButton");
    EXPECT_EQ(Sent(ReceivePath), 2u);
}

TEST_F(StageAwardsFlow, EveryBadgeFollowsWhatIsLeftToReceive)
{
    Open();
    EXPECT_TRUE(IsShown("tabStageAwardsBossButtonBadge"));
    EXPECT_TRUE(IsShown("tabStageAwardsLessonButtonBadge")) << "from the home until the lesson rows are known";
    for (int award = 3; award <= 7; ++award)
        Receive(0);
    EXPECT_EQ(Row(0, "title"), "Stage 8");
    EXPECT_FALSE(IsShown("tabStageAwardsBossButtonBadge"));
    EXPECT_EQ(HomeFlags(), std::pair(false, true));
    EXPECT_TRUE(IsShown("stageAwardsButtonBadge"));

    game.Tap("tabStageAwardsLessonButton");
    EXPECT_EQ(server.LastBody(RankingPath), JsonValue::Parse(R"({"ranking_type": 2})"));
    EXPECT_EQ(Titles(2), (std::vector<std::string>{"Lesson stage 2", "Lesson stage 3"}));
    game.Tap("stageAwardsScroll[1].detailButton");
    Receive(0);
    Receive(0);
    EXPECT_FALSE(IsShown("tabStageAwardsLessonButtonBadge"));
    EXPECT_FALSE(IsShown("stageAwardsButtonBadge"));
    EXPECT_EQ(HomeFlags(), std::pair(false, false));
    for (int turn = 0; turn < 30 && !IsShown("stageAwardsScroll[8].confirmButton"); ++turn)
        game.Wheel("stageAwardsScroll", -1);
    EXPECT_EQ(Row(8, "title"), "Lesson stage 3") << "the received last";
    EXPECT_EQ(Row(8, "confirmButton"), "Received");

    ViewDirector::Current().PopAll();
    game.Settle().Tap("menu");
    EXPECT_FALSE(IsShown("ranking.badge"));
}

TEST_F(StageAwardsFlow, AJumpToTheProduceRankingComesBackToTheRememberedTab)
{
    Open();
    game.Tap("tabStageAwardsLessonButton");
    const size_t asked = Sent(DetailsPath);
    game.Tap("stageAwardsScroll[1].confirmButton");
    EXPECT_EQ(server.LastBody("/api/worldgroup_ranking/produce_ranking"), JsonValue::Parse(R"({"ranking_type": 2})"));
    EXPECT_TRUE(IsShown("lessonScroll"));

    game.Tap("stageAwardsButton");
    EXPECT_TRUE(IsShown("rankingListStageAwards"));
    EXPECT_EQ(Row(0, "title"), "Lesson stage 2") << "the lesson tab again";
    EXPECT_EQ(game.TextOf("allWorldTopTitle").substr(0, 14), "Lesson stage 2");
    EXPECT_EQ(Sent(DetailsPath), asked) << "the same detail, from what was kept";
    EXPECT_EQ(Sent(RankingPath), 2u);

    // Nothing is remembered any more: the display opens on its first tab.
    game.Tap("personalButton").Tap("stageAwardsButton");
    EXPECT_EQ(Row(0, "title"), "Stage 3");
}

TEST_F(StageAwardsFlow, ATabWithoutRowsShowsAnEmptyPanelAndAsksForNoDetail)
{
    game.StartInTown();
    LoadSampleMasterData(R"(
        [LowerLimitLessonStage]
        Id | WorldGroupId>WorldGroup | LowerLimitLessonStageOrder
        1  | 1                       | 99)");
    game.Open(ViewNames::TownRanking);
    game.Tap("stageAwardsButton").Tap("tabStageAwardsLessonButton");
    EXPECT_TRUE(IsShown("stageAwardsNone"));
    EXPECT_TRUE(IsShown("allWorldTopEmpty"));
    EXPECT_FALSE(IsShown("allWorldTopTitle"));
    for (const auto& request : server.Requests(DetailsPath))
        EXPECT_EQ(JsonValue::Parse(request.body)["ranking_type"].Int(), 1) << "no lesson detail";
}

TEST_F(StageAwardsFlow, WithoutLessonAwardsTheLessonTabIsLocked)
{
    game.StartInTown();
    LoadSampleMasterData(R"(
        [AchievementLessonStage]
        Id | IntervalNumber | ItemType | ItemId | ItemQuantity)");
    game.Open(ViewNames::TownRanking);
    game.Tap("stageAwardsButton");
    ASSERT_TRUE(IsShown("stageAwardsLessonLock"));
    game.Tap("stageAwardsLessonLockButton");
    EXPECT_TRUE(game.Shows("Lesson stage awards are not open yet."));
    EXPECT_EQ(server.LastBody(RankingPath)["ranking_type"].Int(), 1) << "the boss stages still open";
}

} // namespace
} // namespace Orvel
