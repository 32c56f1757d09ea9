/*
 * Checks how a mission row is judged against the condition rows that carry its id, and how it
 * finds the rewards of its group. Each test loads its tables first, then looks the mission up and
 * asks it for its state or its rewards.
 */
#include "masterdata/units/sub_unit_mission.h"

#include "masterdata/units/passive_skill.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(SubUnitMission, IsAchievedOnceEveryConditionThatTheClientCanJudgeIsMet)
{
    LoadMasterData(R"(
        [SubUnitMission]
        Id
        for n in 1..4: {n}
        [SubUnitMissionCondition]
        MissionId | MissionType        | AchievedCount
        1         | star_level         | 5
        1         | total_battle_point | 1000
        2         | personal_equipment | 0
        3         | 9                  | 0
    )");
    const auto judge = [](int id, int64_t power, int stars) {
        return Table<SubUnitMissionData>().FirstOrDefault(id)->Judge({power, stars});
    };
    using enum SubUnitMissionState;

    EXPECT_EQ(judge(1, 1000, 5), Achieved);
    // 1 << 32 has only zeros in its low 32 bits, so a power cut down to an int would read 0 and
    // miss the 1000.
    EXPECT_EQ(judge(1, int64_t{1} << 32, 5), Achieved);
    EXPECT_EQ(judge(1, 999, 5), InProgress);
    EXPECT_EQ(judge(1, 1000, 4), InProgress);
    EXPECT_EQ(judge(2, 1000, 5), InProgress);

    // Kind 9 has no name and mission 4 has no condition rows. Both log an error and stay
    // InProgress, so an empty list does not count as everything met.
    ExpectedErrors unknownKind("SubUnitMissionType(9)");
    ExpectedErrors noConditions("The training mission's condition does not exist");
    EXPECT_EQ(judge(3, 1000, 5), InProgress);
    EXPECT_EQ(judge(4, 1000, 5), InProgress);
}

TEST(SubUnitMission, ListsItsRewardsInOrder)
{
    LoadSampleMasterData(R"(
        [SubUnitMissionItemReward]
        RewardGroupId | ItemType        | ItemId | Order
        1             | consumable_item | 5      | 2
        2             | consumable_item | 4      | 0
        1             | consumable_item | 3      | 1
    )");
    // Group 1 holds items 5 and 3; Order 1 puts item 3 first, although its row comes last.
    const auto mission = Table<SubUnitMissionData>().FirstWhere(&SubUnitMissionData::RewardGroupId, 1);

    const auto items = mission->ItemRewards();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Name(), "Lesson Notes");
    EXPECT_EQ(mission->ParameterRewards().at(0)->PassiveSkill()->Name, "Stamina");
}

} // namespace Orvel
