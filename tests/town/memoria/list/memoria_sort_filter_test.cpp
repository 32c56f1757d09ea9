/*
 * Checks how the card list is built, sorted and filtered for the sample player. BuildCells gives
 * the cells in their default order, and ExecuteSort and ExecuteFilter take such cells with a
 * SortData or FilterData and return the result, which the tests mostly compare as a list of ids.
 * The expected orders follow from the sample table below, so a change to that data means working
 * them out again. The fixture signs the player in and creates the settings manager before any test
 * body runs.
 */
#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "network/apis/cards/memoria_records.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/memoria/list/memoria_sort_filter.h"

namespace Orvel::Memoria::MemoriaSortFilter {
namespace {

using Ids = std::vector<int>;

// The sample player owns, with rarity, slot type, level and awakening count, from the oldest:
//   3001 ssr a 24 1   3003 sr c 15 1   3005 ssr a 16 0   3007 ssr c 8 0   3009 sr a 3 0   3013 r a 6 0   3015 r c 4 1
//   3002 sr  b 18 0   3004 r  d 12 2   3006 sr  b 10 0   3008 r   d 5 0   3010 r  b 1 0   3014 r b 5 0   3016 r d 3 0
//   3017 r a 2 0, and ten r cards of type a unawakened, 3019 to 3028 at the levels 4 to 13,
// and fragments of 3011 (r c, 23 of 20: ready), 3012 (ssr d, 15 of 60) and 3018 (r b, 4 of 20), besides those of
// cards owned.
class MemoriaSortFilterTest : public ApiTest {
public:
    MemoriaSortFilterTest()
    {
        SignInSamplePlayer();
        ComponentLocator::Create<SortFilterDataManager>();
    }

    static Ids IdsOf(const Cells& cells)
    {
        return Select(cells, [](const Ref<MemoriaCellData>& cell) { return cell->Id(); });
    }

    static FilterData Filter(std::vector<std::pair<FilterType, std::vector<int>>> entries)
    {
        // Infos start out empty here, so a category that a test leaves out puts no limit on the
        // result.
        FilterData filter{std::string(FilterViewName)};
        for (auto& [category, values] : entries)
            filter.Infos().push_back(New<FilterInfo>(ToInt(category), values));
        return filter;
    }

    static SortData Sort(SortType sortType, bool isAscending)
    {
        // The type and direction are given at construction and again through the setters, so the
        // current choice is certain to be the one asked for.
        SortData sort{std::string(SortViewName), isAscending, ToInt(sortType)};
        sort.SetSortType(ToInt(sortType));
        sort.SetIsAscending(isAscending);
        return sort;
    }

    /// A card at a level and awakening count of its own, not from the cache.
    static Ref<MemoriaCellData> Card(int id, int level, int awakeningCount)
    {
        const auto memoria = New<MemoriaMemoria>(id);
        memoria->SetLevel(level);
        memoria->SetAwakeningCount(awakeningCount);
        return New<MemoriaCellData>(memoria, LimitedType::None);
    }
};

TEST_F(MemoriaSortFilterTest, TheListHoldsReadyFragmentsThenCardsThenTheOtherFragmentsWithTheirBonuses)
{
    const Cells cells = BuildCells();
    // One ready fragment, 25 owned cards in order of id and two unready fragments make 28 cells.
    // Later index checks rest on this: cells[1] is 3001, cells[3] is 3003 and the last is 3018.
    EXPECT_EQ(IdsOf(cells), (Ids{3011, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3013, 3014, 3015,
                                 3016, 3017, 3019, 3020, 3021, 3022, 3023, 3024, 3025, 3026, 3027, 3028, 3012, 3018}));
    EXPECT_TRUE(cells[0]->IsFragment() && cells[0]->IsBadge);
    EXPECT_FALSE(cells.back()->IsBadge);
    EXPECT_EQ(cells[1]->LimitedType, LimitedType::GameEvent);
    EXPECT_EQ(cells[3]->LimitedType, LimitedType::Both);
    EXPECT_EQ(cells[0]->LimitedType, LimitedType::None);
    EXPECT_EQ(cells[1]->CharacterIds, Ids{1});
    EXPECT_EQ(cells.back()->CharacterIds, Ids{6}) << "a fragment's members are those of its card";
}

TEST_F(MemoriaSortFilterTest, EverySortKeepsTheGroupsAndBreaksTiesInFixedDirections)
{
    const Cells cells = BuildCells();
    // Ready fragments stay in front and the others at the end in either direction; only the order
    // inside a group changes, as when 3012 and 3018 swap places under ascending rarity.
    const struct {
        SortType sortType;
        bool isAscending;
        Ids expected;
    } cases[] = {
        {SortType::Rarity, false, {3011, 3001, 3005, 3007, 3003, 3009, 3002, 3006, 3004, 3015, 3028, 3027, 3026, 3025,
                                   3024, 3023, 3022, 3013, 3021, 3020, 3019, 3017, 3014, 3010, 3008, 3016, 3012, 3018}},
        {SortType::Rarity, true, {3011, 3004, 3015, 3028, 3027, 3026, 3025, 3024, 3023, 3022, 3013, 3021, 3020, 3019,
                                  3017, 3014, 3010, 3008, 3016, 3003, 3009, 3002, 3006, 3001, 3005, 3007, 3018, 3012}},
        {SortType::Level, true, {3011, 3010, 3017, 3009, 3016, 3015, 3019, 3020, 3014, 3008, 3013, 3021, 3022, 3007,
                                 3023, 3024, 3006, 3025, 3026, 3004, 3027, 3028, 3003, 3005, 3002, 3001, 3012, 3018}},
        {SortType::AwakeningCount, false, {3011, 3004, 3001, 3003, 3015, 3005, 3007, 3009, 3002, 3006,
                                           3028, 3027, 3026, 3025, 3024, 3023, 3022, 3013, 3021, 3020,
                                           3019, 3017, 3014, 3010, 3008, 3016, 3012, 3018}},
        {SortType::Type, true, {3011, 3001, 3005, 3009, 3028, 3027, 3026, 3025, 3024, 3023, 3022, 3013, 3021, 3020,
                                3019, 3017, 3002, 3006, 3014, 3010, 3007, 3003, 3015, 3004, 3008, 3016, 3018, 3012}},
        {SortType::AcquisitionAt, false, {3011, 3017, 3016, 3015, 3014, 3013, 3010, 3009, 3008, 3007,
                                          3006, 3005, 3004, 3003, 3002, 3001, 3019, 3020, 3021, 3022,
                                          3023, 3024, 3025, 3026, 3027, 3028, 3012, 3018}},
    };
    // In the rarity cases, cards of one rarity go by awakening from the highest, slot type from a,
    // level from the highest and then id. So among the sr cards 3003 leads with its awakening,
    // 3009 of type a follows at level 3, and 3002 of type b comes after it despite level 18. 3013
    // and 3021 tie on all of these at level 6 and go by id. Turning the sort to ascending reverses
    // the rarities but none of these tie-breaks.
    for (const auto& expected : cases) {
        SCOPED_TRACE(ToString(expected.sortType) + (expected.isAscending ? " ascending" : " descending"));
        EXPECT_EQ(IdsOf(ExecuteSort(cells, Sort(expected.sortType, expected.isAscending))), expected.expected);
    }
}

TEST_F(MemoriaSortFilterTest, EqualLevelsGoByRarityThenAwakeningThenSlotTypeThenId)
{
    // 3007 is an ssr of type c, 3001 and 3005 ssr of type a, 3002 an sr.
    const Cells cells{Card(3002, 10, 3), Card(3007, 10, 0), Card(3005, 10, 1), Card(3001, 10, 1), Card(3001, 9, 5)};
    // Level 9 comes first in ascending order. Among the level 10 cards the ssr ones precede 3002
    // in spite of its three awakenings, 3007 falls behind for having none, and 3001 goes before
    // 3005 by id.
    EXPECT_EQ(IdsOf(ExecuteSort(cells, Sort(SortType::Level, true))), (Ids{3001, 3001, 3005, 3007, 3002}));

    // Two separate cells with equal values; their ids would look the same in any order, so the
    // cells themselves are compared.
    const Cells scored{Card(3002, 1, 0), Card(3002, 1, 0)};
    EXPECT_EQ(ExecuteSort(scored, Sort(SortType::Score, false)), scored) << "a stable sort";
}

TEST_F(MemoriaSortFilterTest, CategoriesAllMustHoldAndAnyTickedValueOfOneSuffices)
{
    // The filter keeps the order of the cells it is given, so the expected ids follow BuildCells.
    const Cells cells = BuildCells();
    const struct {
        const char* name;
        FilterData filter;
        Ids expected;
    } cases[] = {
        {"nothing ticked", Filter({}), IdsOf(cells)},
        {"sr or ssr of type a", Filter({{FilterType::Rarity, {3, 4}}, {FilterType::Type, {1}}}), {3001, 3005, 3009}},
        {"owned only", Filter({{FilterType::Release, {1}}}), Skip(Take(IdsOf(cells), 26), 1)},
        {"fragments only", Filter({{FilterType::Release, {0}}}), {3011, 3012, 3018}},
        {"unawakened", Filter({{FilterType::Awake, {0}}}), {3011, 3002, 3005, 3006, 3007, 3008, 3009, 3010,
                                                            3013, 3014, 3016, 3017, 3019, 3020, 3021, 3022,
                                                            3023, 3024, 3025, 3026, 3027, 3028, 3012, 3018}},
        {"members", Filter({{FilterType::Member, {1, 12}}}), {3001, 3013, 3019, 3012}},
        {"an empty category and one unknown", Filter({{FilterType::Rarity, {}}, {static_cast<FilterType>(9), {1}}}),
         IdsOf(cells)},
    };
    // For owned cards, Take keeps the first 26 ids and Skip drops 3011, which leaves the 25 cards.
    // The unawakened case loses just 3001, 3003, 3004 and 3015, as fragments count as having no
    // awakening. An empty category and an unknown one are both passed over rather than hiding
    // everything.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(IdsOf(ExecuteFilter(cells, expected.filter)), expected.expected);
    }

    // Release 0 picks the three fragments and 1 the 25 owned cards, so the size alone tells which
    // set of values was used.
    FilterData working = Filter({{FilterType::Release, {0}}});
    working.Infos()[0]->BeginWork();
    working.Infos()[0]->SetEnableFilters(std::vector<int>{1});
    EXPECT_EQ(ExecuteFilter(cells, working).size(), 25u) << "the working copy counts while a dialog edits";
    working.Infos()[0]->CancelWork();
    EXPECT_EQ(ExecuteFilter(cells, working).size(), 3u);
}

TEST_F(MemoriaSortFilterTest, AnUnknownSortTypeShowsNothingAndIsLogged)
{
    const ExpectedErrors unknown("unsupported sort");
    EXPECT_TRUE(ExecuteSort(BuildCells(), Sort(static_cast<SortType>(7), false)).empty());
    EXPECT_EQ(GetSortLabel(static_cast<SortType>(7)), "");
    // One error comes from the sort and one from the label; reading the stored sort below is not
    // part of this count.
    EXPECT_EQ(unknown.Count(), 2u);
    // The unsupported sort was only passed as an argument, so the stored choice is still rarity,
    // descending.
    EXPECT_EQ(StoredSort()->SortType(), ToInt(SortType::Rarity));
    EXPECT_FALSE(StoredSort()->IsAscending());
}

} // namespace
} // namespace Orvel::Memoria::MemoriaSortFilter
