/*
 * Sorts and filters profile emblems and compares the resulting ids. LoadEmblems fills the emblem
 * table and pairs each row with the time it was earned, or with none; the manager then gets the
 * models with the chosen ids and a SortData, or with a FilterData. The rows share times and
 * readings on purpose, so that each later sort key has a tie to break.
 */
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/tables/player/profile.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/profile/pickers/emblem_sort_filter.h"

#include <gtest/gtest.h>

namespace Orvel::Profile {
namespace {

using EmblemSortFilterManager::SortType;

/// Emblems 1 to 3 are earned, 2 and 3 at the same time; 4 and 5 are not. 1 and 4 read alike.
ProfileEmblemModels LoadEmblems()
{
    LoadMasterData(R"(
        [ProfileEmblem]
        Id | Name | Phonetic | EmblemType
        1  | One  | b        | other
        2  | Two  | c        | limited_event
        3  | Tri  | a        | other
        4  | Four | b        | other
        5  | Five | d        | limited_event
    )");
    // Indexed by Id - 1, so the entries must follow the ids of the table without a gap. An empty
    // entry marks an emblem not earned.
    const DateTimeOffset earned[] = {DateTimeOffset(DateTime(2030, 1, 1)),
                                     DateTimeOffset(DateTime(2030, 2, 1)),
                                     DateTimeOffset(DateTime(2030, 2, 1)),
                                     {},
                                     {}};
    ProfileEmblemModels models;
    for (const ProfileEmblemData& emblem : Table<ProfileEmblemData>())
        models.push_back(New<ProfileEmblemModel>(RefTo(&emblem), earned[emblem.Id - 1]));
    return models;
}

std::vector<int> Ids(const ProfileEmblemModels& models)
{
    std::vector<int> ids;
    for (const Ref<ProfileEmblemModel>& model : models)
        ids.push_back(model->Emblem->Id);
    return ids;
}

TEST(EmblemSortFilter, ChosenThenEarnedThenTheKeyInItsDirectionThenIdAscending)
{
    const ProfileEmblemModels models = LoadEmblems();
    struct Case {
        SortType type;
        bool isAscending;
        // The ids of the emblems in use, which come before the others; 0 matches no emblem. They
        // are sorted among themselves: {5, 1} gives 1 first, as 5 is not earned.
        std::vector<int> selected;
        std::vector<int> ids;
    };
    // The direction turns only the chosen key. By reading, ascending gives 3 (a), 1 (b), 2 (c) and
    // then the unearned 4 (b), 5 (d); descending turns each of the two groups around, but the
    // unearned stay behind.
    const Case cases[] = {
        // 2 and 3 were earned together: the id breaks the tie ascending in either direction.
        {SortType::Get, false, {0, 0}, {2, 3, 1, 4, 5}},
        {SortType::Get, true, {0, 0}, {1, 2, 3, 4, 5}},
        {SortType::Get, false, {5, 1}, {1, 5, 2, 3, 4}},
        // 1 and 4 read alike but only 1 is earned; among the unearned the reading decides.
        {SortType::Syllabary, true, {0, 0}, {3, 1, 2, 4, 5}},
        {SortType::Syllabary, false, {0, 0}, {2, 1, 3, 5, 4}},
    };
    for (const Case& c : cases) {
        // Names the sort type and direction in a failure, since the cases share one expectation.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.isAscending);
        SortData sort("TownSelectProfileEmblemSortDialog", c.isAscending, ToInt(c.type));
        EXPECT_EQ(Ids(EmblemSortFilterManager::ExecuteSort(models, c.selected, sort)), c.ids);
    }
}

TEST(EmblemSortFilter, ValuesOfOneGroupAreAlternativesAndAnUnknownSortGivesNothing)
{
    const ProfileEmblemModels models = LoadEmblems();
    FilterData filter("TownSelectProfileEmblemFilterDialog");
    const auto limited = New<FilterInfo>();
    limited->SetCategoryIndex(ToInt(EmblemSortFilterManager::FilterType::Get));
    limited->SetEnableFilters(std::vector<int>{1});
    // The filter holds a reference to this entry, so the values set on it further down take effect
    // without adding it again.
    filter.Infos().push_back(limited);
    EXPECT_EQ(Ids(EmblemSortFilterManager::ExecuteFilter(models, filter)), (std::vector<int>{2, 5}));
    // Value 1 alone kept the limited_event emblems 2 and 5. With 0 beside it the others come back
    // too, because an emblem needs to match just one value of the group.
    limited->SetEnableFilters(std::vector<int>{0, 1});
    EXPECT_EQ(Ids(EmblemSortFilterManager::ExecuteFilter(models, filter)), (std::vector<int>{1, 2, 3, 4, 5}));

    const ExpectedErrors logged("[TownSelectProfileEmblemLayer] unsupported sort 7");
    SortData sort("TownSelectProfileEmblemSortDialog", true, 7);
    // 7 is no supported type: an error is logged and the list comes back empty instead of
    // unsorted.
    EXPECT_TRUE(EmblemSortFilterManager::ExecuteSort(models, {0, 0}, sort).empty());
}

} // namespace
} // namespace Orvel::Profile
