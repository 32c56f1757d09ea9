/*
 * Sorts and filters thumbnails of four sample members and compares the resulting unit ids. The
 * models are built from the signed-in player's units, handed to PartySortFilterManager with a
 * SortData or FilterData, and reduced to ids again. The members share types, generations and
 * rarities, so that ties and combined filters have something to decide.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "core/settings/sort_filter_data_manager.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/party/party_sort_filter.h"

namespace Orvel {
namespace {

using SortType = PartySortFilterManager::SortType;
using FilterType = PartySortFilterManager::FilterType;

// Of the sample's members: 201 Aoi (strength, ssr, generation 1, 11,575), 207 Noa (strength, r, generation 2,
// 8,225), 208 Akane (agility, r, generation 2, 7,400) and 209 Mio (intelligence, r, generation 3, 7,375).
class PartySortFilterTest : public ApiTest {
public:
    PartySortFilterTest() { SignInSamplePlayer(); }

    // Keeps the order of the given ids, which is the order a filter's result is expected to keep.
    static PartySortFilterManager::Models Models(std::vector<int> unitIds)
    {
        return Select(unitIds, [](int unitId) {
            return New<PartySelectBatchThumbnailModel>(1, EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(unitId),
                                                       true, nullptr, false, 0);
        });
    }

    static std::vector<int> Ids(const PartySortFilterManager::Models& models)
    {
        return Select(models, [](const auto& model) { return model->UnitId(); });
    }

    // The default ids already stand in descending order of power, so the tests with other keys or
    // directions are the ones that show a reordering.
    static std::vector<int> Sorted(SortType sortType, bool isAscending, std::vector<int> unitIds = {201, 207, 208, 209})
    {
        const SortData sort("TownMemberPartySortDialog", isAscending, ToInt(sortType));
        return Ids(PartySortFilterManager::ExecuteSort(Models(unitIds), sort));
    }
};

TEST_F(PartySortFilterTest, TheChosenKeyComesFirstAndTheOthersBreakTiesInTheSameDirection)
{
    EXPECT_EQ(Sorted(SortType::TotalPower, false), (std::vector{201, 207, 208, 209}));
    // Generation 1 comes first, then the two of generation 2 by rising power, then generation 3.
    // Descending turns the tie around as well, so 207 precedes 208.
    EXPECT_EQ(Sorted(SortType::Period, true), (std::vector{201, 208, 207, 209})) << "Akane's 7,400 before Noa's 8,225";
    EXPECT_EQ(Sorted(SortType::Period, false), (std::vector{209, 207, 208, 201})) << "every key reversed";
    EXPECT_EQ(Sorted(SortType::Syllabary, true), (std::vector{208, 201, 209, 207})) << "akane, aoi, mio, noa";
}

TEST_F(PartySortFilterTest, ValuesOfACategoryWidenAndCategoriesNarrow)
{
    const auto models = Models({201, 207, 208, 209});
    // Each pair becomes one FilterInfo of the filter, so several pairs test how categories
    // combine.
    const auto filtered = [&](std::vector<std::pair<FilterType, std::vector<int>>> entries) {
        FilterData filter("TownMemberPartyFilterDialog");
        for (auto& [category, values] : entries)
            filter.Infos().push_back(New<FilterInfo>(ToInt(category), values));
        return Ids(PartySortFilterManager::ExecuteFilter(models, filter));
    };
    EXPECT_EQ(filtered({}), (std::vector{201, 207, 208, 209}));
    EXPECT_EQ(filtered({{FilterType::Type, {}}}), (std::vector{201, 207, 208, 209})) << "an empty category";
    // Two values of one category let members of either type through, and only 209 drops out.
    // Adding the rarity then leaves 201, the one ssr member: a model must pass both categories.
    EXPECT_EQ(filtered({{FilterType::Type, {1, 2}}}), (std::vector{201, 207, 208}));
    EXPECT_EQ(filtered({{FilterType::Type, {1, 2}}, {FilterType::AvatarRarityMember, {4}}}), (std::vector{201}));
}

TEST_F(PartySortFilterTest, AnUnknownSortTypeListsNothing)
{
    ExpectedErrors error("unsupported sort");
    // 7 is cast to a sort type the manager does not support. The result is an empty list, not the
    // unsorted one, and the label is empty too.
    EXPECT_TRUE(Sorted(static_cast<SortType>(7), false).empty());
    EXPECT_EQ(PartySortFilterManager::GetSortLabel(static_cast<SortType>(7)), "");
}

} // namespace
} // namespace Orvel
