/*
 * Checks that a world group's universal follows the latest season that has started, by moving a
 * fixed clock across the season starts.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/social/worlds.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(Worlds, ChangeUniversalWhenASeasonStarts)
{
    LoadMasterData(R"(
        [GvgSeason]
        Id | StartDate
        1  | 2024-01-01 00:00:00
        5  | 2024-05-01 00:00:00

        [Universal]
        Id
        for n in 1..3: {n}

        [WorldGroup]
        Id
        1

        [WorldGroupAssignment]
        Id | WorldGroupId | UniversalId | StartSeasonId
        1  | 1            | 2           | 5
        2  | 1            | 3           | 5
        3  | 1            | 1           | 1
    )");
    const auto group = Table<WorldGroupData>().FirstOrDefault(1);
    FixedTime time("2024-04-30 12:00");
    // Assignment 3 is last in the table but belongs to season 1, the one season running so far.
    EXPECT_EQ(group->Universal()->Id, 1);
    time.Set("2024-05-01 12:00");
    // Assignments 1 and 2 both start with season 5, and the later row wins.
    EXPECT_EQ(group->Universal()->Id, 3);

    time.Set("2023-12-01 12:00");
    const ExpectedErrors unassigned("belongs to no universal");
    // Before the first season no assignment applies, so the group has no universal.
    EXPECT_FALSE(group->Universal());
}

} // namespace
} // namespace Orvel
