/*
 * Checks the two questions about equipment whose level lies beyond the player's rank, one asked of
 * a treasure box and one of the top grade, against small tables loaded inside each test.
 */
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/lottery/equipment_level_question.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

// Piece 10 lists level 40 before 30, so the lowest level has to be searched for, not taken from
// the first row. Piece 30 has no level rows.
constexpr std::string_view Equipment = R"(
    [EquipmentSet]
    Id | GradeType
    1  | sr_grade
    2  | ur_grade
    [Equipment]
    Id | EquipmentSetId
    10 | 1
    20 | 2
    21 | 2
    30 | 1
    [EquipmentLevel]
    Id  | EquipmentId | EquipmentLevel
    101 | 10          | 40
    100 | 10          | 30
    201 | 20          | 60
    211 | 21          | 50
    [TreasureBoxSelect]
    Id | BoxItemId | ItemType  | ItemId
    1  | 500       | equipment | 10
    2  | 501       | equipment | 30
)";

TEST(LotteryEquipmentQuestion, AskedWhenTheLowestLevelLiesBeyondRankAndAllowance)
{
    LoadMasterData(Equipment);
    EXPECT_FALSE(IsPickupEquipmentAboveRank(500, 20)) << "30 is within 20 + 10";
    EXPECT_TRUE(IsPickupEquipmentAboveRank(500, 19));
    EXPECT_FALSE(IsPickupEquipmentAboveRank(999, 1)) << "a box that holds no equipment";
    // Levels 60 and 50 belong to the ur_grade set; 40 + 10 reaches 50, while 39 + 10 stops at 49.
    EXPECT_FALSE(IsTopGradeEquipmentAboveRank(40)) << "the lowest of the top grade is 50";
    EXPECT_TRUE(IsTopGradeEquipmentAboveRank(39));
}

TEST(LotteryEquipmentQuestion, MissingRowsAreLoggedAndAskNothing)
{
    LoadMasterData(Equipment);
    {
        const ExpectedErrors errors{"equipment_id: 30"};
        EXPECT_FALSE(IsPickupEquipmentAboveRank(501, 1)) << "a piece without levels";
    }
    LoadMasterData(R"(
        [EquipmentSet]
        Id | GradeType
        1  | sr_grade
    )");
    const ExpectedErrors errors{"ur_grade"};
    EXPECT_FALSE(IsTopGradeEquipmentAboveRank(1));
}

} // namespace
} // namespace Orvel::Lottery
