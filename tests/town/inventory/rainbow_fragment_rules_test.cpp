/*
 * Checks how a needed number of fragments is split over three kinds of holdings, and how the
 * memoria list is sorted and filtered. The split is plain arithmetic and needs no tables. The sort
 * and filter cases share five cards, built afresh for each test from a small set of tables, and
 * compare the ids that come back, so a wrong order or a missing card shows at once.
 */
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/units/character.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/inventory/rainbow/rainbow_sort_filter.h"
#include "town/inventory/rainbow/use_fragment_info.h"

namespace Orvel::Inventory {
namespace {

using Sorter = InventoryCenterMemoriaSortFilter;

TEST(UseFragment, TheOwnFragmentsCountWholeAndTheBandsKindIsSpentFirst)
{
    // The expected split lists its own fragments, then those of the band's kind, then the
    // family's. With 10 needed and 3 of its own, 7 are open: 4 of the band's kind leave 3, which
    // the family's 5 cover.
    struct Case {
        int64_t required, own, rarityHeld, allHeld;
        FragmentSplit expected;
    };
    const Case cases[] = {
        {10, 12, 5, 5, {12, 0, 0}}, // more than enough of its own: nothing else is spent, and all of its own is sent
        {10, 3, 9, 5, {3, 7, 0}},   // the band's kind makes it up alone
        {10, 3, 4, 5, {3, 4, 3}},   // then the family's
        {10, 3, 4, 2, {3, 4, 2}},   // short: never more than is held
        {10, 0, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculationUseFragment(c.required, c.own, c.rarityHeld, c.allHeld), c.expected)
            << c.required << " " << c.own << " " << c.rarityHeld << " " << c.allHeld;

    const UseFragmentInfo info{.UseFragmentQuantity = 12, .RequiredQuantity = 10};
    EXPECT_EQ(info.UseRequestQuantity(), 10) << "what is shown stops at what it takes";
}

// Cards 3 and 5 agree in both rarity and slot type, so only the id can part them; card 4 shares
// their slot type but not their rarity.
constexpr std::string_view FragmentTables = R"([Character]
Id | Name
1 | Aoi
2 | Hinata

[Memoria]
Id | MemoriaRarity | MemoriaSlotType
1 | sr | type_c
2 | ssr | type_b
3 | sr | type_a
4 | r | type_a
5 | sr | type_a
)";

class RainbowMemoriaSortFilterTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The tables must be in place before the cards are built, because Card looks up its rows
        // in them.
        LoadMasterData(FragmentTables);
        cards = {Card(1, 50, {1}), Card(2, 50, {2}), Card(3, 70, {1, 2}), Card(4, 10, {2}), Card(5, 70)};
    }

    static MemoriaCellModel Card(int id, float score, std::vector<int> memberIds = {})
    {
        MemoriaCellModel model;
        model.MemoriaData = Table<MemoriaData>().FirstOrDefault(id);
        model.Score = score;
        for (const int member : memberIds)
            model.Characters.push_back(Table<CharacterData>().FirstOrDefault(member));
        return model;
    }

    std::vector<MemoriaCellModel> cards;

    static std::vector<int> Ids(const std::vector<MemoriaCellModel>& models)
    {
        std::vector<int> ids;
        for (const auto& model : models)
            ids.push_back(model.MemoriaData->Id);
        return ids;
    }

    static std::vector<int> Sorted(const std::vector<MemoriaCellModel>& models, Sorter::SortType type, bool ascending)
    {
        return Ids(Sorter::ExecuteSort(models, SortData("sort", ascending, ToInt(type))));
    }

    static FilterData Ticks(std::vector<std::pair<Sorter::FilterType, std::vector<int>>> categories)
    {
        FilterData filter("filter");
        for (auto& [category, ticks] : categories)
            filter.Infos().push_back(New<FilterInfo>(ToInt(category), std::move(ticks)));
        return filter;
    }
};

TEST_F(RainbowMemoriaSortFilterTest, EachSortHasItsTieBreaksInFixedDirections)
{
    // Rarity, highest first, then slot type and id ascending: the default of the tab.
    EXPECT_EQ(Sorted(cards, Sorter::SortType::Rarity, false), (std::vector{2, 3, 5, 1, 4}));
    // Only the rarity turns round: r comes first and ssr last, while the three sr cards stay 3, 5,
    // 1.
    EXPECT_EQ(Sorted(cards, Sorter::SortType::Rarity, true), (std::vector{4, 3, 5, 1, 2}));
    // Equal scores keep the higher rarity first in both directions.
    EXPECT_EQ(Sorted(cards, Sorter::SortType::Score, false), (std::vector{3, 5, 2, 1, 4}));
    EXPECT_EQ(Sorted(cards, Sorter::SortType::Score, true), (std::vector{4, 2, 1, 3, 5}));
    // Cards 3, 5 and 4 share type_a, and the sr ones come before the r one even though the type
    // ascends.
    EXPECT_EQ(Sorted(cards, Sorter::SortType::Type, true), (std::vector{3, 5, 4, 2, 1}));

    const ExpectedErrors unsupported("unsupported sort: 7");
    EXPECT_TRUE(Sorter::ExecuteSort(cards, SortData("sort", false, 7)).empty());
}

TEST_F(RainbowMemoriaSortFilterTest, CategoriesCombineWithAndTheirTicksWithOr)
{
    using enum Sorter::FilterType;
    EXPECT_EQ(Ids(Sorter::ExecuteFilter(cards, Ticks({}))), (std::vector{1, 2, 3, 4, 5}));
    EXPECT_EQ(Ids(Sorter::ExecuteFilter(cards, Ticks({{Rarity, {3, 4}}}))), (std::vector{1, 2, 3, 5}));
    // Rarity 3 keeps cards 1, 3 and 5, member 2 keeps 2, 3 and 4; card 3 alone is in both.
    EXPECT_EQ(Ids(Sorter::ExecuteFilter(cards, Ticks({{Rarity, {3}}, {Member, {2}}}))), (std::vector{3}));
    EXPECT_EQ(Ids(Sorter::ExecuteFilter(cards, Ticks({{Type, {1}}, {Rarity, {}}}))), (std::vector{3, 4, 5}))
        << "a category with nothing ticked lets everything through";
    // A member is listed once though several cards carry it; card 5 has no members and adds
    // nothing.
    EXPECT_EQ(CharacterIdsOf(cards), (std::vector{1, 2}));
}

} // namespace
} // namespace Orvel::Inventory
