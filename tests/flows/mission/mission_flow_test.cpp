#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_battle.h"
#include "tests/support/test_components.h"
#include "town/battle/battle_layer.h"
#include "town/battle/failed_tips_save.h"
#include "town/mission/mission_cells.h"
#include "ui/widgets/rect_slider.h"

namespace Orvel {
namespace {

/// Notes, frame by frame, the fill of the gauge's bar that it sits on.
class GaugeWatcher final : public Component {
public:
    void OnUpdate() override { fills.push_back(GetRectTransform()->Size().x / Parent()->Size().x); }

    std::vector<float> fills;

private:
    Handle<RectTransform> Parent() const { return GetTransform()->Parent()->GetRectTransform(); }
};

REGISTER_TEST_COMPONENT(GaugeWatcher);

class MissionFlow : public GameFlow {
public:
    void OpenFromTheMenu()
    {
        game.StartInTown();
        game.Tap("menu");
        game.Tap("mission").UntilView(ViewNames::TownMissionDialog);
    }

    /// Takes the acquisition dialogs down, after which the dialog asks for its lists again.
    void CloseTheGains()
    {
        game.UntilView(ViewNames::CommonItemReceivedDialog).Back();
        game.UntilView(ViewNames::TownMissionDialog);
    }

    int ShownTab() { return game.Find<CommonUniqueDialog>("dialog")->ViewTabIndex(); }
    float Gauge(std::string_view tab)
    {
        return game.Find<RectSlider>(std::string(tab) + ".missionPointBonus.gaugeValue")->Value();
    }
};

TEST_F(MissionFlow, ClaimsMoveMissionsLastAndRaiseTheGaugeByTheirPoints)
{
    OpenFromTheMenu();
    // The limited tab comes first and has something to claim.
    EXPECT_EQ(ShownTab(), 0);
    EXPECT_EQ(game.TextOf("limitedTab.scroll[0].titleText"), "Enhance memoria 3 times");
    EXPECT_TRUE(game.Find("badges")->IsActiveSelf());
    // The limited gauge's last reward stands at all the points that its missions give.
    EXPECT_TRUE(game.Shows("10 / 50 pt"));
    EXPECT_FLOAT_EQ(Gauge("limitedTab"), 0.2f);

    game.Tap("limitedTab.scroll[0].acceptButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 3, "mission_ids": [21]})"));
    CloseTheGains();
    EXPECT_EQ(ShownTab(), 0) << "the refetch keeps the tab";
    EXPECT_EQ(game.TextOf("limitedTab.scroll[0].titleText"), "Win 10 lives in event rooms");
    // Its chain goes on to its next stage, with the stage and the points that the claim earned.
    EXPECT_EQ(game.TextOf("limitedTab.scroll[1].titleText"), "Enhance memoria 6 times");
    EXPECT_EQ(game.TextOf("limitedTab.scroll[1].progressText"), "In progress");
    EXPECT_EQ(game.TextOf("limitedTab.scroll[1].achievementRateText"), "3 / 6");
    EXPECT_EQ(game.TextOf("limitedTab.scroll[1].getPointText"), "Points 10 / 20");
    EXPECT_EQ(game.TextOf("limitedTab.scroll[1].achievementMissionRateText"), "Stages 1 / 2");

    // Claim all on the daily tab sends the missions, then the point rewards already reached: the log-in alone. Its 10
    // points raise the gauge from 20 to 30 of 100 once the gains have been shown, which reaches the 30-point reward.
    game.Tap("Daily");
    EXPECT_FLOAT_EQ(Gauge("dailyTab"), 0.2f);
    const auto watcher = game.Find("dailyTab.missionPointBonus.gaugeValue.bar")->AddComponent<GaugeWatcher>();
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive")["mission_ids"], JsonValue::Parse("[1]"));
    CloseTheGains();
    EXPECT_FLOAT_EQ(Gauge("dailyTab"), 0.3f);
    EXPECT_FLOAT_EQ(watcher->fills.back(), 0.3f);
    EXPECT_TRUE(Any(watcher->fills, [](float fill) { return fill > 0.21f && fill < 0.29f; })) << "it climbs";
    EXPECT_FALSE(Any(watcher->fills, [](float fill) { return fill < 0.19f; }));
    EXPECT_TRUE(game.Shows("30 / 100 pt"));
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive")["mission_ids"], JsonValue::Parse("[101]"))
        << "the reward reached";
    CloseTheGains();
    EXPECT_FALSE(game.Find<CommonDialogButton>("primaryButton")->IsInteractable());
    EXPECT_TRUE(EntityRepository::Get<HomeEntity>()->IsClearedMission) << "the main tab has one to claim";
}

TEST_F(MissionFlow, AChainsSummaryAndAPointRewardsListDoNotRefetch)
{
    OpenFromTheMenu();
    game.Tap("limitedTab.scroll[1].detailButton").UntilView(ViewNames::TownMissionSummaryDialog);
    SavePicture("TownMissionSummaryDialogStage2");
    EXPECT_EQ(game.TextOf("scroll[0].progressText"), "Claimed");
    EXPECT_EQ(game.TextOf("scroll[1].progressText"), "In progress");
    EXPECT_EQ(game.TextOf("scroll[2].progressText"), "In progress");
    EXPECT_FALSE(game.FindOrNull("scroll[2].acceptButton"));
    const size_t lists = server.Requests("/api/mission/list").size();
    game.Back().UntilView(ViewNames::TownMissionDialog);

    // A point reward not reached yet lists what it holds.
    game.Tap("Daily");
    game.Tap("100 pt").UntilView(ViewNames::TownMissionTotalBonusDialog);
    EXPECT_TRUE(game.Shows("Coins"));
    game.Back().UntilView(ViewNames::TownMissionDialog);
    EXPECT_EQ(server.Requests("/api/mission/list").size(), lists);
}

TEST_F(MissionFlow, GoToPushesOrLeavesAndALockedGuildSaysWhy)
{
    OpenFromTheMenu();
    game.Tap("Daily");
    EntityRepository::Get<PlayerEntity>()->Player->rank = 5;
    game.Wheel("dailyTab.scroll", -20);
    game.Tap("dailyTab.scroll[4].progressButton");
    game.Until([&] { return game.Shows("The guild opens at a higher player rank."); }, "the guild's toast", 3);
    EXPECT_EQ(game.TopView(), ViewNames::TownMissionDialog);

    // The shop opens above the dialog, which asks for its lists again when it is back.
    const size_t lists = server.Requests("/api/mission/list").size();
    game.Tap("dailyTab.scroll[3].progressButton").UntilView(ViewNames::TownShopTop).Back();
    game.UntilView(ViewNames::TownMissionDialog);
    EXPECT_EQ(server.Requests("/api/mission/list").size(), lists + 1);

    // The produce takes the dialog's place once it has closed.
    game.Wheel("dailyTab.scroll", 20);
    game.Tap("dailyTab.scroll[1].progressButton").UntilView(ViewNames::TownProduce);
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownProduce"});
}

TEST_F(MissionFlow, ALostBattlesTipOpensItAndItClosesToTheProduce)
{
    // The earlier tips have been shown, so this loss gives the missions' tip.
    game.StartInTown();
    Battle::FailedTipsSave save;
    for (const int tipId : {1, 2, 3})
        save.TargetDisplayedTips().Setup(tipId);
    save.Save();
    const auto arguments = New<BattleProperties>();
    arguments->SetBattleResult(New<SampleBattle>(SampleBattle::Plan(1, false), GameMode::boss));
    game.Open(ViewNames::Battle, arguments);
    game.Until([] { return ComponentLocator::GetOrNull<Battle::BattleLayer>()->Context().CurrentTurnNumber > 0; },
               "the first turn");
    game.Tap("skipButton").UntilStill(); // the lost result and its tip fade in
    EXPECT_EQ(Battle::FailedTipsSave().TargetDisplayedTips().CurrentTipsId(), 5);
    SavePicture("BattleLostMissionTip");
    game.Tap("transitionButton").UntilView(ViewNames::TownMissionDialog);
    SavePicture("TownMissionDialogFromBattle");
    game.Tap("backButton").UntilView(ViewNames::TownProduce);
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"TownHome", "TownProduce"}));
}

// The main missions count what the rest of the game shows: the friend missions her friend list, and the transfer
// password mission its registration, which its "Go" leads to and which it is claimable from once she is back. A
// mission that she went past reads its goal: she has more members and friends than the first missions ask for.
TEST_F(MissionFlow, TheMainMissionsCountTheFriendsAndThePasswordSheSet)
{
    OpenFromTheMenu();
    game.Tap("Main");
    const auto cellOf = [&](std::string_view title) {
        for (int row = 0; row < 6; ++row) {
            const std::string cell = fmt::format("mainTab.scroll[{}]", row);
            if (game.FindOrNull(cell + ".titleText") && game.TextOf(cell + ".titleText") == title)
                return cell;
        }
        return std::string("(not listed)");
    };
    const auto progressOf = [&](std::string_view title) { return game.TextOf(cellOf(title) + ".achievementRateText"); };
    const int friends =
        server.Document("shared/friends").Items().size() + server.Document("shared/friend_circle").Items().size();
    ASSERT_GT(friends, 5);
    EXPECT_EQ(progressOf("Make 5 friends"), "5 / 5");
    EXPECT_EQ(progressOf("Gather 12 members"), "12 / 12");
    EXPECT_EQ(progressOf("Set a transfer password"), "0 / 1");

    game.Wheel("mainTab.scroll", -20);
    game.Tap(cellOf("Set a transfer password") + ".progressButton")
        .UntilView(ViewNames::CommonIdPasswordRegisterDialog);
    // A tap on the dialog's message ends the editing.
    game.Type("passwordField", "abcd1234").TapAt(Screen::Size() * Vector2(0.5f, 0.72f));
    game.Tap("dialog.primaryButton");
    game.Tap("backButton").UntilView(ViewNames::TownMissionDialog);
    game.UntilStill();
    EXPECT_EQ(progressOf("Set a transfer password"), "1 / 1");
    EXPECT_TRUE(game.Find(cellOf("Set a transfer password") + ".acceptButton")->IsActiveSelf());
}

TEST_F(MissionFlow, APickupClaimsItsMissionsAndLeadsToItsExchange)
{
    game.StartInTown();
    game.Tap("missionPickupButton").UntilView(ViewNames::TownMissionPickup);
    EXPECT_EQ(game.TextOf("gridScroll[0].titleText"), "Draw the lottery 20 times");
    game.Tap("allReceiveButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 6, "mission_ids": [2]})"));
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(ViewNames::TownMissionPickup);
    EXPECT_EQ(game.TextOf("gridScroll[1].progressText"), "Claimed") << "a claimed mission goes after the open one";

    const size_t lists = server.Requests("/api/mission/pickup/list").size();
    game.Tap("exchangeTransitionButton").UntilView(ViewNames::TownShopTop).Back();
    game.UntilView(ViewNames::TownMissionPickup);
    EXPECT_EQ(server.Requests("/api/mission/pickup/list").size(), lists + 1);
}

// A pickup opened over another, as the random player's clicker does through the home's button under the screen: what
// the upper one claims, the one under it shows claimed when it comes back, and offers it no more.
TEST_F(MissionFlow, APickupUncoveredShowsWhatTheOneAboveItClaimed)
{
    game.StartInTown();
    game.Tap("missionPickupButton").UntilView(ViewNames::TownMissionPickup).UntilStill();
    const auto homeButton = game.Find<CommonPushButton>("missionPickupButton");
    homeButton->OnClickDown().Invoke();
    homeButton->OnClickUp().Invoke();
    game.Until([&] { return game.Stack().size() == 3; }, "a second pickup", 3).UntilStill();
    game.Tap("allReceiveButton").UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownMissionPickup).UntilStill().Tap("closeButton");
    game.Until([&] { return game.Stack().size() == 2; }, "the first pickup", 3).UntilStill();
    EXPECT_EQ(game.TextOf("gridScroll[1].progressText"), "Claimed");
    EXPECT_FALSE(game.Find<CommonPushButton>("allReceiveButton")->IsInteractable());
}

} // namespace
} // namespace Orvel
