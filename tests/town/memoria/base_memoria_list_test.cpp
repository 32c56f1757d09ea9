/*
 * Exercises BaseMemoriaList through a small concrete list that shows as many cards as a test asks
 * for. A test builds the panel from markup, calls Show with its counts, steps the UI and then
 * reads the labels on screen and what the list noted. Cell updates and button clicks come back
 * from the base through the private overrides, so the notes prove that the base passed them on.
 * The cell type in the markup can be swapped to see how the base treats a cell it was not written
 * for.
 */
#include "town/memoria/base_memoria_list.h"

#include "common/widgets/buttons/common_push_button.h"
#include "tests/support/test_components.h"
#include "tests/support/view_test.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

class CardCell final : public InfiniteGridCell {};
class StrayCell final : public InfiniteGridCell {};

/// Lists as many cards as it is told, and notes what reaches it.
class CardList final : public BaseMemoriaList<CardCell> {
public:
    /// `count` cards of the `held` that the filter was given; as many as it shows by default.
    void Show(int count, int held = -1)
    {
        shown = count;
        // A negative held means that no second count was given: Show(3) holds 3, while Show(0, 3)
        // shows none of 3 held. The parameter hides the field, hence this->.
        this->held = held < 0 ? count : held;
        UpdateSortFilter();
    }

    void UpdateSortFilter() override
    {
        SetupScroll(shown, held, "TownMemoriaListLayer-None");
        SetPossession(shown);
        // Odd counts turn the filter mark on, so Show(3) passes true and Show(2) passes false.
        SetFilterState(shown % 2 == 1);
        SetSortName("Rarity");
        SetSortAscendingOrder(false);
    }

    std::string heard;
    // A set, because a cell may be updated more than once for the same index; strays counts each
    // call instead, so its test asks for at least two.
    std::set<int> cards;
    int strays = 0;

private:
    void OnUpdateCell(Handle<CardCell> cell) override
    {
        if (cell)
            cards.insert(cell->Index());
        else
            ++strays;
    }
    void OnClickFilter() override { heard += "filter "; }
    void OnClickSort() override { heard += "sort "; }
    void OnClickOrder() override { heard += "order "; }

    int shown = 0;
    int held = 0;
};

// The markup below names these classes as text, in its script attribute and as the cell's tag.
REGISTER_TEST_COMPONENT(CardCell);
REGISTER_TEST_COMPONENT(StrayCell);
REGISTER_TEST_COMPONENT(CardList);

constexpr const char* Panel = R"(
    <Node script="CardList">
      <Node id="goParts" at="top" size="1900 700">
        <ListView id="scroll" cellPrototype="cell" viewLineCount="1"><{cell} id="cell" size="200"><Shape style="card"/></{cell}></ListView>
        <Label id="goEmpty" style="title centered" key="TownMemoriaListLayer-Empty"/>
      </Node>
      <Row id="goParts" at="top-left" y="-720" size="fill 80" gap="20">
        <Label id="possessionText" key="BattleList-Count" size="200 60"/>
        <PushChip id="filterButton" size="200 68" text="Filter"/>
        <CommonSortButton id="sortButton"/>
        <Label id="goBadge" text="New!" size="100 40"/>
      </Row>
      <CommonFooterMenu id="footerMenu"><Label text="Footer" size="200 60"/></CommonFooterMenu>
    </Node>)";

class MemoriaListBase : public ViewTest {
protected:
    Handle<CardList> ShowPanel(std::string_view cell = "CardCell")
    {
        std::string xml = Panel;
        // The placeholder is six characters long and stands in both the opening and the closing
        // tag. The search restarts from the beginning each time, so the name put in must not
        // itself contain the placeholder.
        for (size_t at; (at = xml.find("{cell}")) != std::string::npos;)
            xml.replace(at, 6, cell);
        const Handle<CardList> list = Show(xml)->GetComponent<CardList>();
        ui.Step(2);
        return list;
    }
};

// An empty list says whether she holds none or the filter hides all that she holds.
TEST_F(MemoriaListBase, ItShowsTheCountsItIsGivenAndAnEmptyListSaysWhy)
{
    const auto list = ShowPanel();
    EXPECT_FALSE(ui.Shows("New!"));
    // Set once before the first Show; the badge must still be there after three refreshes.
    list->SetBadge(true);

    constexpr const char* None = "You have no memoria yet.";
    constexpr const char* Hidden = "No memoria matches your choices.";
    list->Show(0);
    ui.Step(2);
    EXPECT_TRUE(ui.Shows(None) && !ui.Shows(Hidden));
    EXPECT_TRUE(list->cards.empty());
    list->Show(0, 3);
    ui.Step(2);
    EXPECT_TRUE(ui.Shows(Hidden) && !ui.Shows(None));

    list->Show(3);
    ui.Step(2);
    EXPECT_FALSE(ui.Shows(None) || ui.Shows(Hidden));
    EXPECT_TRUE(ui.Shows("Rarity") && ui.Shows("New!"));
    EXPECT_EQ(list->cards, (std::set{0, 1, 2}));
    EXPECT_TRUE(ui.Find<CommonPushButton>("filterButton")->IsOn());
}

TEST_F(MemoriaListBase, ItsButtonsReachTheListAndHidingSlidesTheFooterOut)
{
    const auto list = ShowPanel();
    list->Show(2);
    ui.Tap("filterButton").Tap("sortButton.sortButton").Tap("orderButton");
    EXPECT_EQ(list->heard, "filter sort order ");

    list->SetActive(true);
    ui.Step(30);
    EXPECT_TRUE(ui.Shows("Footer"));
    // The second round hides a list that is already hidden, which must leave it hidden and still
    // able to come back.
    for (int twice = 0; twice < 2; ++twice) {
        list->SetActive(false);
        ui.Step(30);
        EXPECT_FALSE(ui.Shows("Rarity") || ui.Shows("Filter") || ui.Shows("Footer"));
    }
    list->SetActive(true);
    ui.Step(30);
    EXPECT_TRUE(ui.Shows("Rarity") && ui.Shows("Footer"));
}

TEST_F(MemoriaListBase, ACellOfAnotherKindComesAsNone)
{
    const auto list = ShowPanel("StrayCell");
    list->Show(2);
    ui.Step(2);
    EXPECT_TRUE(list->cards.empty());
    EXPECT_GE(list->strays, 2);
}

} // namespace
} // namespace Orvel
