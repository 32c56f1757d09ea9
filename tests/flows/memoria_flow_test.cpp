/*
 * Plays the memoria list through taps on the whole game and checks the order of its ids, the
 * counts on the screen, the requests sent and the sort that is kept. Each test starts in town, and
 * OpenList has to run before Shown or TapCell, which look for objects of that view. The expected
 * ids and counts all rest on the sample data, so a change there changes them here.
 */
#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/ui/graphics/hit_test.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "tests/support/game_flow.h"
#include "town/memoria/list/center_memoria_list.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

using Ids = std::vector<int>;

/// The sample player owns fifteen cards and holds the pieces of three more: 23 of the 20 that make 3011, 15 of the 60
/// of 3012, and 4 of the 10 of 3018.
class MemoriaListFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    /// Through the footer and the preparations.
    void OpenList()
    {
        game.Tap("menu").Tap("footerButtons.member").Tap("memoria");
        game.UntilView(ViewNames::TownMemoriaList).Advance(1);
    }

    // Reads the list's models and not its cells, so the ids come in list order and follow the
    // filter: 18 without one, 3 with SSR and Owned on.
    Ids Shown() const
    {
        const auto list = game.Find<Memoria::CenterMemoriaList>("centerMemoriaList");
        return Select(list->DisplayModels(), [](const auto& cell) { return cell->Id(); });
    }

    // The index is an item's place in the list, not its id. Cells are matched by the index they
    // carry and inactive ones are passed over, as their index need not be on the screen. Nothing
    // is scrolled, so an item out of view ends in the failure, which leaves this helper but lets
    // the test run on.
    void TapCell(int index)
    {
        for (const Handle<InfiniteGridCell>& cell : game.Find<InfiniteGridScroll>("scroll")->GetCellList()) {
            if (cell->IsActiveInHierarchy() && cell->Index() == index) {
                game.TapAt(ScreenRect(*cell->GetRectTransform()).Center()).Advance(1);
                return;
            }
        }
        FAIL() << "no cell shows item " << index;
    }

    // Asks the manager and not the dialog, so that a check sees what was kept after the dialog has
    // closed.
    static Ref<SortData> StoredSort()
    {
        return ComponentLocator::Get<SortFilterDataManager>()->GetSortData("TownMemoriaSortDialog", false, 0);
    }
};

TEST_F(MemoriaListFlow, AtFirstTheRarestLeadAfterAReadyFragmentWhichATapMakesIntoItsCard)
{
    OpenList();
    // Of the three sets of pieces only 3011 is complete (23 of 20), so it goes before the cards;
    // 3018, with 4 of 10, comes last.
    EXPECT_EQ(Take(Shown(), 4), (Ids{3011, 3001, 3005, 3007}));
    EXPECT_EQ(Shown().back(), 3018);
    EXPECT_EQ(StoredSort()->SortType(), 3) << "rarity";
    EXPECT_FALSE(StoredSort()->IsAscending());
    EXPECT_TRUE(game.Shows("Pieces 23/20"));
    EXPECT_TRUE(game.Shows("Memoria 15")) << "fragments are not counted";

    TapCell(0);
    EXPECT_EQ(server.LastBody("/api/memoria/make"), JsonValue::Parse(R"({"memoria_fragment_id":3011})"));
    game.UntilView(ViewNames::CommonGetMemoria);
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownMemoriaDetailDialog)) << "making opens no detail dialog";
    // The first name is taken before any step back and two more after one step each, which makes
    // three; the step back after the comparison is the one that reaches the list.
    std::vector<std::string> shown{game.TopView()};
    for (int n = 0; n < 2; ++n) {
        game.Back().Advance(1);
        shown.push_back(game.TopView());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"CommonGetMemoria", "CommonItemConvertDialog", "CommonItemReceivedDialog"}));
    game.Back().Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);

    // Once made, 3011 is a card like the others and loses its lead, yet it stays in the list, and
    // the count goes from 15 to 16.
    EXPECT_EQ(Take(Shown(), 3), (Ids{3001, 3005, 3007})) << "no fragment is ready now";
    EXPECT_TRUE(Contains(Shown(), 3011));
    EXPECT_EQ(EntityRepository::Get<MemoriaEntity>()->GetMemoria(3011)->level, 1);
    EXPECT_TRUE(game.Shows("Memoria 16"));
}

TEST_F(MemoriaListFlow, TheFilterCountFollowsTheBoxesAndOnlyApplyingKeepsThem)
{
    OpenList();
    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemoriaFilterDialog).Advance(1);
    // Fifteen cards and three sets of pieces make 18: the dialog counts fragments, unlike the
    // list's own count.
    EXPECT_TRUE(game.Shows("Showing 18 of 18"));
    game.Tap("SSR");
    EXPECT_TRUE(game.Shows("Showing 4 of 18")) << "three cards and the pieces of one";
    game.Tap("Cancel").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);
    EXPECT_EQ(Shown().size(), 18u);

    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemoriaFilterDialog).Advance(1);
    EXPECT_TRUE(game.Shows("Showing 18 of 18")) << "the cancelled box is off again";
    // Owned takes the one set of pieces out of the four SSR items, which leaves three cards.
    game.Tap("SSR").Tap("Owned").Tap("Apply").Advance(1);
    EXPECT_EQ(Shown(), (Ids{3001, 3005, 3007}));
    EXPECT_TRUE(game.Shows("Memoria 3"));
}

TEST_F(MemoriaListFlow, TheSortDialogAndTheOrderButtonReorderTheCards)
{
    OpenList();
    game.Tap("sortButton.sortButton");
    game.UntilView(ViewNames::TownMemoriaSortDialog).Advance(1);
    game.Tap("Level").Tap("Ascending").Tap("Apply").Advance(1);
    EXPECT_EQ(Take(Shown(), 4), (Ids{3011, 3010, 3017, 3009}));
    EXPECT_EQ(game.TextOf("sortButton.sortButton"), "Level");

    game.Tap("sortButton.orderButton").Advance(1);
    EXPECT_EQ(Take(Shown(), 3), (Ids{3011, 3001, 3002})) << "the ready fragment leads in either order";
    EXPECT_FALSE(StoredSort()->IsAscending()) << "the flip is kept";
}

TEST_F(MemoriaListFlow, ACardOpensItsDetailsWithItsBonusAndBackClosesThem)
{
    OpenList();
    // Item 0 is the ready fragment, which a tap would make into its card, so the details are
    // opened from the item after it.
    TapCell(1);
    game.UntilView(ViewNames::TownMemoriaDetailDialog).Advance(1);
    EXPECT_TRUE(game.Shows("Aoi: Blue Hour"));
    EXPECT_TRUE(game.Shows("Event")) << "its limited bonus";
    game.Back().Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);
}

} // namespace
} // namespace Orvel
