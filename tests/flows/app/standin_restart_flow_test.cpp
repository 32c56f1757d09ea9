#include "base/text/format.h"
#include "common/notices/resume_result.h"
#include "core/objects/component_locator.h"
#include "engine/input/input.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/information_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "tests/support/directories.h"
#include "tests/support/game_flow.h"
#include "town/produce/loop/produce_director.h"
#include "town/produce/loop/state_context.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// The stand-in keeps its players in a folder, as `./run` has it, and both it and the client are started again on it.
class StandInRestartFlow : protected KeptStateFolder, public GameFlow {
public:
    StandInRestartFlow() { server.KeepStateIn(folder.Path()); }

    /// Stops both, and starts them again on what they kept: a stand-in with none of its tokens, and a client with
    /// what it had stored.
    void RestartBoth(bool fresh = false)
    {
        server.Restart(fresh);
        StoredSettings::Unload();
        game.Launch().StartInTown();
    }

    void OpenPresents()
    {
        game.Tap("menu");
        game.Tap("present").UntilView(ViewNames::TownPresentDialog);
        game.Tap("No deadline");
    }

    void ClosePresents()
    {
        while (game.TopView() != ViewNames::TownHome)
            game.Back();
    }

    static constexpr std::string_view EndPath = "/api/produce/stage/end";

    /// Starts in town with the produce playing, and answers her gold while its first live is still on, the requests
    /// so far forgotten.
    int64_t LeaveInTheFirstLive()
    {
        game.playsProduce = true;
        game.StartInTown();
        EXPECT_TRUE(server.Requests(EndPath).empty()) << "the first live is still on";
        const int64_t money = Player()->money;
        server.ClearRequests();
        return money;
    }

    static Ref<PlayerPlayer> Player() { return EntityRepository::Get<PlayerEntity>()->Player; }
    static int Coins() { return EntityRepository::Get<PlayerEntity>()->Coin->Total(); }
};

TEST_F(StandInRestartFlow, WhatThePlayerDidIsThereAfterARestartAndAFreshStartForgetsIt)
{
    game.StartInTown();
    const int coins = Coins();
    OpenPresents();
    ASSERT_EQ(game.TextOf("totalCountText"), "Presents: 51") << "45, and the six of the sample day's login bonuses";
    game.Tap("Receive all");
    ClosePresents();
    const int received = Coins();

    game.Tap("playerProfileButton");
    game.Type("playerName", "Hanako");
    game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Enter});
    game.Settle().Type("confirmNameInputField", "Hanako").Tap("Change");
    game.Tap("Tap to close");
    ASSERT_EQ(game.TopView(), ViewNames::TownHome);
    const int paid = Coins();
    ASSERT_EQ(paid, received - 100) << coins;

    RestartBoth();
    EXPECT_EQ(Player()->name, "Hanako");
    EXPECT_EQ(Coins(), paid);
    OpenPresents();
    EXPECT_EQ(game.TextOf("totalCountText"), "Presents: 36") << "the 15 received are gone from the box";
    ClosePresents();
    game.Tap("playerProfileButton");
    EXPECT_EQ(game.TextOf("playerName"), "Hanako");
    game.Tap("Tap to close");

    // The sample player again, who has not seen the feature tutorials that the other cases leave out.
    RestartBoth(true);
    EXPECT_EQ(Player()->name, "Producer");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(server.Document("shared/presents/no_deadline")["presents"].Items().size(), 51u);
}

// The client that went away in the middle of a live finds it still open when it comes back: the server refuses the
// next start until that live is ended, and the start after that end pays it, once, and tells it. Her return's report
// comes up over the home with that live's gold and EXP, which are what her header gained, and the home's start-up
// ends.
TEST_F(StandInRestartFlow, ALiveCutShortByARestartIsPaidOnceAndReportedOnHerReturn)
{
    constexpr std::string_view StartPath = "/api/produce/stage/start";
    const int64_t money = LeaveInTheFirstLive();
    const int64_t exp = Player()->exp;
    server.Restart(false);
    StoredSettings::Unload();
    game.closesReportOfALiveCutShort = false;
    game.Launch().StartInTown();
    const auto context = [] { return ComponentLocator::Get<ProduceDirector>()->Context(); };
    game.Until([&] { return context()->ProduceStageStart != nullptr; }, "the next live");
    EXPECT_EQ(server.Requests(EndPath).size(), 1u);
    EXPECT_EQ(server.Requests(StartPath).size(), 2u) << "refused, then started";
    ASSERT_TRUE(context()->Reward);
    EXPECT_EQ(context()->Reward->after_money, money) << "the end pays nothing that no screen tells";

    const auto report = ComponentLocator::Get<ResumeResult>();
    game.Until([&] { return report->IsShow(); }, "the report of her return").Advance(1.3);
    const Ref<ProduceBatchBattleResult> told = EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult;
    ASSERT_TRUE(told);
    EXPECT_EQ(told->battle_count, 1);
    EXPECT_GT(told->gained_money, 0);
    EXPECT_EQ(Player()->money, money + told->gained_money);
    EXPECT_EQ(Player()->exp, exp + told->gained_exp);
    EXPECT_EQ(game.TextOf("ResumeResult.battles.value"), "1");
    EXPECT_EQ(game.TextOf("ResumeResult.money.value"), FormatNumber(told->gained_money));
    EXPECT_EQ(game.TextOf("ResumeResult.exp.value"), FormatNumber(told->gained_exp));
    game.Tap("ResumeResult.showObject.closeButton");
    EXPECT_FALSE(report->IsShow());
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

// A client that went away in the middle of a live and comes back after its end, as from another world a few minutes
// later, finds that live among those that the produce played on its own: the report of her return tells it, and the
// gold that her header gained is the gold that the report tells.
TEST_F(StandInRestartFlow, ALiveWhoseEndCameWhileSheWasAwayIsPaidByTheReportOfHerReturn)
{
    const int64_t money = LeaveInTheFirstLive();
    const DateTimeOffset back = server.GameTime().AddMinutes(5);
    server.Restart(false);
    server.SetGameTime(back);
    StoredSettings::Unload();
    game.Launch().StartInTown();
    game.Until([] { return ComponentLocator::Get<ProduceDirector>()->Context()->ProduceStageStart != nullptr; },
               "the next live");
    EXPECT_TRUE(server.Requests(EndPath).empty()) << "no end pays the live that she left apart from the report";
    const Ref<ProduceBatchBattleResult> away = EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult;
    ASSERT_TRUE(away);
    EXPECT_GE(away->battle_count, 2) << "the live that she left and at least one after it, in five minutes";
    EXPECT_EQ(away->before_money, money);
    EXPECT_EQ(Player()->money - money, away->gained_money);
}

// A stage-up pass that she bought runs on after a restart with the day's bonus taken, and the pass's badge on the home,
// gone once she has seen the passes and taken the bonuses, does not come back on the same game day.
// The header's power is the stage deck's, read from the same members as the member top shows them, at launch and again
// after a restart on what both kept.
TEST_F(StandInRestartFlow, TheHeaderAndTheMemberTopReadOnePowerAtLaunchAndAfterARestart)
{
    const auto figure = [](const std::string& text) {
        std::string digits = text;
        std::erase(digits, ',');
        return std::stoll(digits);
    };
    const std::vector<std::string> icons{"icon1", "icon2", "icon3", "icon4", "icon5", "icon6"};
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at launch");
        if (restarted)
            RestartBoth();
        else
            game.StartInTown();
        const std::string header = game.TextOf("totalPower");
        EXPECT_EQ(figure(header), StandInStagePower()) << "the stand-in's count of the stage deck";

        game.Tap("footerButtons.member").Tap("Members");
        game.UntilView(ViewNames::TownMember);
        int64_t shown = 0;
        for (const std::string& icon : icons) {
            game.Tap(icon);
            shown += figure(game.TextOf("totalPowerText"));
        }
        EXPECT_EQ(figure(header), shown) << "the centre's and her five members' on the member top";
    }
}

TEST_F(StandInRestartFlow, TheStageUpPassBadgeStaysOffAcrossARestartOnTheSameDay)
{
    const auto badge = [&] {
        const auto shown = game.FindOrNull("stageUpPass.badge");
        return shown && shown->IsActiveInHierarchy();
    };
    game.StartInTown();
    ASSERT_TRUE(badge());
    game.Tap("stageUpPass").UntilView(ViewNames::TownStageUpPass);
    game.Tap("lineupScroll[0].mainButton").UntilView(ViewNames::CommonShopConfirmPackDialog);
    game.Tap("Buy").UntilView(ViewNames::CommonPurchasedDialog).Back().UntilView(ViewNames::TownStageUpPass);
    game.Tap("lineupScroll[0].dailyBonusButton").UntilView(ViewNames::CommonPurchasedDialog);
    game.Back().UntilView(ViewNames::TownStageUpPass);
    game.Tap("sideMenuScroll[1]");
    game.Tap("lineupScroll[0].dailyBonusButton").UntilView(ViewNames::CommonPurchasedDialog);
    game.Back().UntilView(ViewNames::TownStageUpPass);
    game.Back().UntilView(ViewNames::TownHome);
    EXPECT_FALSE(badge()) << "nothing waits for her";

    RestartBoth();
    EXPECT_FALSE(badge()) << "nor after a restart";
    game.Tap("stageUpPass").UntilView(ViewNames::TownStageUpPass);
    EXPECT_TRUE(game.Shows("Received")) << "the pass that she bought runs, its bonus of the day taken";
    EXPECT_FALSE(game.Shows("Receive bonus"));
}

// The news that she has read is no longer new: when she opens the news again, and after a restart.
TEST_F(StandInRestartFlow, ANewsItemThatSheReadIsNoLongerNewAfterARestart)
{
    const auto openNews = [&] {
        game.Tap("information").UntilView(ViewNames::TownInformationTop);
        game.Until([&] { return game.Shows("The Starfall Festival has begun!"); }, "the news");
    };
    const auto isNew = [&](std::string_view cell) {
        const auto badge = game.FindOrNull(fmt::format("{}.newBadge", cell));
        return badge && badge->IsActiveInHierarchy();
    };
    game.StartInTown();
    openNews();
    ASSERT_TRUE(isNew("gridScroll[0]")) << "the festival's news is new";
    ASSERT_FALSE(isNew("gridScroll[1]"));
    game.Tap("The Starfall Festival has begun!").UntilView(ViewNames::CommonInformationComponent);
    game.Back().UntilView(ViewNames::TownInformationTop);
    game.Tap("closeButton").UntilView(ViewNames::TownHome);
    openNews();
    EXPECT_FALSE(isNew("gridScroll[0]")) << "opened again";
    game.Tap("closeButton").UntilView(ViewNames::TownHome);

    RestartBoth();
    openNews();
    EXPECT_FALSE(isNew("gridScroll[0]")) << "after a restart";
    for (const auto& banner : EntityRepository::Get<InformationEntity>()->TopBanners)
        EXPECT_FALSE(banner->has_notification) << "nor its banner, " << banner->announcement_id;
    game.Tap("eventTab");
    EXPECT_FALSE(isNew("gridScroll[0]")) << "nor in the list of its tag";
}

} // namespace
} // namespace Orvel
