/*
 * Checks how the library's lists of members, memoria, sub unit memoria and arcana are sorted and
 * filtered. The fixture chooses a world and signs in the sample player, because ownership and
 * resonance depend on who is looking, and its helpers turn master tables into thumbnail models.
 * Many results are then reduced to ids, so that order and membership can be compared as plain
 * lists. Filter categories and sort types are passed on as integers, which lets a test use numbers
 * that the lists do not know.
 */
#include "base/containers/collections.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/world_settings.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_state.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/consumable_item.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/member/library/library_models.h"
#include "town/member/library/library_sort_filter.h"

namespace Orvel::LibraryDialog {
namespace {

// Each pair is a category and the values ticked in it. The category becomes an integer, so one
// helper serves the filter types of all the lists, and an empty value list stands for a category
// with nothing ticked.
template <class FilterType>
FilterData Filter(std::vector<std::pair<FilterType, std::vector<int>>> entries)
{
    FilterData filter("TownMemberLibraryFilter");
    for (auto& [category, values] : entries)
        filter.Infos().push_back(New<FilterInfo>(ToInt(category), values));
    return filter;
}

// Takes the type first and the direction second, while SortData wants the direction before the
// type.
template <class SortType>
SortData Sort(SortType sortType, bool isAscending)
{
    return SortData("TownMemberLibrarySort", isAscending, ToInt(sortType));
}

// The sample player holds the main unit and the first avatar of every member, and the second of Aoi; lacks the
// memoria 3011, 3012 and those past 3017; and has resonated arcanum 1. Arcanum 2 can resonate, and arcanum 3 lacks
// the memoria 3011.
class LibrarySortFilterTest : public ApiTest {
public:
    LibrarySortFilterTest()
    {
        WorldSettings::SetCurrentWorldId(1);
        SignInSamplePlayer();
    }

    // The main unit goes in first, ahead of one model for each avatar row. Finding it near the end
    // of an ascending sort therefore shows that the order comes from the sort and not from the
    // input.
    static MemberSortFilter::Models Members()
    {
        MemberSortFilter::Models models{
            New<AvatarThumbnailModel>(EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1))};
        for (const auto& avatar : Table<SubUnitAvatarData>().All())
            models.push_back(New<AvatarThumbnailModel>(avatar, false));
        return models;
    }

    // The main unit appears in these lists as avatar id 0.
    static std::vector<int> AvatarIds(const MemberSortFilter::Models& models)
    {
        return Select(models, [](const Ref<AvatarThumbnailModel>& model) { return model->AvatarId; });
    }

    // Covers the whole table, with IsOpen deciding for each row whether the card counts as owned.
    // The ownership filter needs the locked cards in the list, or it would have nothing to remove.
    static CenterMemoriaSortFilter::Models Memoria()
    {
        return Select(Table<MemoriaData>().All(), [](const Row<MemoriaData>& memoria) {
            return New<MemoriaThumbnailModel>(memoria, IsOpen(*memoria));
        });
    }

    static std::vector<int> ArcanumIds(const Rows<ArcanumData>& arcana) { return Select(arcana, &ArcanumData::Id); }
};

TEST_F(LibrarySortFilterTest, MembersOrderedByRarityPutTheMainUnitFirstAndEndOnTheAvatar)
{
    const auto sorted =
        AvatarIds(MemberSortFilter::ExecuteSort(Members(), Sort(MemberSortFilter::SortType::Rarity, false)));
    ASSERT_FALSE(sorted.empty());
    EXPECT_EQ(sorted.front(), 0) << "the main unit has rarity none, above every real rarity";
    EXPECT_EQ(sorted.at(1), 2052) << "then the one lr";
    EXPECT_EQ(sorted.back(), 2141) << "the graduate who comes back as a guest ends the list in either order";

    // Ascending order turns the rarities round but leaves 2141 at the end, so the main unit,
    // ranked above every rarity, lands one place before it.
    const auto ascending =
        AvatarIds(MemberSortFilter::ExecuteSort(Members(), Sort(MemberSortFilter::SortType::Rarity, true)));
    EXPECT_EQ(ascending.back(), 2141);
    EXPECT_EQ(ascending.at(ascending.size() - 2), 0);
    // Equal rarities go by reading in both orders: Akane before Aoi.
    EXPECT_LT(IndexOf(ascending, 2081), IndexOf(ascending, 2011));
    // The ids play no part in this tie: 2081 comes first although it is the higher number, and a
    // change of direction does not swap the two.
    EXPECT_LT(IndexOf(sorted, 2081), IndexOf(sorted, 2011));
}

TEST_F(LibrarySortFilterTest, MemberFiltersReadOwnershipTypeAndCharacter)
{
    using FilterType = MemberSortFilter::FilterType;
    const auto models = Members();
    const auto kept = [&](const FilterData& filter) {
        return AvatarIds(MemberSortFilter::ExecuteFilter(models, filter, nullptr));
    };
    // For members, value 0 of Release means owned and value 1 means locked.
    const auto owned = kept(Filter<FilterType>({{FilterType::Release, {0}}}));
    EXPECT_TRUE(Contains(owned, 0)) << "the main unit is always owned";
    EXPECT_TRUE(Contains(owned, 2012));
    EXPECT_FALSE(Contains(owned, 2022));
    // A model has to pass every category given: here it must be locked and also belong to
    // character 2.
    EXPECT_EQ(kept(Filter<FilterType>({{FilterType::Release, {1}}, {FilterType::Member, {2}}})),
              (std::vector<int>{2022, 126201041}))
        << "Hinata's locked avatars";
    // Neither a category without ticked values nor an unknown one narrows the list, so both return
    // as many models as went in and not an empty result.
    EXPECT_EQ(kept(Filter<FilterType>({{FilterType::Release, {}}})).size(), models.size()) << "nothing ticked";
    EXPECT_EQ(kept(Filter<FilterType>({{static_cast<FilterType>(42), {1}}})).size(), models.size())
        << "an unknown category";
}

TEST_F(LibrarySortFilterTest, SkillCategoriesMapOntoBattleStateCategories)
{
    using FilterType = MemberSortFilter::FilterType;
    // Six skill filters have a category of their own. Release is not about skills and comes back
    // as Buff, so a caller cannot tell the two apart by the result and has to handle Release
    // before it asks.
    const std::pair<FilterType, FilterCategory> cases[] = {
        {FilterType::Buff, FilterCategory::Buff},
        {FilterType::ConditionUp, FilterCategory::ConditionUp},
        {FilterType::Special, FilterCategory::Special},
        {FilterType::DeBuff, FilterCategory::Debuff},
        {FilterType::ConditionDown, FilterCategory::ConditionDown},
        {FilterType::SpecialPassive, FilterCategory::SpecialPassive},
        {FilterType::Release, FilterCategory::Buff},
    };
    for (const auto& [filterType, category] : cases)
        EXPECT_EQ(MemberSortFilter::GetFilterCategory(filterType), category) << ToString(filterType);
}

TEST_F(LibrarySortFilterTest, MemoriaOwnershipIsCodedTheOtherWayRound)
{
    using FilterType = CenterMemoriaSortFilter::FilterType;
    // Here 1 selects the owned cards, whereas the member filter uses 0 for that, so a value cannot
    // be carried over from one list's filter to the other's.
    const auto owned =
        Select(CenterMemoriaSortFilter::ExecuteFilter(Memoria(), Filter<FilterType>({{FilterType::Release, {1}}})),
               [](const Ref<MemoriaThumbnailModel>& model) { return model->Memoria->Id; });
    EXPECT_TRUE(Contains(owned, 3001));
    EXPECT_FALSE(Contains(owned, 3011));
}

TEST_F(LibrarySortFilterTest, MemoriaByScoreUseTheMaximumCardWhateverIsOwned)
{
    const auto sorted =
        CenterMemoriaSortFilter::ExecuteSort(Memoria(), Sort(CenterMemoriaSortFilter::SortType::Score, false));
    // The size is checked first, because a sort that lost cards could still pass the pairwise
    // check that follows. That check allows equal scores next to each other.
    ASSERT_EQ(sorted.size(), Memoria().size());
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(sorted[i - 1]->Score(), sorted[i]->Score());
    const auto& first = *sorted.front();
    // Builds the top card again at its highest level and awakening, without looking at what the
    // player holds. The model's score has to equal this one, so locked and owned cards are ranked
    // on the same footing.
    auto maximum = New<MemoriaMemoria>(first.Memoria->Id);
    maximum->SetLevel(first.Memoria->MaxLevel());
    maximum->SetAwakeningCount(first.Memoria->MaxAwakening());
    EXPECT_EQ(first.Score(), maximum->Score());
}

TEST_F(LibrarySortFilterTest, AnUnknownSortTypeEmptiesTheListAndSaysSo)
{
    // None of the three sorts knows type 3, and neither does the label lookup. Each of the four
    // calls reports one error, and the caller gets an empty list or label, not the unsorted input.
    ExpectedErrors error("unsupported sort");
    EXPECT_TRUE(MemberSortFilter::ExecuteSort(Members(), SortData("x", true, 3)).empty());
    EXPECT_TRUE(CenterMemoriaSortFilter::ExecuteSort(Memoria(), SortData("x", true, 3)).empty());
    EXPECT_TRUE(ArcanumSortFilter::ExecuteSort(Table<ArcanumData>().All(), SortData("x", true, 3), {}).empty());
    EXPECT_EQ(ArcanumSortFilter::GetSortLabel(3), "");
    EXPECT_EQ(error.Count(), 4u);
}

TEST_F(LibrarySortFilterTest, SubUnitMemoriaSortByRarityWhateverTheType)
{
    const auto models = Select(Table<SubUnitMemoriaData>().All(), [](const Row<SubUnitMemoriaData>& row) {
        return New<SubUnitMemoriaThumbnailModel>(row);
    });
    const auto ids = [](const SubUnitMemoriaSortFilter::Models& sorted) {
        return Select(sorted, [](const Ref<SubUnitMemoriaThumbnailModel>& model) { return model->SubUnitMemoria->Id; });
    };
    // Types 0 and 7 give the same order, so the type has no effect on this list and only the
    // direction counts. Unlike the other sorts, it does not turn an unfamiliar type into an empty
    // list.
    const auto byRarity = ids(SubUnitMemoriaSortFilter::ExecuteSort(models, SortData("x", false, 0)));
    EXPECT_EQ(ids(SubUnitMemoriaSortFilter::ExecuteSort(models, SortData("x", false, 7))), byRarity);
    EXPECT_NE(ids(SubUnitMemoriaSortFilter::ExecuteSort(models, SortData("x", true, 0))), byRarity);
}

TEST_F(LibrarySortFilterTest, ArcanaStillToResonateComeFirstAndItemsAreWeighedOncePerSort)
{
    using SortType = ArcanumSortFilter::SortType;
    const auto arcana = Table<ArcanumData>().All();
    // The counter is not reset between sorts, so the test takes the difference. It has to grow by
    // exactly one for each arcanum; searching inside the comparison would repeat the work for
    // every pair compared.
    const int64_t before = ArcanumSortFilter::SearchCount();
    const auto sorted = ArcanumIds(ArcanumSortFilter::ExecuteSort(arcana, Sort(SortType::Completeness, true), {}));
    EXPECT_EQ(ArcanumSortFilter::SearchCount() - before, static_cast<int64_t>(arcana.size()));
    EXPECT_EQ(sorted.back(), 1) << "the resonated one last";
    EXPECT_EQ(sorted.front(), 2) << "the one that can resonate now";

    // Another player who has resonated nothing and holds nothing: every arcanum is locked alike, so by id.
    ArcanumViewer other{.IsOtherPlayer = true};
    // The default viewer used above stands for the signed-in player. This one is marked as another
    // player and has no open arcana, so nothing ranks one arcanum above another and the ids
    // decide.
    EXPECT_EQ(ArcanumIds(ArcanumSortFilter::ExecuteSort(arcana, Sort(SortType::Id, true), other)),
              Select(arcana, &ArcanumData::Id));
}

TEST_F(LibrarySortFilterTest, AnArcanumListedTwiceIsSortedTwiceWithTheConditionsOfItsOwn)
{
    using SortType = ArcanumSortFilter::SortType;
    const auto byId = [](int id) { return Table<ArcanumData>().FirstOrDefault(id); };
    // 2 can resonate, 3 lacks a card that the player's items cover, 4 lacks more than they cover, 1 is resonated.
    const Rows<ArcanumData> arcana{byId(3), byId(1), byId(4), byId(3), byId(2)};
    // An arcanum's state ranks above the chosen type and direction, so all six combinations give
    // 2, 3, 3, 4, 1. Each state has only one distinct arcanum here, which leaves the type and the
    // direction nothing to decide.
    for (const SortType type : {SortType::Id, SortType::Completeness, SortType::Members}) {
        for (const bool isAscending : {true, false}) {
            const int64_t before = ArcanumSortFilter::SearchCount();
            EXPECT_EQ(ArcanumIds(ArcanumSortFilter::ExecuteSort(arcana, Sort(type, isAscending), {})),
                      (std::vector<int>{2, 3, 3, 4, 1}))
                << ToInt(type) << " " << isAscending;
            // Five entries cost five searches: arcanum 3 is weighed once for each time it is
            // listed, and neither entry is merged or lost.
            EXPECT_EQ(ArcanumSortFilter::SearchCount() - before, 5);
        }
    }
}

TEST_F(LibrarySortFilterTest, ArcanumFiltersReadResonanceAndTheMembersOfTheConditions)
{
    using FilterType = ArcanumSortFilter::FilterType;
    const auto arcana = Table<ArcanumData>().All();
    // Value 0 of Condition keeps the resonated arcana, which for the signed-in player is arcanum 1
    // alone.
    EXPECT_EQ(
        ArcanumIds(ArcanumSortFilter::ExecuteFilter(arcana, Filter<FilterType>({{FilterType::Condition, {0}}}), {})),
        (std::vector<int>{1}));
    // For another player the open ids in the viewer decide, so the same filter now gives 2, and
    // the signed-in player's own resonance with arcanum 1 does not count.
    ArcanumViewer other{.IsOtherPlayer = true, .OtherOpenArcanumIds = {2}};
    EXPECT_EQ(
        ArcanumIds(ArcanumSortFilter::ExecuteFilter(arcana, Filter<FilterType>({{FilterType::Condition, {0}}}), other)),
        (std::vector<int>{2}));
    // Arcanum 2 asks for Rin (character 5).
    EXPECT_EQ(ArcanumIds(ArcanumSortFilter::ExecuteFilter(arcana, Filter<FilterType>({{FilterType::Member, {5}}}), {})),
              (std::vector<int>{2}));
}

TEST_F(LibrarySortFilterTest, CriticalDamageOfEitherKindCountsAsOneStatus)
{
    // The physics and spiritual rates both fold into critical_damage_rate, so one status covers
    // either kind.
    const auto critical = ToInt(UnitParameterType::critical_damage_rate);
    EXPECT_EQ(ArcanumSortFilter::GetStatusId(false, ToInt(UnitParameterType::physics_critical_damage_up_rate)),
              critical);
    EXPECT_EQ(ArcanumSortFilter::GetStatusId(false, ToInt(UnitParameterType::spiritual_critical_damage_up_rate)),
              critical);
    // With the first argument true, the id that both kinds fold into gives 0. With it false, an id
    // outside the critical group passes through unchanged, as 3 does.
    EXPECT_EQ(ArcanumSortFilter::GetStatusId(true, critical), 0);
    EXPECT_EQ(ArcanumSortFilter::GetStatusId(false, 3), 3);
}

} // namespace
} // namespace Orvel::LibraryDialog
