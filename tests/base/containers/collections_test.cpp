#include "base/containers/frozen_list.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Ints = std::vector<int>;

bool IsEven(int number)
{
    return number % 2 == 0;
}

TEST(Collections, OrderingIsStableAndGroupsKeepTheirOrder)
{
    struct Card {
        int id;
        int rarity;
        int level;
    };
    const std::vector<Card> cards{{1, 2, 5}, {2, 3, 1}, {3, 2, 5}, {4, 2, 1}, {5, 3, 1}};
    EXPECT_THAT(Select(OrderBy(cards, Descending(&Card::rarity), &Card::level), &Card::id), ElementsAre(2, 5, 4, 1, 3));
    EXPECT_EQ(MinBy(cards, &Card::level).id, 2);
    EXPECT_EQ(MaxBy(cards, &Card::level).id, 1);
    EXPECT_THAT(Select(Distinct(cards, &Card::level), &Card::id), ElementsAre(1, 2));
    EXPECT_THAT(GroupBy(cards, &Card::level).Keys(), ElementsAre(5, 1));
    EXPECT_THROW(ToDictionary(cards, &Card::level), std::invalid_argument);
}

TEST(Collections, MissingElementsThrowOrGiveTheDefault)
{
    const Ints odd{1, 3};
    EXPECT_THAT([&] { First(odd, IsEven); }, ThrowsMessage<std::logic_error>(StrEq("Helpers.CollectionEx.First[int]")));
    EXPECT_THAT([] { First(OrderedMap<int, bool>(), AnyElement()); },
                ThrowsMessage<std::logic_error>(StrEq("CollectionEx.First[int,bool]")));
    EXPECT_THROW(At(odd, -1), std::out_of_range);
    EXPECT_THROW(Last(Ints()), std::out_of_range);
    EXPECT_EQ(AtOrDefault(odd, 2), 0);
    EXPECT_EQ(RandomChoice(Ints()), 0);
}

TEST(Collections, OrderedMapFindsItsKeysAfterARemoval)
{
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    map.Remove("c");
    map["c"] = 4;
    EXPECT_THAT(map.Values(), ElementsAre(2, 3, 4));
    EXPECT_EQ(map.At("b"), 3);
}

TEST(Collections, EditingInPlace)
{
    Ints list{1, 2, 1, 3, 2, 4, 5};
    EXPECT_THAT(Unique(list), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(Extrude(list, 3, 9), 3);
    EXPECT_THAT(list, ElementsAre(4, 5, 9));
    EXPECT_THROW(Sliced(list, 3, 2), std::out_of_range);
    EXPECT_THAT(Sliced(list, 1, -1), ElementsAre(5));
    EXPECT_EQ(Pop(list), 5);
    EXPECT_EQ(Extrude(list, 2, 7), 7);
    EXPECT_THAT(Filter(ReplaceAll(list, [n = 0](int item) mutable { return item + n++; }), IsEven), ElementsAre(8));
}

TEST(Collections, Combinations)
{
    EXPECT_THAT(Permutation(Ints{1, 2, 3}),
                ElementsAre(Ints{1, 2, 3}, Ints{1, 3, 2}, Ints{2, 1, 3}, Ints{2, 3, 1}, Ints{3, 1, 2}, Ints{3, 2, 1}));
    EXPECT_THAT(Permutation(Ints{1, 1, 2}), ElementsAre(Ints{1, 2}, Ints{1, 2}, Ints{2, 1}));
    EXPECT_THAT(ExclusiveDisjunction(Ints{1, 2, 3}, Ints{2, 3, 4}), ElementsAre(1, 4));
    EXPECT_THAT(Chunks(IntRange(1, 5), 2), ElementsAre(Ints{1, 2}, Ints{3, 4}, Ints{5}));
}

TEST(Collections, ChanceNeverPicksWhatHasNoWeight)
{
    const Ints weights{-5, 1, 0, 3, 0};
    for (const auto& [draw, chosen] : {std::pair{0.0, 1}, {0.24, 1}, {0.25, 3}, {0.999999999, 3}}) {
        Random::SetSource([draw] { return draw; });
        EXPECT_EQ(RandomChoice(weights, std::identity()), chosen) << draw;
    }
    EXPECT_THAT(Shuffle(Ints{1, 2, 3}), ElementsAre(3, 1, 2));
    Random::SetSource(nullptr);
}

TEST(Xorshift, MatchesTheServersSequence)
{
    Xorshift generator({1, 2, 3, 4});
    EXPECT_EQ(generator.Next(), 4115u);
    EXPECT_THAT(generator.GetSeed(), ElementsAre(4115, 3, 4, 1));
    generator.SetSeed({1, 2, 3, 4});
    EXPECT_THAT(Select(IntRange(0, 5), [&](int) { return generator.Range(0, 99); }), ElementsAre(15, 56, 84, 29, 38));
    EXPECT_THROW(generator.Range(1, 0), std::domain_error);

    const ExpectedErrors errors("is 0.");
    generator.SetSeed(1);
    generator.SetSeed(0);
    generator.SetSeed({1, 0, 3, 4});
    EXPECT_THAT(generator.GetSeed(), ElementsAre(1, 8192, 524288, 4096));
}

TEST(Pools, AnItemReleasedTwiceIsHandedOutOnce)
{
    const auto list = ListPool<int>::Get();
    list->push_back(1);
    ListPool<int>::Release(list);
    const ExpectedErrors errors("already released to pool");
    ListPool<int>::Release(list);
    EXPECT_EQ(ListPool<int>::Get(), list);
    EXPECT_NE(ListPool<int>::Get(), list);
    EXPECT_TRUE(list->empty());
}

TEST(Pools, RentTheBestFitAndStayBounded)
{
    using Lists = CollectionEx::ListPool<short>;
    for (const size_t capacity : {4, 32, 8})
        Lists::Return(std::vector<short>(capacity));
    EXPECT_EQ(Lists::RentOrNull(6)->capacity(), 8u);
    EXPECT_EQ(Lists::RentOrNull(64)->capacity(), 64u);
    EXPECT_EQ(Lists::Rent().capacity(), 32u);
    for (size_t capacity = 1; capacity <= 17; ++capacity)
        Lists::Return(std::vector<short>(capacity));
    EXPECT_EQ(Lists::Pop(0).capacity(), 2u);

    using Arrays = CollectionEx::ArrayPool<int>;
    Arrays::Return(Ints(100, 7));
    EXPECT_EQ(Arrays::Rent(5).size(), 16u);
    EXPECT_EQ(Arrays::Rent(20), Ints(100, 0));
}

TEST(Pools, AChainOfQueriesRecyclesItsLists)
{
    using Pool = CollectionEx::ListPool<long>;
    const auto run = [] {
        auto source = Freeze(std::array<long, 5>{14, 3, 22, 12, 8}, true);
        auto result = source.Where(IsEven).OrderBy([](long n) { return n / 10; }).Select(std::negate()).ToList();
        EXPECT_EQ(source.size(), 0u);
        EXPECT_THAT(PopListSelected(std::move(result), std::negate()), ElementsAre(8, 14, 12, 22));
    };
    run();
    run();
    EXPECT_EQ(Pool::Count(), 1u);
}

TEST(Collections, AFilteringViewSeesItsCollectionChange)
{
    Ints numbers{2, 3};
    const auto even = WhereEx(numbers, IsEven);
    for (const int number : even) {
        if (number == 2)
            Append(numbers, Ints{5, 6});
    }
    EXPECT_THAT(ToList(even), ElementsAre(2, 6));
    EXPECT_THAT(ToSharedListWhere(numbers, IsEven), ElementsAre(2, 6));
    EXPECT_EQ(Count(even), 2);
}

} // namespace
} // namespace Orvel
