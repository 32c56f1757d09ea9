/*
 * Builds the battle screen's widgets from short XML, drives them through their own methods and
 * through taps, and checks what is shown as time is advanced by hand. Make shows the XML and hands
 * back the component on its root, and WindowShows looks for a line in the open log window.
 * Animations, countdowns and scrolling move on only as a test steps or advances the ui, so the
 * length of each wait is part of what is checked.
 */
#include "base/containers/collections.h"
#include "common/battle_log/log_lists.h"
#include "engine/scene/time.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/view_test.h"
#include "town/battle/widgets/appeal_gauge.h"
#include "town/battle/widgets/log.h"
#include "town/battle/widgets/speed_button.h"
#include "town/battle/widgets/support_avatar_counter.h"
#include "town/battle/widgets/turn.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel::Battle {
namespace {

class BattleWidgets : public ViewTest {
public:
    template <class T>
    Handle<T> Make(std::string_view xml)
    {
        return Show(xml)->GetComponent<T>();
    }

    // Sees only lines that a text in the window holds at that moment, so a line scrolled far away
    // counts as not shown. The window has to be open.
    bool WindowShows(std::string_view line)
    {
        const auto texts = ui.Find("detailLogList")->GetComponentsInChildren<Text>();
        return AnyEquals(texts, &Text::GetText, line);
    }
};

TEST_F(BattleWidgets, AGainIsGrownIntoAndALossShrinksAway)
{
    const auto gauge = Make<AppealGauge>("<BattleAppealGauge/>");
    const auto bars = gauge->GetComponentsInChildren<Slider>();
    const auto diff = bars.at(0), main = bars.at(1);
    gauge->Setup(50, 12, 14, false, true);

    // On a gain the diff bar jumps to the new value at once and the main bar stays at 0.5, to grow
    // into it.
    gauge->SetPercentage(60, true);
    EXPECT_EQ(std::pair(main->Value(), diff->Value()), std::pair(0.5f, 0.6f));
    EXPECT_EQ(ui.TextOf("enemyPercentageText"), "40%");
    ui.Advance(0.1);

    // On a loss the roles change: the main bar drops at once and the diff bar stays at 0.6 until
    // it shrinks to 0.3.
    gauge->SetPercentage(30, false);
    EXPECT_EQ(std::pair(main->Value(), diff->Value()), std::pair(0.3f, 0.6f));
    ui.Advance(0.5);
    EXPECT_FLOAT_EQ(diff->Value(), 0.3f);
}

TEST_F(BattleWidgets, TheCountdownRunsInRealSecondsAndStopsAtZero)
{
    const auto turn = Make<Turn>("<BattleTurn/>");
    const auto shown = [&] { return ui.TextOf("secondsText") + ui.TextOf("decimalSecondsText"); };
    // At four times the speed a countdown in game time would be at zero after one real second. In
    // real seconds 3.456 - 1 leaves 2.456, so the 2 below tells the two apart.
    Time::SetScale(4);
    turn->SetCountDown(3.456f, false);
    // The digits are cut, not rounded, or this would be 3.46.
    EXPECT_EQ(shown(), "3.45");
    ui.Advance(1);
    EXPECT_EQ(ui.TextOf("secondsText"), "2");
    ui.Advance(3);
    EXPECT_EQ(shown(), "0.00");
}

TEST_F(BattleWidgets, TheSupportCounterStopsAtNone)
{
    const auto counter = Make<SupportAvatarCounter>("<BattleSupportCounter/>");
    counter->Setup(2, 3);
    // Takes three from two, which must show 0 and not -1.
    counter->Sub(3);
    EXPECT_TRUE(ui.Shows("0/3"));
    counter->Setup(0, 0);
    EXPECT_FALSE(counter->IsActiveSelf());
}

TEST_F(BattleWidgets, TheSpeedGoesRoundAndOutlastsTheBattle)
{
    // 7 is not one of the speeds that the button goes through, so Setup has to fall back to 1.
    StoredSettings::SetInt("BattleReplaySpeed", 7);
    const auto button = Make<SpeedButton>("<BattleSpeedButton/>");
    button->Setup();
    EXPECT_EQ(Time::Scale(), 1);
    for (const int speed : {2, 4, 1, 2}) {
        ui.Tap("speedPushButton");
        EXPECT_EQ(Time::Scale(), speed);
        EXPECT_TRUE(ui.Shows(fmt::format("×{}", speed)));
    }

    // Hiding the button puts the time scale back to 1, but the chosen speed of 2 returns with the
    // next Setup.
    button->SetActive(false);
    EXPECT_EQ(Time::Scale(), 1);
    button->Setup();
    EXPECT_EQ(Time::Scale(), 2);
}

TEST_F(BattleWidgets, TheLogFollowsNewLinesExceptWhileItIsBeingRead)
{
    const auto log = Make<Log>("<BattleLog/>");
    log->Initialize();
    log->Refresh(true);
    EXPECT_FALSE(log->IsOpen()) << "an empty log stays shut";

    int count = 0;
    const auto push = [&](int lines) {
        for (; lines > 0; --lines) {
            log->Push(LogLine(fmt::format("line{}", ++count)));
            ui.Step();
        }
        ui.Advance(0.3);
    };
    push(5);
    ui.Tap("logOpenButton").Advance(0.5);
    EXPECT_TRUE(WindowShows("line1"));
    push(75);
    EXPECT_TRUE(WindowShows("line80"));
    EXPECT_FALSE(WindowShows("line1"));

    ui.Press(ui.PointOn("scroll"));
    push(1);
    // A held finger stops the following for as long as it is down, and for a while after: the new
    // line is still missing 0.8 seconds after the release and is there after 1.4.
    ui.Advance(2).Release().Advance(0.8);
    EXPECT_FALSE(WindowShows("line81"));
    ui.Advance(0.6);
    EXPECT_TRUE(WindowShows("line81"));

    ui.Tap("logCloseButton").Advance(0.5);
    EXPECT_FALSE(ui.FindOrNull("detailLogList"));
    const auto shortList = ui.Find<SimpleLogList>("simpleLogList");
    EXPECT_EQ(Count(shortList->GetComponentsInChildren<LogCell>()), shortList->MaxCellCount());
}

TEST_F(BattleWidgets, AClosedLogKeepsItsLinesAndNothingThatDrawsThem)
{
    const auto log = Make<Log>("<BattleLog/>");
    log->Initialize();
    // The window starts out closed, so its parts are found only when inactive objects are
    // included.
    const auto list = log->GetComponentsInChildren<DetailLogList>(Inactive::Include).at(0);
    const auto grid = list->GetComponentsInChildren<InfiniteGridScroll>(Inactive::Include).at(0);
    const auto cells = [&] { return Count(list->GetComponentsInChildren<LogCell>(Inactive::Include)); };
    const auto places = [&] { return grid->Settings().AsVariableScrollSize()->HeldBytes(); };
    // Counted before any line is pushed, this is the number of cells to which each closing has to
    // return.
    const size_t prototypes = cells();

    int count = 0;
    const auto push = [&](int lines) {
        for (; lines > 0; --lines)
            log->Push(LogLine(fmt::format("line{}", ++count)));
        ui.Step();
    };
    push(400);
    for (int visit = 0; visit < 3; ++visit) {
        ui.Tap("logOpenButton").Advance(0.5);
        EXPECT_TRUE(WindowShows(fmt::format("line{}", count))) << "it opens on the newest line";
        EXPECT_GT(cells(), prototypes);
        EXPECT_GE(places(), 400 * (2 * sizeof(Vector2) + sizeof(float)));

        ui.Tap("logCloseButton").Advance(0.5);
        // Closing gives up the drawn cells and the memory for their places, while the lines
        // themselves stay, as HasAnyLog shows.
        EXPECT_EQ(cells(), prototypes) << "visit " << visit;
        EXPECT_EQ(places(), 0) << "visit " << visit;
        EXPECT_TRUE(list->HasAnyLog());
        push(5);
    }

    // The 400 lines and three visits with 5 more each make 415.
    ui.Tap("logOpenButton").Advance(0.5);
    EXPECT_TRUE(WindowShows("line415")) << "the lines pushed while it was closed";
    grid->ScrollToTop();
    ui.Advance(0.1);
    EXPECT_TRUE(WindowShows("line1")) << "and every line before them";

    log->SetActive(false);
    EXPECT_TRUE(grid->GetCellList().empty()) << "an open window under another screen keeps its rows";
    log->SetActive(true);
    ui.Advance(0.1);
    EXPECT_TRUE(WindowShows("line415")) << "and shows them again when it comes back";

    ui.Tap("logCloseButton").Advance(0.5);
    // The lines are held outside the grid while the window is closed, so a clear has to reach them
    // there too.
    log->Clear();
    log->Push(LogLine("afterwards"));
    ui.Step();
    ui.Tap("logOpenButton").Advance(0.5);
    EXPECT_TRUE(WindowShows("afterwards"));
    EXPECT_FALSE(WindowShows("line415")) << "a clear while it is closed takes the lines that it had let go of the grid";
}

TEST_F(BattleWidgets, TheShortListsLinesFadeAsTheyPassItsTopEdge)
{
    const auto log = Make<Log>("<BattleLog/>");
    log->Initialize();
    for (int i = 1; i <= 9; ++i) {
        log->Push(LogLine(fmt::format("line{}", i)));
        ui.Step();
    }
    ui.Advance(0.5);

    const auto viewport = ui.Find("simpleLogList.content")->GetTransform()->Parent().As<RectTransform>();
    const float top = viewport->WorldCorners()[1].y, bottom = viewport->WorldCorners()[0].y;
    int whole = 0, gone = 0;
    for (const auto& cell : ui.Find<SimpleLogList>("simpleLogList")->GetComponentsInChildren<LogCell>()) {
        if (!cell->IsActiveSelf())
            continue;
        const float cellTop = cell->GetRectTransform()->WorldCorners()[1].y;
        const float alpha = cell->GetComponent<CanvasGroup>()->Alpha();
        if (cellTop <= top) {
            EXPECT_EQ(alpha, 1) << "a whole line shows";
            // Adds one only for a cell whose top is also above the bottom edge, so cells below the
            // view are not counted as whole.
            whole += cellTop > bottom;
        } else {
            EXPECT_LT(alpha, 1) << "a cut line fades";
            gone += alpha == 0;
        }
    }
    // Without these two counts the loop would also pass with no active cells at all.
    EXPECT_GE(whole, 3);
    EXPECT_GE(gone, 1) << "the lines above the edge are gone";
}

} // namespace
} // namespace Orvel::Battle
