#include "tests/support/engine_test.h"
#include "tests/support/master_data.h"
#include "town/event/quests/quest_information_dialog.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// Group 1 scales opponents by 1.257 at promotion level 3, by 1.13 at level 4 and not at all at level 2.
class NpcLevels : public EngineTest {
public:
    NpcLevels()
    {
        LoadMasterData(R"(
            [RaidNpcLevelCorrectionGroup]
            Id
            1

            [RaidNpcLevelCorrection]
            Id | QuestLevelCorrectionGroupId | Level | NpcLevel
            1  | 1                           | 2     | 1
            2  | 1                           | 3     | 1.257
            3  | 1                           | 4     | 1.13)");
    }
};

TEST_F(NpcLevels, TheFactorIsCutToHundredthsInSinglePrecisionAndTheLevelTruncated)
{
    const struct {
        int level;
        int promotionLevel;
        int shown;
    } cases[] = {
        {37, 3, 46},   // 1.25 x 37 = 46.25
        {100, 4, 113}, // in double precision 1.13 would be cut to 1.12
        {37, 2, 37},
        {37, 9, 37}, // no row for that level
    };
    for (const auto& [level, promotionLevel, shown] : cases)
        EXPECT_EQ(GameEventQuestEnemyInformationIcon::CorrectedLevel(level, 1, promotionLevel), shown)
            << level << " at " << promotionLevel;
    EXPECT_EQ(GameEventQuestEnemyInformationIcon::CorrectedLevel(37, 2, 3), 37) << "another group";
}

} // namespace
} // namespace Orvel
