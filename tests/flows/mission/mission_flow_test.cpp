#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "masterdata/tables/player/missions.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/flows/newcomer_sign_up.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_battle.h"
#include "tests/support/test_components.h"
#include "town/battle/battle_layer.h"
#include "town/battle/failed_tips_save.h"
#include "town/member/member_top_properties.h"
#include "town/menu/battle_list.h"
#include "town/menu/footer.h"
#include "town/mission/mission_cells.h"
#include "ui/widgets/rect_slider.h"

#include <span>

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
    ~MissionFlow() override { restore(); }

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

    /// From the open dialog, the "go to" of each mission (its tab, its title) closes the dialog and leaves the home
    /// with the battle list showing, which its close key takes off again.
    void GoToTheBattleList(std::initializer_list<std::pair<std::string_view, std::string_view>> missions)
    {
        for (const auto& [tab, title] : missions) {
            SCOPED_TRACE(title);
            game.Tap(tab).UntilStill();
            const std::string cell = CellInSight(tab == "Daily" ? "dailyTab" : "limitedTab", title);
            game.Tap(cell + ".progressButton").UntilView(ViewNames::TownHome).Advance(3).UntilStill();
            EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownHome"});
            const auto list = FindComponent<BattleList>(Inactive::Include);
            EXPECT_TRUE(list->IsCurrentOpen() && list->IsActiveInHierarchy()) << "the battle list is showing";
            EXPECT_TRUE(game.Shows("Events"));
            game.Back().UntilStill();
            EXPECT_FALSE(list->IsCurrentOpen());
            game.Tap("menu");
            game.Tap("mission").UntilView(ViewNames::TownMissionDialog);
        }
    }

    /// Opens the dialog on its limited tab for a player of rank 8 who has not had the Live tab's guide, which waits for
    /// the battle list's first opening. The "go to" of an event-room mission.
    std::string OpenWithTheLiveTabsGuidePending()
    {
        server.EditDocument("shared/initialize/player", [](JsonValue& player) {
            std::erase(player["player_tutorial_ids"].Items(), JsonValue(ToInt(TutorialAfterSignupType::Pvp)));
        });
        server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 8; });
        OpenFromTheMenu();
        game.Tap("Limited").UntilStill();
        return CellInSight("limitedTab", "Win 10 lives in event rooms") + ".progressButton";
    }

    /// The cell of that mission, the list scrolled down until its "go to" is in sight.
    std::string CellInSight(std::string_view tab, std::string_view title)
    {
        std::string cell = CellOf(tab, title);
        if (!game.FindOrNull(cell + ".titleText") || !IsTappable(cell + ".progressButton")) {
            game.Wheel(std::string(tab) + ".scroll", -20).UntilStill();
            cell = CellOf(tab, title);
        }
        return cell;
    }

    bool IsTappable(const std::string& target)
    {
        try {
            game.PointOn(target);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    /// Gives the mission row of that id another destination, which it keeps until the case ends.
    template <class Data>
    void Retarget(int id, MissionTransitionType type, int option = 0)
    {
        auto* row = const_cast<Data*>(Table<Data>().FirstOrDefault(id).Get());
        restore = [row, saved = *row] { *row = saved; };
        row->TransitionType = type;
        row->TransitionOptionId = option;
    }

    /// Waits for the view stack to become that one, which it then keeps; else the case ends where she is.
    void ArriveAt(const std::vector<std::string>& expected)
    {
        try {
            game.Until([&] { return game.Stack() == expected; }, "the destination", 10).Advance(2).UntilStill();
        } catch (const std::exception&) {
        }
        ASSERT_EQ(game.Stack(), expected);
    }

    int ShownTab() { return game.Find<CommonUniqueDialog>("dialog")->ViewTabIndex(); }

    /// The cell of the tab ("mainTab", "dailyTab", "limitedTab") whose mission has this title.
    std::string CellOf(std::string_view tab, std::string_view title)
    {
        for (int row = 0; row < 8; ++row) {
            const std::string cell = fmt::format("{}.scroll[{}]", tab, row);
            if (game.FindOrNull(cell + ".titleText") && game.TextOf(cell + ".titleText") == title)
                return cell;
        }
        return std::string("(not listed)");
    }
    float Gauge(std::string_view tab)
    {
        return game.Find<RectSlider>(std::string(tab) + ".missionPointBonus.gaugeValue")->Value();
    }

private:
    std::function<void()> restore = [] {};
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
    game.Until([&] { return game.Toasted("The guild opens at a higher player rank."); }, "the guild's toast", 3);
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

// The event-room missions lead to the Live tab's battle list: the dialog closes, and the list opens on the home and
// stays open once the fade of the dialog's leaving has ended, for the sample player and for a newcomer of a new world.
TEST_F(MissionFlow, AnEventRoomMissionsGoLeavesTheBattleListOpen)
{
    OpenFromTheMenu();
    GoToTheBattleList({{"Limited", "Win 10 lives in event rooms"}});
}

TEST_F(MissionFlow, ANewcomersEventRoomMissionsGoLeavesTheBattleListOpen)
{
    SignUpSkippingTheTutorial(game, "Yuna", 1);
    PassTheWelcome(game);
    game.Tap("menu");
    game.Tap("mission").UntilView(ViewNames::TownMissionDialog);
    GoToTheBattleList({{"Daily", "Join a live in an event room"}, {"Limited", "Win 5 lives in event rooms"}});
}

// The Live tab's guide waits for the battle list's first opening, which an event-room mission's "Go" may be: the
// guide then plays over the list that the mission opened, and the list stays open under it.
TEST_F(MissionFlow, AnEventRoomMissionsGoOpensTheListUnderTheLiveTabsPendingGuide)
{
    game.Tap(OpenWithTheLiveTabsGuidePending()).UntilView(ViewNames::TownHome).Advance(3).UntilStill();
    const auto list = FindComponent<BattleList>(Inactive::Include);
    EXPECT_TRUE(list->IsCurrentOpen() && list->IsActiveInHierarchy()) << "the battle list is showing";
    // Its two lines, then the lit Versus Live card, which leads on to the card's screen and its tips.
    for (const std::string_view line : {"Lives are where your unit takes the stage", "Start with Versus Live"}) {
        game.Until([] { return EngineObject::Find("goNextArrow") != nullptr; }, "the guide's line to be typed out");
        EXPECT_TRUE(game.Shows(line));
        EXPECT_TRUE(list->IsCurrentOpen()) << "the list stays open under the guide";
        game.Tap("TutorialMessageWindow.button");
    }
    game.Tap("pvpButton").UntilView(ViewNames::TutorialTipsDialog);
    game.Tap("dialog.backButton").UntilView(ViewNames::TownPvpTop);
}

// On a busy device the same "Go" leaves the home with the list open under the guide: the dialog's fade and the list's
// slide take many frames by the game's clock, and neither closes the other.
TEST_F(MissionFlow, OnSlowFramesAnEventRoomMissionsGoLeavesTheListOpenUnderThePendingGuide)
{
    const std::string go = OpenWithTheLiveTabsGuidePending();
    {
        const GameDriver::SlowFrames slow(0.5);
        game.Press(game.PointOn(go)).Release();
        game.Until([&] { return game.Stack() == std::vector<std::string>{"TownHome"}; }, "the home", 60).Step(30);
    }
    const auto list = FindComponent<BattleList>(Inactive::Include);
    EXPECT_TRUE(list->IsCurrentOpen() && list->IsActiveInHierarchy()) << "the battle list is showing";
    game.Until([] { return EngineObject::Find("goNextArrow") != nullptr; }, "the guide's line to be typed out");
    EXPECT_TRUE(game.Shows("Lives are where your unit takes the stage"));
    EXPECT_TRUE(list->IsCurrentOpen()) << "the list stays open under the guide";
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
    const auto cellOf = [&](std::string_view title) { return CellOf("mainTab", title); };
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

// Every destination of a mission's "go to", from the home and from the produce: a place shown over the dialog opens
// above it and gives it back; a place that takes its place, after the dialog has closed, is gone back to when it is on
// the stack and else stands alone; the battle list opens over the screen under the dialog; a locked place says why and
// leaves the dialog open. The footer then marks the place that she is on. The daily rival mission is given each
// destination in turn.
enum class Lands { Over, Instead, UnderTheList, Stays };

struct GoCase {
    const char* name;
    MissionTransitionType type;
    int option = 0;
    Lands lands = Lands::Stays;
    std::string_view view;
    /// The footer tab marked once she has arrived, where the screen's own is not.
    std::string_view footer;
    /// Rank 5, below the guild's and the lessons'.
    bool isLowRank = false;
    std::string_view toast;
};

struct GoFrom {
    const char* name;
    std::string_view footer;
};

/// A case, or where it starts from, prints as its name.
template <class Named>
    requires std::same_as<decltype(Named::name), const char*>
void PrintTo(const Named& named, std::ostream* out)
{
    *out << named.name;
}

class MissionGoFlow : public MissionFlow, public testing::WithParamInterface<std::tuple<GoCase, GoFrom>> {
public:
    static std::string SelectedTab()
    {
        std::string names;
        for (const Handle<FooterButton>& tab : FindComponents<FooterButton>())
            names += tab->IsSelected() ? tab->ObjectName() : "";
        return names;
    }
};

TEST_P(MissionGoFlow, LandsWhereItsDestinationSays)
{
    const auto& [go, from] = GetParam();
    game.StartInTown();
    if (from.footer == "produce")
        game.Tap("produce").UntilView(ViewNames::TownProduce).UntilStill();
    const std::vector<std::string> before = game.Stack();
    if (go.isLowRank)
        EntityRepository::Get<PlayerEntity>()->Player->rank = 5;
    game.Tap("menu");
    game.Tap("mission").UntilView(ViewNames::TownMissionDialog);
    game.Tap("Daily").UntilStill();
    ASSERT_EQ(game.TextOf("dailyTab.scroll[1].titleText"), "Challenge a stage's rival");
    Retarget<DailyMissionData>(2, go.type, go.option);
    game.Tap("dailyTab.scroll[1].progressButton");

    std::vector<std::string> expected = before;
    expected.push_back(std::string(ViewNames::TownMissionDialog));
    if (go.lands == Lands::Over) {
        expected.push_back(std::string(go.view));
    } else if (go.lands == Lands::Instead) {
        const auto onStack = std::find(before.begin(), before.end(), go.view);
        expected = onStack == before.end() ? std::vector<std::string>{std::string(go.view)}
                                           : std::vector<std::string>(before.begin(), onStack + 1);
    } else if (go.lands == Lands::UnderTheList) {
        expected = before;
    }
    if (!go.toast.empty())
        game.Until([&] { return game.Toasted(go.toast); }, "the lock's toast", 3);
    game.Until([&] { return game.Stack() == expected; }, "the destination", 10).Advance(2).UntilStill();
    EXPECT_EQ(game.Stack(), expected);
    EXPECT_EQ(FindComponent<BattleList>(Inactive::Include)->IsCurrentOpen(), go.lands == Lands::UnderTheList);
    if (go.lands == Lands::Over) {
        game.Back().UntilView(ViewNames::TownMissionDialog);
        return;
    }
    // The dialog, still open, goes by its back key to where she opened it.
    if (go.lands == Lands::Stays)
        game.Back().Until([&] { return game.Stack() == before; }, "the screen under the dialog", 5).UntilStill();
    EXPECT_EQ(SelectedTab(), go.footer.empty() ? from.footer : go.footer);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDestination, MissionGoFlow,
    testing::Combine(
        testing::Values(
            GoCase{"Raid", MissionTransitionType::raid, 0, Lands::UnderTheList, {}, "live"},
            GoCase{"Guild", MissionTransitionType::guild, 0, Lands::Instead, ViewNames::TownGuildTop, "guild"},
            GoCase{"LockedGuild",
                   MissionTransitionType::guild,
                   0,
                   Lands::Stays,
                   {},
                   {},
                   true,
                   "The guild opens at a higher player rank."},
            GoCase{"Memoria", MissionTransitionType::memoria, 0, Lands::Instead, ViewNames::TownMemoriaList, "member"},
            GoCase{"SubUnitMemoria", MissionTransitionType::sub_unit_memoria, 0, Lands::Instead,
                   ViewNames::TownMemoriaList, "member"},
            GoCase{"Shop", MissionTransitionType::shop, 0, Lands::Over, ViewNames::TownShopTop},
            GoCase{"Profile", MissionTransitionType::profile, 0, Lands::Over, ViewNames::TownMyProfile},
            GoCase{"ProfileIcon", MissionTransitionType::profile_select_icon, 0, Lands::Over,
                   ViewNames::TownSelectProfileThumbnail},
            GoCase{"Friend", MissionTransitionType::friend_, 1, Lands::Over, ViewNames::TownFriendDialog},
            GoCase{"Inventory", MissionTransitionType::inventory, 0, Lands::Instead, ViewNames::TownInventory,
                   "member"},
            GoCase{"RemakeDesign", MissionTransitionType::inventory_remake_design, 0, Lands::Over,
                   ViewNames::TownInventoryRemakeDialog},
            GoCase{"Produce", MissionTransitionType::produce, 0, Lands::Instead, ViewNames::TownProduce, "produce"},
            GoCase{"ProduceWhileLessonsAreLocked", MissionTransitionType::produce, 0, Lands::Instead,
                   ViewNames::TownProduce, "produce", true},
            GoCase{"LockedLessons",
                   MissionTransitionType::produce,
                   1,
                   Lands::Stays,
                   {},
                   {},
                   true,
                   "Lessons open at a higher player rank."},
            GoCase{"Archive", MissionTransitionType::archive, 0, Lands::Instead, ViewNames::TownArchive, "archive"},
            GoCase{"Member", MissionTransitionType::member, 0, Lands::Instead, ViewNames::TownMember, "member"},
            GoCase{"MemberLibrary", MissionTransitionType::member_library, 0, Lands::Over,
                   ViewNames::TownMemberLibraryDialog},
            GoCase{"None", MissionTransitionType::none, 0, Lands::Stays}),
        testing::Values(GoFrom{"FromTheHome", "home"}, GoFrom{"FromTheProduce", "produce"})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

// The seven-day challenge and the growth campaign lead where the dialog does, leaving at once: the battle list opens
// over the home that they stood on, a place that takes their place stands alone, and one shown over them gives them
// back. Each has a mission in progress given the destination.
struct CampaignGoCase {
    const char* name;
    MissionTransitionType type;
    Lands lands;
    std::string_view view;
};

struct CampaignScreen {
    const char* name;
    std::string_view view;
};

class MissionCampaignGoFlow : public MissionFlow,
                              public testing::WithParamInterface<std::tuple<CampaignGoCase, CampaignScreen>> {
public:
    /// Opens the screen and gives its mission in progress the destination; the name of its "go to".
    std::string Open(const CampaignScreen& screen, MissionTransitionType type)
    {
        if (screen.view == ViewNames::TownSevenDaysChallenge) {
            game.Tap("campaignMissionsButton").UntilView(ViewNames::TutorialTipsDialog);
            game.Tap("pager.rightButton").Tap("dialog.backButton").UntilView(screen.view);
            game.Tap("Members").UntilStill();
            EXPECT_EQ(game.TextOf("missionScroll[0].titleText"), "Train members 15 times");
            Retarget<CampaignMissionData>(32, type);
            return "missionScroll[0].progressButton";
        }
        game.Tap("growUp").UntilView(screen.view).UntilStill();
        EXPECT_EQ(game.TextOf("detail.missionGrid[1].achievementRateText"), "12 / 20");
        Retarget<UnitCampaignMissionGroupData>(2, type);
        return "detail.missionGrid[1].progressButton";
    }
};

TEST_P(MissionCampaignGoFlow, LeavesAtOnceForWhereItsDestinationSays)
{
    const auto& [go, screen] = GetParam();
    game.StartInTown();
    game.Tap(Open(screen, go.type));
    std::vector<std::string> expected{std::string(ViewNames::TownHome)};
    if (go.lands == Lands::Over)
        expected = {std::string(ViewNames::TownHome), std::string(screen.view), std::string(go.view)};
    else if (go.lands == Lands::Instead)
        expected = {std::string(go.view)};
    game.Until([&] { return game.Stack() == expected; }, "the destination", 10).Advance(2).UntilStill();
    EXPECT_EQ(game.Stack(), expected);
    EXPECT_EQ(FindComponent<BattleList>(Inactive::Include)->IsCurrentOpen(), go.lands == Lands::UnderTheList);
    if (go.lands == Lands::Over)
        game.Back().UntilView(screen.view);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, MissionCampaignGoFlow,
    testing::Combine(testing::Values(CampaignGoCase{"Raid", MissionTransitionType::raid, Lands::UnderTheList, {}},
                                     CampaignGoCase{"Archive", MissionTransitionType::archive, Lands::Instead,
                                                    ViewNames::TownArchive},
                                     CampaignGoCase{"Shop", MissionTransitionType::shop, Lands::Over,
                                                    ViewNames::TownShopTop}),
                     testing::Values(CampaignScreen{"FromTheSevenDays", ViewNames::TownSevenDaysChallenge},
                                     CampaignScreen{"FromTheGrowthCampaign", ViewNames::TownMissionUnitCampaign})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

// Every mission of the dialog's three tabs that a newcomer meets at rank 2, and where its "go to" takes her: a screen
// over the dialog, one in its place (for a member, the one that it names), the home under the battle list, or the
// dialog kept with the lock's toast. None leaves her on the home with nothing said.
struct NewcomersGo {
    std::string_view tab;
    std::string_view title;
    Lands lands;
    std::string_view view;
    /// What the screen arrived at, or the lock's toast, shows.
    std::string_view shows;
    /// The member whom the member top shows.
    int unitId = 0;
};

class NewcomersMissionFlow : public MissionFlow {
public:
    /// From her home, the "go to" of each mission in turn, and back to the home.
    void Walk(std::span<const NewcomersGo> cases)
    {
        for (const NewcomersGo& go : cases) {
            SCOPED_TRACE(go.title);
            game.Tap("menu");
            game.Tap("mission").UntilView(ViewNames::TownMissionDialog);
            game.Tap(go.tab).UntilStill();
            const std::string tab = go.tab == "Daily" ? "dailyTab" : go.tab == "Main" ? "mainTab" : "limitedTab";
            const std::string cell = CellInSight(tab, go.title);
            ASSERT_NE(cell, "(not listed)");
            game.Tap(cell + ".progressButton");
            std::vector<std::string> expected{std::string(ViewNames::TownHome)};
            if (go.lands == Lands::Over || go.lands == Lands::Stays)
                expected.push_back(std::string(ViewNames::TownMissionDialog));
            if (go.lands == Lands::Over)
                expected.push_back(std::string(go.view));
            if (go.lands == Lands::Instead)
                expected = {std::string(go.view)};
            if (go.lands == Lands::Stays)
                game.Until([&] { return game.Toasted(go.shows); }, "the lock's toast", 3);
            ASSERT_NO_FATAL_FAILURE(ArriveAt(expected));
            EXPECT_EQ(FindComponent<BattleList>(Inactive::Include)->IsCurrentOpen(), go.lands == Lands::UnderTheList);
            if (go.lands != Lands::Stays && !go.shows.empty())
                EXPECT_TRUE(game.Shows(go.shows)) << go.shows;
            if (go.unitId != 0)
                EXPECT_EQ(ViewDirector::Current().TopView()->Properties->Get<int>(TownMemberProperties::KeyUnitId),
                          go.unitId);
            // Back to the home: what stands over the dialog, then the dialog, or the screen that took its place.
            game.Back().UntilStill();
            if (go.lands == Lands::Over)
                game.UntilView(ViewNames::TownMissionDialog).Back().UntilStill();
            if (go.lands == Lands::Instead)
                game.Tap("menu").Tap("footerButtons.home").UntilView(ViewNames::TownHome).UntilStill();
            game.Until([&] { return game.Stack() == std::vector<std::string>{"TownHome"}; }, "the home", 10)
                .UntilStill();
        }
    }
};

TEST_F(NewcomersMissionFlow, EveryGoSheMeetsLeadsWhereItsMissionSays)
{
    SignUpSkippingTheTutorial(game, "Yuna", 1);
    PassTheWelcome(game);
    const NewcomersGo cases[] = {
        {"Daily", "Challenge a stage's rival", Lands::Instead, ViewNames::TownProduce, {}},
        {"Daily", "Train members 3 times", Lands::Instead, ViewNames::TownMember, {}, 205},
        {"Daily", "Join a live in an event room", Lands::UnderTheList, {}, "Events"},
        {"Daily", "Buy something in the shop", Lands::Over, ViewNames::TownShopTop, {}},
        {"Daily", "Visit your guild", Lands::Stays, {}, "The guild opens at a higher player rank."},
        {"Main", "Reach rank 10", Lands::Instead, ViewNames::TownProduce, {}},
        {"Main", "Gather 4 members", Lands::Instead, ViewNames::TownMember, {}},
        {"Main", "Make 5 friends", Lands::Over, ViewNames::TownFriendDialog, {}},
        {"Main", "Train Rin 50 times", Lands::Instead, ViewNames::TownMember, {}, 205},
        {"Main", "Set a transfer password", Lands::Over, ViewNames::CommonIdPasswordRegisterDialog, {}},
        {"Limited", "Win 5 lives in event rooms", Lands::UnderTheList, {}, "Events"},
        {"Limited", "Enhance memoria 3 times", Lands::Instead, ViewNames::TownMemoriaList, {}},
    };
    Walk(cases);
}

// Another centre than Hinata has Hinata beside her, whom the training missions name.
TEST_F(NewcomersMissionFlow, HerTrainingGoesLeadToTheMemberThatTheyName)
{
    SignUpSkippingTheTutorial(game, "Yuna", 0);
    PassTheWelcome(game);
    const NewcomersGo cases[] = {
        {"Daily", "Train members 3 times", Lands::Instead, ViewNames::TownMember, {}, 202},
        {"Main", "Train Hinata 50 times", Lands::Instead, ViewNames::TownMember, {}, 202},
    };
    Walk(cases);
}

// The seven-day challenge and the growth campaign, as a newcomer meets them: each "go to" of hers leaves the screen at
// once for the screen that its mission names, or, for a member whom she has not drawn yet, says so and stays.
struct NewcomersCampaignGo {
    std::string_view title;
    std::string_view view;
    /// The tab of the seven days, or the banner of the campaign, that shows it.
    std::string_view tab;
    std::string cell;
    std::string_view destination;
    std::string_view toast;
};

TEST_F(NewcomersMissionFlow, EveryCampaignGoSheMeetsLeadsWhereItsMissionSays)
{
    SignUpSkippingTheTutorial(game, "Yuna", 1);
    PassTheWelcome(game);
    const std::string_view notYet = "You do not have this member yet.";
    const NewcomersCampaignGo cases[] = {
        {"Clear 2 stages", ViewNames::TownSevenDaysChallenge, "Produce", "missionScroll[0]", ViewNames::TownProduce},
        {"Train members 5 times", ViewNames::TownSevenDaysChallenge, "Members", "missionScroll[0]",
         ViewNames::TownMember},
        {"Have her join you", ViewNames::TownMissionUnitCampaign, {}, "detail.missionGrid[0]", {}, notYet},
        {"Raise her to level 20", ViewNames::TownMissionUnitCampaign, {}, "detail.missionGrid[1]", {}, notYet},
        {"Raise her to level 10",
         ViewNames::TownMissionUnitCampaign,
         "banners.grid[1].button",
         "detail.missionGrid[0]",
         {},
         notYet},
    };
    bool isFirstSevenDays = true;
    for (const NewcomersCampaignGo& go : cases) {
        SCOPED_TRACE(go.title);
        if (go.view == ViewNames::TownSevenDaysChallenge) {
            game.Tap("campaignMissionsButton");
            if (std::exchange(isFirstSevenDays, false))
                game.UntilView(ViewNames::TutorialTipsDialog).Tap("pager.rightButton").Tap("dialog.backButton");
            game.UntilView(go.view).Tap(go.tab).UntilStill();
        } else {
            game.Tap("growUp").UntilView(go.view).UntilStill();
            if (!go.tab.empty())
                game.Tap(go.tab).UntilStill();
        }
        ASSERT_EQ(game.TextOf(go.cell + ".titleText"), go.title);
        game.Tap(go.cell + ".progressButton");
        std::vector<std::string> expected{std::string(go.destination)};
        if (!go.toast.empty()) {
            game.Until([&] { return game.Toasted(go.toast); }, "the toast", 3);
            expected = {std::string(ViewNames::TownHome), std::string(go.view)};
        }
        ASSERT_NO_FATAL_FAILURE(ArriveAt(expected));
        if (go.toast.empty())
            game.Tap("menu").Tap("footerButtons.home").UntilView(ViewNames::TownHome).UntilStill();
        else
            game.Back().UntilView(ViewNames::TownHome).UntilStill();
    }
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
