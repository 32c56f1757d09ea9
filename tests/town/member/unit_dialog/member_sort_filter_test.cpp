/*
 * Checks the order and the selection of the member list in the unit dialog. A test builds models
 * from a deck or from avatars, passes them to MemberSortFilter with a filter and, where needed, a
 * sort and a BattleStateFilter, and compares the ids that come back, order included. Two rules run
 * through the results: members of the deck stay in front in their deck order, and only the waiting
 * units are filtered and sorted. The fixture signs in the sample player and then fixes the powers,
 * since the expected lists depend on them.
 */
#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/world_settings.h"
#include "masterdata/units/avatar.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/town/member/unit_dialog/sample_decks.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/battle_state_filter.h"
#include "town/member/unit_dialog/member_sort_filter.h"
#include "town/member/unit_dialog/unit_dialog_layer.h"
#include "town/member/unit_dialog/unit_dialog_model.h"

namespace Orvel {
namespace {

using SortType = MemberSortFilter::SortType;
using FilterType = MemberSortFilter::FilterType;

// The sample produce deck has units 202 to 206 in front. The waiting units, with their type, rarity, power, reading,
// generation and how long ago they joined:
//   201 strength ssr 11575 aoi    1 37 days      209 intelligence r 7375 mio    3 13 days
//   207 strength r    8225 noa    2 19 days      210 strength     r 6550 kaede  3 10 days
//   208 agility  r    7400 akane  2 16 days      211 agility      r 6525 koharu 3  7 days
//                                                212 intelligence r 5700 luna   3  4 days
class MemberSortFilterTest : public ApiTest {
public:
    MemberSortFilterTest()
    {
        WorldSettings::SetCurrentWorldId(1);
        ComponentLocator::Create<UnitDialogBadgeManager>();
        SignInSamplePlayer();
        // The powers of the table above, whatever the sample's members have grown to.
        for (const auto [unitId, power] : std::initializer_list<std::pair<int, int>>{{201, 11575},
                                                                                     {207, 8225},
                                                                                     {208, 7400},
                                                                                     {209, 7375},
                                                                                     {210, 6550},
                                                                                     {211, 6525},
                                                                                     {212, 5700},
                                                                                     {214, 5200}})
            SetPower(unitId, power);
    }

    static Ref<Deck> ProduceDeck() { return EntityRepository::Get<DeckEntity>()->ProduceDeck(); }

    static MemberSortFilter::Models Models(const Deck& deck)
    {
        return TownMemberUnitDialog::BuildModels(deck, {}, false);
    }

    static std::vector<int> Ids(const MemberSortFilter::Models& models)
    {
        return Select(models, [](const Ref<UnitDialogModel>& model) { return model->TeamUnit()->UnitId(); });
    }

    // An entry without values stays in the filter as an empty category, so a test can tell that
    // case from a category that is absent.
    static FilterData Filter(std::vector<std::pair<FilterType, std::vector<int>>> entries)
    {
        FilterData filter("TownMemberFilterDialog");
        for (auto& [category, values] : entries)
            filter.Infos().push_back(New<FilterInfo>(ToInt(category), values));
        return filter;
    }

    static SortData Sort(SortType sortType, bool isAscending)
    {
        SortData sort("TownMemberSortDialog", isAscending, ToInt(sortType));
        return sort;
    }

    // Writes into the signed-in player's own record, so it has to follow SignInSamplePlayer and
    // come before the list that depends on the power is built. Sorted builds a new list on each
    // call.
    static void SetPower(int unitId, int power)
    {
        EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(unitId)->character->total_battle_point = power;
    }

    static std::vector<int> Sorted(SortType sortType, bool isAscending)
    {
        const auto deck = ProduceDeck();
        return Ids(
            MemberSortFilter::ExecuteSortFilter(Models(*deck), FilterData(), Sort(sortType, isAscending), nullptr));
    }

    static constexpr std::array Front{202, 203, 204, 205, 206};
};

// Sort and filter leave the deck's members alone, so an expected list is these five followed by
// the waiting units. WithFront({}) means that no waiting unit is left.
std::vector<int> WithFront(std::vector<int> waiting)
{
    std::vector<int> all(MemberSortFilterTest::Front.begin(), MemberSortFilterTest::Front.end());
    return Append(all, waiting);
}

TEST_F(MemberSortFilterTest, WaitingUnitsFollowTheDeckInTheOrderOfEachSortType)
{
    struct Case {
        SortType sortType;
        std::vector<int> descending;
        std::vector<int> ascending;
    };
    // Ascending is the exact reverse only where no two units share a key, as with power. By rarity
    // the six r units read akane, kaede, koharu, luna, mio, noa, that is 208, 210, 211, 212, 209,
    // 207. That run stands unchanged in both columns, and only its place before or after 201 and
    // 214 differs.
    const Case cases[] = {
        {SortType::TotalPower, {201, 207, 208, 209, 210, 211, 212, 214}, {214, 212, 211, 210, 209, 208, 207, 201}},
        // Equal rarities by reading, whichever the order.
        {SortType::Rarity, {201, 214, 208, 210, 211, 212, 209, 207}, {208, 210, 211, 212, 209, 207, 201, 214}},
        {SortType::Get, {212, 214, 211, 210, 209, 208, 207, 201}, {201, 207, 208, 209, 210, 211, 214, 212}},
        // Equal generations by reading, whichever the order; the guest who has graduated last in both.
        {SortType::Period, {210, 211, 212, 209, 208, 207, 201, 214}, {201, 208, 207, 210, 211, 212, 209, 214}},
        {SortType::Syllabary, {214, 207, 209, 212, 211, 210, 201, 208}, {208, 201, 210, 211, 212, 209, 207, 214}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Sorted(test.sortType, false), WithFront(test.descending)) << ToString(test.sortType);
        EXPECT_EQ(Sorted(test.sortType, true), WithFront(test.ascending)) << ToString(test.sortType) << " ascending";
    }
}

TEST_F(MemberSortFilterTest, EqualPowerGoesToTheHigherRarityThenTheLowerAvatarInBothOrders)
{
    // With 208 already at 7400, three units tie. 201 leads as the ssr one, then 208 comes before
    // 209 by avatar. Ascending order turns the powers round but not this run, so 201, 208, 209
    // stand between 210 and 207.
    SetPower(201, 7400);
    SetPower(209, 7400);
    EXPECT_EQ(Sorted(SortType::TotalPower, false), WithFront({207, 201, 208, 209, 210, 211, 212, 214}));
    EXPECT_EQ(Sorted(SortType::TotalPower, true), WithFront({214, 212, 211, 210, 201, 208, 209, 207}));
}

TEST_F(MemberSortFilterTest, AnUnknownSortTypeListsTheDeckAlone)
{
    const auto deck = ProduceDeck();
    ExpectedErrors error("unsupported sort");
    // SortData takes a plain number, so it can hold one that no SortType has. The waiting units
    // are then dropped, not listed unsorted, while the deck's members stay.
    SortData sort("TownMemberSortDialog", false, 7);
    EXPECT_EQ(Ids(MemberSortFilter::ExecuteSortFilter(Models(*deck), FilterData(), sort, nullptr)), WithFront({}));
}

TEST_F(MemberSortFilterTest, ValuesOfACategoryWidenAndCategoriesNarrow)
{
    const auto deck = ProduceDeck();
    const auto models = Models(*deck);
    const auto filtered = [&](const FilterData& filter) {
        return Ids(MemberSortFilter::ExecuteSortFilter(models, filter, Sort(SortType::TotalPower, false), nullptr));
    };
    constexpr int Strength = 1, Agility = 2, Ssr = 4, Rare = 2;
    EXPECT_EQ(filtered(Filter({})), WithFront({201, 207, 208, 209, 210, 211, 212, 214}));
    EXPECT_EQ(filtered(Filter({{FilterType::Type, {}}, {FilterType::Member, {}}})),
              WithFront({201, 207, 208, 209, 210, 211, 212, 214}))
        << "an empty category filters nothing";
    EXPECT_EQ(filtered(Filter({{FilterType::Type, {Strength, Agility}}})), WithFront({201, 207, 208, 210, 211, 214}));
    // Both categories must match: 207 and 210 are r units of type strength, while 201 has the type
    // but not the rarity, and 208 the rarity but not the type.
    EXPECT_EQ(filtered(Filter({{FilterType::Type, {Strength}}, {FilterType::AvatarRarityMember, {Rare}}})),
              WithFront({207, 210}));
    // Either member would do for the second category, but of the two ssr units, 201 and 214, only
    // 201 belongs to one of them.
    EXPECT_EQ(filtered(Filter({{FilterType::AvatarRarityMember, {Ssr}}, {FilterType::Member, {9, 1}}})),
              WithFront({201}));
    EXPECT_EQ(filtered(Filter({{FilterType::Member, {2, 3}}})), WithFront({}))
        << "members of the deck are never filtered out";
    EXPECT_EQ(filtered(Filter({{FilterType::Buff, {1}}})), WithFront({201, 207, 208, 209, 210, 211, 212, 214}))
        << "without a battle-state filter the skill categories do nothing";
}

TEST_F(MemberSortFilterTest, FrontMembersComeBeforeSupportMembersEachByPosition)
{
    // Support is given as 212, 201, which the reading order would turn round, since aoi comes
    // before luna. Together with the reversed input this shows that deck members are placed by
    // position, and neither by the sort nor by the order they came in.
    const auto deck = ProduceDeckWithSupport({212, 201});
    const auto models = Reversed(Models(*deck));
    ASSERT_EQ(Count(models, [](const auto& model) { return model->TeamUnit()->TeamType() == TeamType::Support; }), 2);
    // No unit here belongs to a member 99, so no waiting unit passes and only the deck is left to
    // compare.
    const auto none = Filter({{FilterType::Member, {99}}});
    EXPECT_EQ(Ids(MemberSortFilter::ExecuteSortFilter(models, none, Sort(SortType::Syllabary, true), nullptr)),
              WithFront({212, 201}));
}

TEST_F(MemberSortFilterTest, SkillCategoriesAskTheBattleStateFilterOfTheirOwnSettings)
{
    // Avatar 2062's passive uses a skill before she acts that raises attack (state 1). Avatar 2121 has no such skill.
    const auto asWaiting = [](int avatarId) {
        // Built from avatar data alone and outside the deck, so that the filter is able to drop
        // the unit; a member of the deck would stay whatever is chosen.
        return New<UnitDialogModel>(1, TeamUnit::CreateSubUnit(Table<SubUnitAvatarData>().FirstOrDefault(avatarId), 1),
                                    true, false);
    };
    const MemberSortFilter::Models models{asWaiting(2062), asWaiting(2121)};
    // Prepared for the avatars of these same models. With nullptr in its place the skill
    // categories would filter nothing, and both avatars would be kept in each case.
    const BattleStateFilter states(
        Select(models, [](const Ref<UnitDialogModel>& model) { return model->TeamUnit()->AvatarId(); }));
    const auto kept = [&](const FilterData& filter) {
        return Select(MemberSortFilter::ExecuteFilter(models, filter, &states),
                      [](const Ref<UnitDialogModel>& model) { return model->TeamUnit()->AvatarId(); });
    };
    EXPECT_EQ(kept(Filter({{FilterType::Buff, {1}}})), std::vector{2062});
    EXPECT_EQ(kept(Filter({{FilterType::Buff, {2}}})), std::vector<int>{});
    EXPECT_EQ(kept(Filter({{FilterType::SpecialPassive, {90024}}})), std::vector{2062});
    EXPECT_EQ(kept(Filter({{FilterType::SpecialPassive, {90023}}})), std::vector<int>{});
    EXPECT_EQ(kept(Filter({{static_cast<FilterType>(12), {1}}})), (std::vector{2062, 2121}))
        << "a category that is not known is ignored";
}

TEST(MemberFilterCategories, SkillCategoriesTakeTheirSettingsAndTheRestAreBuffs)
{
    using enum FilterType;
    // Type and Member are not about skills and get Buff as the fallback, so a result of Buff does
    // not by itself tell that a filter type is a skill category.
    const std::pair<FilterType, FilterCategory> cases[] = {
        {Type, FilterCategory::Buff},
        {Member, FilterCategory::Buff},
        {Buff, FilterCategory::Buff},
        {ConditionUp, FilterCategory::ConditionUp},
        {Special, FilterCategory::Special},
        {DeBuff, FilterCategory::Debuff},
        {ConditionDown, FilterCategory::ConditionDown},
        {SpecialPassive, FilterCategory::SpecialPassive},
    };
    for (const auto& [filterType, category] : cases)
        EXPECT_EQ(MemberSortFilter::GetFilterCategory(filterType), category) << ToString(filterType);
}

TEST_F(MemberSortFilterTest, MainUnitsGrantWhatTheirTypeDoesAndHaveNoPassives)
{
    const BattleStateFilter states({});
    const auto& settings = states.FilterCategoryToBattleStateFilterSetting();
    ASSERT_TRUE(settings.contains(FilterCategory::Buff));
    const std::vector<int> all = IntRange(1, 24);
    // Avatars 1 and 999 must get the same answer, because for a main unit it rests on the type and
    // not on the avatar. The filter was built without avatars, so neither is known to it.
    for (const UnitType type : {UnitType::strength, UnitType::agility, UnitType::intelligence})
        EXPECT_EQ(states.EnableStateId(1, true, type, all, all), states.EnableStateId(999, true, type, all, all));
    EXPECT_FALSE(states.EnableStateId(1, true, UnitType::strength, all, {})) << "nothing ticked matches nothing";
    // Even with both effect types in both lists the answer is no, since a main unit has no passive
    // to match.
    EXPECT_FALSE(states.EnableAddStateEffectPassiveSkill(1, true, {90023, 90024}, {90023, 90024}));
}

} // namespace
} // namespace Orvel
