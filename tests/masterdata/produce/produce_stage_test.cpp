/*
 * Checks what a produce stage shows and expects: its drops, the chance of equipment, the opponent,
 * and when stages and lessons open. A stage leads to drops by two paths, its own DropId for the
 * normal rewards and its boss setting's DropId for the others. From a drop the path goes through
 * setting groups and weighted settings to items or equipment. The fixture loads one small set of
 * linked tables before each of its tests, while the later tests load their own.
 */
#include "masterdata/produce/produce_lesson.h"

#include "masterdata/produce/produce_npc.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {

namespace {

using testing::ElementsAre;
using Item = ProduceStageBase::ItemInfo;

/// Drop 1 has equipment and items, 2 items alone, 3 no weight and 4 no settings. Stage 4's boss is missing.
class ProduceStageTest : public testing::Test {
protected:
    static Row<ProduceStageData> Stage(int id) { return Table<ProduceStageData>().FirstOrDefault(id); }

    void SetUp() override
    {
        // Rows stand out of order and some references lead nowhere on purpose: unit 5 comes before
        // 4, thumbnail 9 and boss 9 do not exist, and boss 2 names a deck without units. The
        // expected numbers below depend on these weights and orders.
        LoadMasterData(R"(
            [ProduceStage]
            Id | DropId | BossSettingId | EquipmentThumbnailSettingId
            1  | 1      | 1             | 1
            2  | 0      | 2             | 9
            3  | 3      | 2             | 1
            4  | 4      | 9             | 1
            [ProduceBossSetting]
            Id | NpcDeckId | DropId
            1  | 1         | 2
            2  | 2         | 1
            [ProduceEquipmentThumbnailSetting]
            Id
            1
            [ProduceDropSettingGroup]
            Id | DropId | MaxDropQuantity
            10 | 1      | 2
            11 | 1      | 9
            20 | 2      | 1
            30 | 3      | 1
            40 | 4      | 1
            [ProduceDropSetting]
            Id  | DropSettingGroupId | DropType  | Weight
            100 | 10                 | equipment | 1
            101 | 10                 | item      | 3
            110 | 11                 | item      | 1
            111 | 11                 | blank     | 1
            200 | 20                 | item      | 1
            300 | 30                 | equipment | 0
            [ProduceDropItem]
            with ItemType = medal
            DropSettingId | ItemId | Order | IsRare | RarityType
            110           | 1      | 2     | false  | normal
            101           | 2      | 2     | false  | normal
            101           | 3      | 1     | false  | normal
            101           | 1      | 3     | true   | normal
            101           | 1      | 4     | false  | high
            111           | 8      | 0     | false  | normal
            200           | 5      | 1     | false  | normal
            [ProduceDropEquipment]
            DropSettingId | DropEquipmentGroupId | WeightCoefficient
            100           | 1                    | 1
            100           | 2                    | 3
            300           | 1                    | 1
            [ProduceDropEquipmentGroupDetail]
            DropEquipmentGroupId | Grade   | Weight
            1                    | d_grade | 2
            2                    | c_grade | 2
            [ProduceNpcUnit]
            Id | NpcDeckId | NpcId
            5  | 1         | 50
            4  | 1         | 40
            [ProduceNpc]
            Id
            40
            50
        )");
    }
};

Item Medal(int id, ProduceDropRarityType rarity = ProduceDropRarityType::normal)
{
    return {ItemType::medal, id, rarity};
}

} // namespace

TEST_F(ProduceStageTest, ListsEachDropOnceInDisplayOrder)
{
    EXPECT_THAT(Stage(1)->NormalDropSettingGroupIds(), ElementsAre(10, 11));
    // Sorted by Order across both groups: 3 at 1, then 1 and 2 at 2. Medal 1 at Order 3 repeats
    // one already listed, as IsRare does not set items apart, but at Order 4 its rarity is high,
    // which makes it another item. Medal 8 is left out because its setting is blank.
    EXPECT_THAT(Stage(1)->NormalDropItems(),
                ElementsAre(Medal(3), Medal(1), Medal(2), Medal(1, ProduceDropRarityType::high)));
    // Comes from the boss: stage 1 has boss 1, whose drop 2 holds only medal 5.
    EXPECT_THAT(Stage(1)->DropItems(), ElementsAre(Medal(5)));
    EXPECT_THAT(Stage(2)->NormalDropItems(), ElementsAre());
}

TEST_F(ProduceStageTest, ShowsEquipmentOnlyWithALabelForIt)
{
    // Drop 1 contains equipment and thumbnail 1 exists. The next check follows the boss to drop 2,
    // which has items alone.
    EXPECT_TRUE(Stage(1)->IsNormalClearRewardEquipment());
    EXPECT_FALSE(Stage(1)->IsClearRewardEquipment());
    // Stages 3 and 2 share boss 2 and so drop 1 with its equipment. Only the thumbnail differs:
    // stage 2 names 9, which does not exist.
    EXPECT_TRUE(Stage(3)->IsClearRewardEquipment());
    EXPECT_FALSE(Stage(2)->IsClearRewardEquipment());
}

TEST_F(ProduceStageTest, ExpectsOnlyTheEquipmentThatIsKept)
{
    using enum EquipmentGradeType;

    // Group 10 draws up to 2 times, with equipment weighing 1 of 1 + 3, so 2 * 1/4 = 0.5. Group 11
    // has no equipment and adds nothing despite its 9 draws.
    EXPECT_EQ(Stage(1)->CalcEquipmentDropExpectedValue({}), 0.5f);
    // The grades passed in are those not kept. The coefficients are 1 and 3 with equal detail
    // weights, so d_grade is a quarter of the equipment, and 0.5 * 3/4 = 0.375 remains.
    EXPECT_EQ(Stage(1)->CalcEquipmentDropExpectedValue({d_grade}), 0.375f);
    EXPECT_EQ(Stage(1)->CalcEquipmentDropExpectedValue({d_grade, c_grade}), 0.0f);
}

TEST_F(ProduceStageTest, ADropWithNothingToDrawExpectsNoEquipment)
{
    ExpectedErrors errors("ProduceDropSettingGroup[40]");

    // Stage 2 has no drop, stage 3 a total weight of zero and stage 4 a group without settings.
    // Dividing by that zero total would give NaN, which equals nothing. Only the missing settings
    // are reported as an error.
    for (const int id : {2, 3, 4})
        EXPECT_EQ(Stage(id)->CalcEquipmentDropExpectedValue({}), 0.0f) << id;
}

TEST_F(ProduceStageTest, TheOpponentIsTheLeaderOfTheBossesDeck)
{
    // Unit 4 leads the deck, although unit 5 is listed first.
    EXPECT_EQ(Stage(1)->TopNpcData()->Id, 40);
    // Boss 2 exists but its deck has no units, which gives no opponent and no error. A missing
    // boss, as for stage 4 below, is reported.
    EXPECT_FALSE(Stage(2)->TopNpcData());

    ExpectedErrors errors("ボス設定 has no Id[9]");
    EXPECT_FALSE(Stage(4)->TopNpcData());
    EXPECT_TRUE(Stage(4)->DropItems().empty());
}

TEST(ProduceStage, TargetTimeIncludesThePausesAroundABattle)
{
    LoadSampleMasterData("[ProduceStage]\nId | MinBattleSeconds\n1 | 20");

    // The pauses add 10 seconds to the stage's minimum of 20, making 30.
    EXPECT_EQ(Table<ProduceStageData>().FirstOrDefault(1)->TargetBattleSeconds(), 20 + 3 + 3 + 4);
}

TEST(ProduceStage, ALessonStartsWithItsArea)
{
    FixedTime time("2024-04-01 04:59:59");
    LoadMasterData(
        "[ProduceLessonArea]\nId | StartAt\n1 | 2024-04-01 05:00\n[ProduceLessonStage]\nId | AreaId\n1 | 1\n2 | 9");
    const Table<ProduceLessonStageData> lessons;

    EXPECT_FALSE(lessons.FirstOrDefault(1)->IsStarted());
    // Moves the clock from 04:59:59 to exactly 05:00:00, so the starting moment itself counts as
    // started.
    time.Advance(TimeSpan(0, 0, 1));
    EXPECT_TRUE(lessons.FirstOrDefault(1)->IsStarted());

    ExpectedErrors errors("エリア has no Id[9]");
    // The rank and progress given are ample, so the missing area 9 alone keeps the lesson closed.
    EXPECT_FALSE(lessons.FirstOrDefault(2)->IsOpened({.ClearedMaxLessonStageNumber = 1, .PlayerRank = 99}));
}

TEST(ProduceStage, TheProgressClearsAStageAndOpensTheOneAfterIt)
{
    LoadSampleMasterData("[ProduceStage]\nId | Number\n3 | 3\n[ProduceLessonArea]\nId | MinRequiredRank\n1 | 10\n"
                         "[ProduceLessonStage]\nId | Number | AreaId\n3 | 3 | 1");
    const auto stage = Table<ProduceStageData>().FirstOrDefault(3);
    const auto lesson = Table<ProduceLessonStageData>().FirstOrDefault(3);
    struct Case {
        ProduceProgress progress;
        bool isCleared;
        bool isUnlocked;
    };
    // Number 3 is cleared once the highest cleared number reaches 3 and unlocked once it reaches
    // 2, the one before. With no progress at all, neither holds.
    for (const auto& [progress, isCleared, isUnlocked] : std::vector<Case>{
             {{}, false, false},
             {{.ClearedMaxStageNumber = 1, .ClearedMaxLessonStageNumber = 1, .PlayerRank = 10}, false, false},
             {{.ClearedMaxStageNumber = 2, .ClearedMaxLessonStageNumber = 2, .PlayerRank = 10}, false, true},
             {{.ClearedMaxStageNumber = 3, .ClearedMaxLessonStageNumber = 3, .PlayerRank = 10}, true, true},
         }) {
        // Only labels a failure; -1 stands for progress without a number.
        const auto number = progress.ClearedMaxStageNumber.value_or(-1);
        EXPECT_EQ(stage->IsCleared(progress), isCleared) << number;
        EXPECT_EQ(stage->IsUnlocked(progress), isUnlocked) << number;
        EXPECT_EQ(lesson->IsCleared(progress), isCleared) << number;
        EXPECT_EQ(lesson->IsUnlocked(progress), isUnlocked) << number;
    }

    // A lesson also waits for the rank of its area.
    EXPECT_FALSE(lesson->IsUnlocked({.ClearedMaxLessonStageNumber = 3, .PlayerRank = 9}));
    // A rank that is not given counts as too low, just as 9 does against the required 10.
    EXPECT_FALSE(lesson->IsUnlocked({.ClearedMaxLessonStageNumber = 3}));
}

} // namespace Orvel
