/*
 * Checks the order of guild icons under both sort types and directions, and the answer to a sort
 * type that does not exist. A small table of characters and icons is loaded, the whole icon table
 * goes through the sort, and the resulting ids are compared. Icons of graduated characters form a
 * block at the end that the chosen key and direction leave alone.
 */
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/guild/guild.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/guild/dialogs/guild_icon_sort_manager.h"

#include <gtest/gtest.h>

namespace Orvel::Guild {
namespace {

using GuildIconSortManager::SortType;

/// Aoi and Hinata are in the group; Sakura graduated after Yuzu. Icons 1 and 5 share a reading.
void LoadIcons()
{
    LoadMasterData(R"(
        [Character]
        Id | Name   | GraduateDate
        1  | Aoi    |
        2  | Hinata |
        3  | Sakura | 2021-06-01 00:00:00
        4  | Yuzu   | 2020-06-01 00:00:00

        [GuildIcon]
        Id | CharacterId>Character | RegistrationDate    | Phonetic | Name
        1  | 1                     | 2021-01-01 00:00:00 | b        | One
        2  | 2                     | 2022-01-01 00:00:00 | a        | Two
        3  | 3                     | 2023-01-01 00:00:00 | a        | Three
        4  | 4                     | 2019-01-01 00:00:00 | c        | Four
        5  | 1                     | 2023-01-01 00:00:00 | b        | Five
    )");
}

std::vector<int> SortedIds(SortType type, bool isAscending)
{
    SortData sort("TownGuildIconSortDialog", isAscending, ToInt(type));
    std::vector<Row<GuildIconData>> icons;
    // The loop variable has to be a reference because its address is kept: the address of a copy
    // made for each pass would not outlive that pass.
    for (const GuildIconData& icon : Table<GuildIconData>())
        icons.push_back(RefTo(&icon));
    std::vector<int> ids;
    for (const Row<GuildIconData>& icon : GuildIconSortManager::ExecuteSort(icons, sort))
        ids.push_back(icon->Id);
    return ids;
}

TEST(GuildIconSort, GraduatesComeLastInTheirOrderOfLeavingAndTiesFallToTheOtherKey)
{
    LoadIcons();
    struct Case {
        SortType type;
        bool isAscending;
        std::vector<int> ids;
    };
    // Icon 4 precedes icon 3 in all four lists, as Yuzu left in 2020 and Sakura in 2021. Neither
    // icon 3's late registration nor its early reading moves it forward. Descending by reading, 5
    // comes before 1 because the tie on b falls to the later date.
    const Case cases[] = {
        {SortType::RegistrationDate, false, {5, 2, 1, 4, 3}},
        {SortType::RegistrationDate, true, {1, 2, 5, 4, 3}},
        // Icons 1 and 5 read alike: the registration date decides, in the same direction.
        {SortType::Syllabary, true, {2, 1, 5, 4, 3}},
        {SortType::Syllabary, false, {5, 1, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", ToString(c.type), c.isAscending));
        EXPECT_EQ(SortedIds(c.type, c.isAscending), c.ids);
    }
}

TEST(GuildIconSort, AnUnknownSortTypeIsLoggedAndSortsToNothing)
{
    LoadIcons();
    const ExpectedErrors logged("[GuildIconSortManager.SortType] unsupported sort: 7");
    // The cast makes a value outside the enum. The sort then returns an empty list, not the icons
    // in their original order.
    EXPECT_TRUE(SortedIds(static_cast<SortType>(7), true).empty());
    EXPECT_EQ(GuildIconSortManager::GetSortLabel(static_cast<SortType>(7)), "");
}

} // namespace
} // namespace Orvel::Guild
