/*
 * Checks the recycling list and the pager through a driven UI: lists are built from markup, given
 * a count or bound to items, then scrolled, tapped and dragged. The list makes a window of cells
 * just large enough for its viewport and moves them along, so most tests compare the indexes of
 * active cells with a range worked out from sizes and offsets. Changes of count, binding or
 * position show only after a Step, which is why one comes before the checks on cells. The pager
 * tests record each finished move as a pair of pages.
 */
#include "base/containers/collections.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/test_components.h"
#include "tests/support/ui_test.h"
#include "ui/scroll/fixed_scroll.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAreArray;

// Shared set-up for the lists: cells are numbered by their own text, so visible texts name the
// items on screen, and cellsMade counts how many cells were ever created.
struct GridScroll : UiTest {
    /// A 300 by 500 viewport over cells of 100 by 100.
    void ShowList(std::string_view attributes)
    {
        scroll = Show(fmt::format(R"(<ListView id="list" size="300 500" cellPrototype="cell" {}>
                                       <Label id="cell" script="InfiniteGridCell" size="100"/>
                                     </ListView>)",
                                  attributes))
                     ->GetComponent<InfiniteGridScroll>();
        scroll->Initialize();
        // Subscribed before any count is set, so the very first cell is counted.
        scroll->Settings().OnCellCreated().Subscribe(this, [this] { ++cellsMade; });
        scroll->Settings().OnCellUpdated().Subscribe(this, [](const Handle<InfiniteGridCell>& cell) {
            cell->GetComponent<Text>()->SetText(std::to_string(cell->Index()));
        });
    }

    // A new count rebuilds the layout over several steps; three are run before the caller looks at
    // the cells.
    void SetCount(int count)
    {
        scroll->Settings().AsConstantScrollSize()->Setup(count);
        Step(3);
    }

    // The cell list also holds spare cells that are hidden, so they are filtered out. The order is
    // that of the list and not of the indexes once cells have been reused.
    std::vector<int> LiveIndexes()
    {
        return Select(Where(scroll->GetCellList(), &InfiniteGridCell::IsActiveSelf), &InfiniteGridCell::Index);
    }

    Handle<InfiniteGridScroll> scroll;
    int cellsMade = 0;
};

// Lines are 110 apart, so a viewport of 500 can touch six at once: with the top at 95, the first
// line ends at 100 and the sixth starts at 550. Six lines of three make the 18 cells.
TEST_F(GridScroll, OneWindowOfCellsServesTheWholeList)
{
    ShowList(R"(viewLineCount="3" spacing="0 10")");
    SetCount(100);
    EXPECT_EQ(LiveIndexes(), IntRange(0, 18));

    scroll->ScrollToViewIndex(50);
    Step();
    EXPECT_EQ(LiveIndexes(), IntRange(48, 18));
    ui.Wheel("list", 1).Step();
    // The window has moved up two lines, and the cells that left the bottom were reused at the
    // top. The indexes are therefore no longer in order, and the comparison ignores it.
    EXPECT_THAT(LiveIndexes(), UnorderedElementsAreArray(IntRange(42, 18)));

    scroll->ScrollToPosition(1e6);
    Step();
    EXPECT_EQ(LiveIndexes(), IntRange(84, 16));
    EXPECT_TRUE(ui.Shows("99"));
    EXPECT_EQ(cellsMade, 18);
}

TEST_F(GridScroll, AListShorterThanItsViewportMakesTheCellsOfItsItemsLinesAlone)
{
    // Six lines of three would fill the viewport; four items take two.
    ShowList(R"(viewLineCount="3" spacing="0")");
    SetCount(4);
    EXPECT_EQ(cellsMade, 6);
    EXPECT_EQ(LiveIndexes(), IntRange(0, 4));
    // Cells are made for whole lines: two lines give six cells, of which the last two have no item
    // and are inactive.
    EXPECT_EQ(Count(scroll->GetCellList()), 6);

    SetCount(100);
    EXPECT_EQ(cellsMade, 18);
    scroll->ScrollToPosition(1e6);
    Step();
    EXPECT_EQ(LiveIndexes(), IntRange(84, 16));
    // Made once, they stay for a list that grows again.
    SetCount(7);
    // Seven items need three lines, or nine cells. The other cells are hidden rather than
    // destroyed, and so cellsMade does not rise when the list grows again.
    EXPECT_EQ(LiveIndexes(), IntRange(0, 7));
    SetCount(100);
    EXPECT_EQ(cellsMade, 18);
}

TEST_F(GridScroll, AShorterListPullsTheContentBackAndHidesItsBar)
{
    ShowList(R"(spacing="0" padding="30 0 0 0")");
    SetCount(1000);
    // The viewport is about 0.005 of the 100,030 long content, so the bar is shown at a minimum
    // size and not in proportion.
    EXPECT_EQ(scroll->CurrentScrollBar()->Size(), 0.1f);
    EXPECT_EQ(scroll->CurrentScrollBarFader()->Alpha(), 1);

    scroll->ScrollViewIndexToCenter(500);
    // Item 500 starts at 30 + 500 * 100. Centring a cell of 100 in a viewport of 500 leaves 200
    // above it.
    EXPECT_EQ(scroll->StartDistance(), 30 + 50'000 - 200);
    SetCount(20);
    // The content is now 2030 long and ends at 1530, so the old position is pulled back. Items 15
    // to 19 are in sight, and the window of six cells starts one earlier, at 14.
    EXPECT_EQ(LiveIndexes(), IntRange(14, 6));
    SetCount(2);
    EXPECT_THAT(ui.VisibleTexts(), testing::UnorderedElementsAre("0", "1"));
    // Two items fit within the viewport, so there is nothing to scroll and the bar fades out.
    EXPECT_EQ(scroll->CurrentScrollBarFader()->Alpha(), 0);

    scroll->Clear();
    Step();
    EXPECT_THAT(scroll->GetCellList(), ElementsAre());
    // Clear drops the cells themselves, so this also checks that a cleared list can build them
    // again.
    SetCount(3);
    EXPECT_THAT(LiveIndexes(), ElementsAre(0, 1, 2));
}

/// Shows a word, and reports a tap to its list; its star reports "star".
class WordCell final : public InfiniteGridCell {
public:
    void Setup(const std::string& word) { GetComponentInChildren<Text>()->SetText(word); }

    // The star is optional because some layouts below use this cell without one; its handle is
    // then empty and must not be subscribed to.
    void OnWake() override
    {
        GetComponent<Button>()->OnClick().Subscribe(this, [this] { ReportTap(); });
        if (star)
            star->OnClick().Subscribe(this, [this] { ReportAction("star"); });
    }

    // No code assigns it: FIELDS exposes it, and the layout's child with the same id fills it.
    OptionalHandle<Button> star;
    FIELDS(star)
};
REGISTER_TEST_COMPONENT(WordCell);

TEST_F(GridScroll, ABoundListShowsItsOwnCopyOfTheItemsAndReportsTappedIndexes)
{
    scroll = Show(R"(<ListView id="list" size="300 500" cellPrototype="cell" spacing="0">
                       <Button id="cell" script="WordCell" size="300 100"/>
                     </ListView>)")
                 ->GetComponent<InfiniteGridScroll>();
    scroll->Initialize();
    std::vector<int> taps;
    scroll->OnCellTapped().Subscribe(this, [&](int index) { taps.push_back(index); });

    std::vector<std::string> words = Select(IntRange(0, 40), [](int n) { return fmt::format("word {}", n); });
    // With no filling function given, the list hands each word to the cell's own Setup.
    scroll->Bind<WordCell>(words);
    // Emptied before the first step, when no cell has been filled yet. The words still appear, so
    // the list reads its own copy and not this vector.
    words.clear();
    Step(3);
    EXPECT_TRUE(ui.Shows("word 4"));
    scroll->ScrollToViewIndex(30);
    Step();
    // The first tap finds its cell by index and the second by its text, and both must report the
    // index of the item, not the place of the reused cell.
    ui.Tap("list[32]").Tap("word 31");
    EXPECT_THAT(taps, ElementsAre(32, 31));

    // Binding again replaces both the items and the way a cell is filled.
    scroll->Bind<WordCell>(std::vector<std::string>{"only"},
                           [](WordCell& cell, const std::string& word) { cell.Setup(word + " one"); });
    Step(3);
    EXPECT_THAT(ui.VisibleTexts(), ElementsAre("only one"));
    // Cells past the single item are hidden, so the driver finds nothing to tap at index 1.
    EXPECT_THROW(ui.Tap("list[1]"), DriverError);
    // A refresh of every live cell leaves those past the one item hidden.
    scroll->Refresh(true);
    Step();
    EXPECT_THAT(ui.VisibleTexts(), ElementsAre("only one"));
}

// With one column of 100 high cells, six are live. In the cut cases the window stood at items 14
// to 19 when the list shrank, so the cells carry indexes that no longer have an item.
TEST_F(GridScroll, ARefreshOfEveryCellFillsNoneButTheItemsAndAListThatGrowsShowsItsNewOnes)
{
    // Lists of six cells in sight: new, or cut short under cells that showed items further down.
    for (const auto& [name, before, after] : {std::tuple{"empty from the start", 0, 0},
                                              {"two from the start", 0, 2},
                                              {"twenty cut to two at their end", 20, 2},
                                              {"twenty emptied at their end", 20, 0}}) {
        SCOPED_TRACE(name);
        ShowList(R"(spacing="0")");
        const auto named = [](int count) {
            return Select(IntRange(0, count), [](int n) { return fmt::format("item {}", n); });
        };
        std::vector<std::string> items = named(before);
        std::vector<int> filled;
        const auto bind = [&] {
            // The function reads items by reference, so a later change to the vector shows without
            // binding again. The checked access with at throws if a cell without an item is ever
            // filled.
            scroll->BindCells(Count(items), [&](InfiniteGridCell& cell) {
                filled.push_back(cell.Index());
                // As a cell that shows itself when it is filled.
                cell.SetActive(true);
                cell.GetComponent<Text>()->SetText(items.at(static_cast<size_t>(cell.Index())));
            });
        };
        bind();
        Step(3);
        scroll->ScrollToPosition(1e6);
        Step();
        items = named(after);
        bind();
        Step(3);

        // Forgets the fillings made while binding, so that only those of the refresh are compared.
        filled.clear();
        scroll->Refresh(true);
        Step();
        EXPECT_THAT(filled, UnorderedElementsAreArray(IntRange(0, after)));
        EXPECT_THAT(ui.VisibleTexts(), UnorderedElementsAreArray(items));

        // A list that appends to its items and to its count later.
        items.emplace_back("new");
        scroll->Settings().AsConstantScrollSize()->Add();
        Step(3);
        scroll->Refresh(true);
        Step();
        EXPECT_THAT(ui.VisibleTexts(), UnorderedElementsAreArray(items));
        // The next case shows a new list under the same id, and this one's function refers to
        // variables that end with the pass.
        Destroy(scroll->GetObject());
        Step();
    }
}

TEST_F(GridScroll, ACellsOwnControlReportsItsNamedActionWithTheCellsIndex)
{
    scroll = Show(R"(<ListView id="list" size="300 500" cellPrototype="cell" spacing="0">
                       <Button id="cell" script="WordCell" size="300 100">
                         <Button id="star" at="left" size="40 40"><Text text="*"/></Button>
                       </Button>
                     </ListView>)")
                 ->GetComponent<InfiniteGridScroll>();
    scroll->Initialize();
    std::vector<int> taps;
    std::vector<int> stars;
    scroll->OnCellTapped().Subscribe(this, [&](int index) { taps.push_back(index); });
    scroll->OnCellAction("star").Subscribe(this, [&](int index) { stars.push_back(index); });
    scroll->Bind<WordCell>(Select(IntRange(0, 40), [](int n) { return fmt::format("word {}", n); }));
    Step(3);
    scroll->ScrollToViewIndex(20);
    Step();
    ui.Tap("list[21]/star").Tap("list[22]");
    // A tap on the star reports the action alone. Item 21 is missing from taps, so the cell
    // beneath does not count it as its own.
    EXPECT_THAT(stars, ElementsAre(21));
    EXPECT_THAT(taps, ElementsAre(22));
}

TEST_F(GridScroll, ABoundListOfItemsOfTheirOwnSizesShowsEachAtItsIndexAndAConstantListRefusesSizes)
{
    scroll = Show(R"(<ListView id="list" size="300 500" cellPrototype="cell" mode="Variable" spacing="0">
                       <Button id="cell" script="WordCell" size="300 100"/>
                     </ListView>)")
                 ->GetComponent<InfiniteGridScroll>();
    scroll->Initialize();
    std::vector<int> taps;
    scroll->OnCellTapped().Subscribe(this, [&](int index) { taps.push_back(index); });
    const std::vector<std::string> words{"tall", "short", "last"};
    // The sizes add up to 400 + 50 + 50, exactly the viewport, so all three are in sight without
    // scrolling.
    scroll->BindCells({{300, 400}, {300, 50}, {300, 50}},
                      [words](InfiniteGridCell& cell) { dynamic_cast<WordCell&>(cell).Setup(words.at(cell.Index())); });
    Step(3);
    EXPECT_THAT(ui.VisibleTexts(), ElementsAre("tall", "short", "last"));
    ui.Tap("last");
    EXPECT_THAT(taps, ElementsAre(2));
    // A variable list needs a size for each item, so a bare count is refused. The constant list
    // below refuses sizes in turn.
    EXPECT_THROW(scroll->BindCells(3, [](InfiniteGridCell&) {}), std::logic_error);

    ShowList(R"(spacing="0")");
    EXPECT_THROW(scroll->BindCells({{300, 100}}, [](InfiniteGridCell&) {}), std::logic_error);
}

// Six cells are 600 long in a viewport of 500, which leaves 100 to scroll.
TEST_F(GridScroll, TheEndIsReportedOnceForEachArrival)
{
    ShowList(R"(spacing="0")");
    SetCount(6);
    int arrivals = 0;
    scroll->Settings().OnScrollToEndPosition().Subscribe(this, [&] { ++arrivals; });

    // The drag of 240 goes well past the end, and two seconds let the content come to rest.
    // However it settles, that is one arrival.
    ui.Drag("list", {0, 240}).Advance(2);
    EXPECT_EQ(arrivals, 1);
    // One notch up leaves the end and five down reach it again, which makes the second arrival.
    ui.Wheel("list", 1).Step().Wheel("list", -5).Step();
    EXPECT_EQ(arrivals, 2);
}

// Five items of 100 repeat every 500. At 50 the row is shifted right by half a cell, so half of
// item 4 shows before item 0, and four cells cover the width of 300.
TEST_F(GridScroll, ALoopingRowShowsItsLastItemBeforeItsFirst)
{
    ShowList(R"(axis="horizontal" spacing="0" isLoop="true" movementType="Unrestricted")");
    SetCount(5);
    scroll->ScrollToPosition(50);
    Step();
    EXPECT_THAT(LiveIndexes(), ElementsAre(4, 0, 1, 2));
    // This is 50 less three whole rounds of 500, so the same cells must be live.
    scroll->ScrollToPosition(-1450);
    Step();
    EXPECT_THAT(LiveIndexes(), ElementsAre(4, 0, 1, 2));
}

TEST_F(GridScroll, ItemsOfDifferentSizesFollowEachOther)
{
    ShowList(R"(mode="Variable" spacing="0")");
    VariableScrollSize& sizes = *scroll->Settings().AsVariableScrollSize();
    sizes.Setup({{300, 100}, {300, 50}});
    sizes.Add(Vector2(300, 600));

    // Positions go down from the top, so the third item lies below 100 + 50 at -150.
    EXPECT_EQ(sizes.GetCellPosition(2, 0), Vector2(0, -150));
    // The first line in sight is the first that ends at or below the content's top, and past the last, the count.
    for (const auto [position, line] : {std::pair{0.0f, 0},
                                        {100.0f, 0},
                                        {100.5f, 1},
                                        {120.0f, 1},
                                        {150.0f, 1},
                                        {151.0f, 2},
                                        {750.0f, 2},
                                        {751.0f, 3}})
        EXPECT_EQ(sizes.GetLineNumber(position), line) << position;
    EXPECT_EQ(sizes.GetCellSize(3), Vector2(0));
    // The total length of 750 less the viewport of 500.
    EXPECT_EQ(scroll->EndPosition(), 250);
}

struct Paging : UiTest {
    // Five pages, 600 apart. A duration of 0 turns the timer off, and otherwise the pages turn by
    // themselves.
    void ShowPager(float autoMoveDuration)
    {
        pager = Show(fmt::format(R"(<Pager id="pager" size="600 200" pageDistance="600" autoMoveDuration="{}">
                                      <Shape repeat="5" w="600"/>
                                    </Pager>)",
                                 autoMoveDuration))
                    ->GetComponent<FixedScroll>();
        pager->SetMaxPage(5);
        pager->OnEndMove().Subscribe(this, [this](int from, int to) { moves.emplace_back(from, to); });
    }

    Handle<FixedScroll> pager;
    std::vector<std::pair<int, int>> moves;
};

// A tenth of a page is 60. The slow drag of 50 falls short and is reported as a move from page 0
// to itself, and 90 turns the page. The same 50 done in a tenth of a second turns it as well.
TEST_F(Paging, ASlowDragTurnsThePageFromATenthOfItAndAQuickOneAtOnce)
{
    ShowPager(0);
    ui.Drag("pager", {-50, 0}, 1).Advance(1);
    ui.Drag("pager", {-90, 0}, 1).Advance(1);
    ui.Drag("pager", {-50, 0}, 0.1).Advance(1);
    ui.Drag("pager", {200, 0}, 0.1).Advance(1);

    EXPECT_THAT(moves, ElementsAre(Pair(0, 0), Pair(0, 1), Pair(1, 2), Pair(2, 1)));
    // One page to the right of the start is page 1, where the last move ended.
    EXPECT_EQ(pager->GetComponent<ScrollRect>()->Content()->AnchoredPosition().x, -600);
}

TEST_F(Paging, AJumpOverridesAMoveAndTheTimerTurnsPagesUpToTheLast)
{
    ShowPager(1);
    pager->NextPage();
    // A move asked for while another is under way is ignored, so the pager ends on page 1 and not
    // on 4.
    pager->MovePage(4);
    ui.Advance(0.5);
    EXPECT_EQ(pager->CurrentPage(), 1);

    pager->NextPage();
    // Unlike a move, a jump takes effect during a move, and the pager stands on page 0 afterwards.
    pager->JumpPage(-1);
    Step(2);
    EXPECT_EQ(pager->CurrentPage(), 0);
    // Ten seconds are more than the four turns need. The timer stops at the last page instead of
    // starting over.
    ui.Advance(10);
    EXPECT_EQ(pager->CurrentPage(), 4);
}

TEST_F(Paging, LampsAreReusedAndTheLightMovesOntoOne)
{
    const auto lamps = Show("<PageLamps/>")->GetComponent<Lamps>();
    lamps->Initialize(5);
    lamps->Initialize(3);
    // Lamps count from 0, so with three of them 2 is the last and 3 is out of range, even though
    // five were asked for before.
    lamps->Set(2);

    const auto dots = Where(lamps->GetTransform()->Children(), &Transform::IsActiveSelf);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_TRUE(dots[2]->Find("lightingObject"));
    EXPECT_THROW(lamps->Set(3), std::out_of_range);
}

} // namespace
} // namespace Orvel
