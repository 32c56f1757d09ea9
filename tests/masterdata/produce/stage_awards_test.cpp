/*
 * Checks which stage orders an award covers and which are too early to count, the latter depending
 * on the world's group.
 */
#include "masterdata/produce/stage_awards.h"

#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(StageAwards, ARangeMayBeOpenAtOneEndButNotAtBoth)
{
    struct Case {
        int start, end, order;
        bool isTarget;
    };
    // Zero leaves an end open, so 5 to 0 includes 999 and 0 to 10 includes even -1. Both ends
    // belong to the range, but zero at both covers nothing.
    const Case cases[] = {
        {5, 10, 4, false}, {5, 10, 5, true},  {5, 10, 10, true},  {5, 10, 11, false}, {5, 0, 4, false},
        {5, 0, 999, true}, {0, 10, -1, true}, {0, 10, 11, false}, {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        AchievementStageData award;
        award.TargetStartStageOrder = c.start;
        award.TargetEndStageOrder = c.end;
        EXPECT_EQ(award.IsTargetOrder(c.order), c.isTarget) << c.order << " in " << c.start << ".." << c.end;
    }
}

TEST(StageAwards, EarlyStagesAreIgnoredByWorldGroup)
{
    LoadMasterData(R"(
        [World]
        Id | WorldGroupId
        1  | 7
        2  | 1
        [LowerLimitStage]
        WorldGroupId | LowerLimitStageOrder
        7            | 20
        [LowerLimitLessonStage]
        WorldGroupId | LowerLimitLessonStageOrder
        7            | 5
    )");
    const AchievementStageData stage;
    const AchievementLessonStageData lesson;

    // World 1 belongs to group 7, whose limits are 20 for stages and 5 for lessons. Orders below
    // the limit are ignored, the limit itself is not.
    EXPECT_TRUE(stage.IsIgnoreTargetOrder(1, 19));
    EXPECT_FALSE(stage.IsIgnoreTargetOrder(1, 20));
    EXPECT_TRUE(lesson.IsIgnoreTargetOrder(1, 4));
    EXPECT_FALSE(lesson.IsIgnoreTargetOrder(1, 5));
    // Group 1 has no limit row, so nothing is ignored. The unknown world 3 gives the same answer
    // but also logs an error.
    EXPECT_FALSE(stage.IsIgnoreTargetOrder(2, 1));

    ExpectedErrors errors("Id[3]");
    EXPECT_FALSE(stage.IsIgnoreTargetOrder(3, 1));
}

} // namespace Orvel
