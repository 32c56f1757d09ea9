/*
 * Tests memoria cards and arcana: which skills an awakening range yields, how scores grow, when
 * missions are achieved, and what descriptions and conditions say. Small tables fix the order of
 * rows and the arithmetic, with rows deliberately out of order or overlapping; the sample game is
 * then walked to see that its cards have the rows they refer to.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_mission.h"
#include "masterdata/cards/memoria_parameters.h"
#include "masterdata/cards/memoria_skill.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/memoria_entities.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(Memoria, EachSlotGivesItsEarliestSkillInRange)
{
    LoadMasterData(R"(
        [Memoria]
        Id
        1
        [MemoriaSkillMapping]
        Id | MemoriaId | SkillNumberMajor | SkillNumberMinor | AwakeningCount
        1  | 1         | 2                | 1                | 3
        2  | 1         | 2                | 1                | 0
        3  | 1         | 1                | 2                | 2
        4  | 1         | 1                | 2                | 2
        5  | 1         | 1                | 1                | 5
        6  | 2         | 1                | 1                | 2
    )");
    const auto card = Table<MemoriaData>().FirstOrDefault(1);
    // A slot is the pair of major and minor number, and the results are ordered by it. Slot 1/1
    // has only row 5, slot 1/2 has rows 3 and 4 at the same awakening, of which the first wins,
    // and slot 2/1 takes row 2 at awakening 0 over row 1 at 3.
    EXPECT_EQ(Select(card->GetSkillMappings(0, 5), &MemoriaSkillMappingData::Id), (std::vector{5, 3, 2}));
    // Awakenings 0 and 5 now fall outside, so row 5 drops out and slot 2/1 falls back to row 1.
    EXPECT_EQ(Select(card->GetSkillMappings(1, 4), &MemoriaSkillMappingData::Id), (std::vector{3, 1}));
    // One argument asks for exactly that awakening, not for what has been unlocked up to it: row
    // 2, from awakening 0, is missing.
    EXPECT_EQ(Select(card->GetSkillMappings(2), &MemoriaSkillMappingData::Id), (std::vector{3}));
}

TEST(Memoria, CardWithoutARarityRowIsLoggedAtEveryUse)
{
    LoadMasterData("[Memoria]\nId | MemoriaRarity\n1 | ssr");
    const auto card = Table<MemoriaData>().FirstOrDefault(1);
    EXPECT_FALSE(IsOpenable(*card));
    EXPECT_EQ(card->SeriesName(), std::nullopt);

    const ExpectedErrors errors("rarity_type (ssr)");
    EXPECT_EQ(card->MaxLevel(), 1);
    EXPECT_EQ(card->MaxAwakening(), 0);
    // Neither fallback is remembered: the two calls log one message each.
    EXPECT_EQ(errors.Count(), 2);
}

TEST(Memoria, CurvesRiseInSinglePrecision)
{
    // Levels 1 to 10 lie in two stretches. The one from 0 to 10 would give a rate of 0.5
    // throughout, so the checks below also show which of the two is used.
    LoadMasterData(R"(
        [MemoriaGrowthGroupSetting]
        GrowthGroupId | LevelFrom | LevelTo | GrowthPercentageFrom | GrowthPercentageTo
        1             | 11        | 11      | 150                  | 200
        1             | 1         | 10      | 0                    | 100
        1             | 0         | 10      | 50                   | 50
        [MemoriaScore]
        Id | MemoriaGrowthGroupId | ScoreValueFrom | ScoreValueTo
        1  | 1                    | 10             | 110
    )");
    const auto curve = Table<MemoriaScoreData>().FirstOrDefault(1);
    // Level 5 is 4 of 9 steps from 1 to 10, hence 4/9. The literal is the exact single-precision
    // result.
    EXPECT_EQ(curve->GetGrowthRate(5), 0.44444442f);
    EXPECT_EQ(curve->GetValue(10), 110);
    EXPECT_EQ(curve->GetValue(11), 160) << "A stretch of one level stays at its start.";

    const ExpectedErrors errors("level (12)");
    // Past the last stretch the rate counts as 0, which leaves the starting score of 10 instead of
    // holding the highest one.
    EXPECT_EQ(curve->GetValue(12), 10);
}

TEST(Memoria, MissionsNeedEveryConditionAndPayItemsOrTheBonus)
{
    LoadSampleMasterData(R"(
        [MemoriaMissionDetail]
        MissionId | MissionType | AchievedCount
        11        | awakening   | 2
        11        | level       | 20
        12        | 9           | 0

        [MemoriaMissionReward]
        Id | RewardGroupId | ItemType        | ItemId | Quantity
        1  | 1             | free_coin       | 0      | 50
        2  | 1             | consumable_item | 8      | 1
    )");
    using enum MemoriaMissionState;
    const Table<MemoriaMissionData> missions;
    const auto forItems = missions.FirstOrDefault(11);
    const auto forSkill = missions.FirstOrDefault(12);

    // The level condition comes first although its row is second, so the details are sorted and do
    // not keep the table's order.
    EXPECT_EQ(forItems->Details().front()->MissionType, MemoriaMissionType::level);
    // The pair holds the level and the awakening count. Reaching a required value exactly is
    // enough, and falling one short in either keeps the mission in progress.
    EXPECT_EQ(forItems->GetState({20, 2}), Achieved);
    EXPECT_EQ(forItems->GetState({19, 2}), InProgress);
    EXPECT_EQ(forItems->GetState({20, 1}), InProgress);
    EXPECT_EQ(forSkill->GetState({99, 9}), InProgress) << "A condition of an unknown type is never met.";
    // None of the detail rows above belongs to mission 21, and it is achieved with nothing done.
    EXPECT_EQ(missions.FirstOrDefault(21)->GetState({0, 0}), Achieved);

    // The two kinds of reward exclude each other here: mission 11 pays items and has no bonus,
    // mission 12 the reverse.
    EXPECT_EQ(forItems->ItemRewards().size(), 2);
    EXPECT_FALSE(forItems->AwakeningBonus());
    EXPECT_TRUE(forSkill->ItemRewards().empty());
    EXPECT_EQ(forSkill->AwakeningBonus()->MemoriaId, 3001);
}

TEST(Memoria, SampleCardsHaveAllTheirRowsAtEveryLevel)
{
    LoadSampleMasterData();
    for (const MemoriaData& card : Table<MemoriaData>()) {
        SCOPED_TRACE(card.Id);
        EXPECT_EQ(card.FragmentData()->ShortName(), card.ShortName + " Piece");
        EXPECT_TRUE(card.PhotoGroup()->Photo());
        EXPECT_NE(ToItemId(ToRainbowFragmentRarity(card.MemoriaRarity)), 0);
        EXPECT_NE(Table<MemoriaResistanceParameterDetailData>().FirstOrDefault(card.Id)->Title(), "");
        // Starts at 2 because each level is compared with the one below; the score must rise
        // strictly.
        for (int level = 2; level <= card.MaxLevel(); ++level)
            EXPECT_GT(card.GetScore()->GetValue(level), card.GetScore()->GetValue(level - 1));
        // Asking for one exact awakening means that each step, 0 included, must unlock a skill of
        // its own.
        for (int awakening = 0; awakening <= card.MaxAwakening(); ++awakening)
            EXPECT_TRUE(At(card.GetSkillMappings(awakening), 0)->Skill()->SkillEffect());
    }
}

TEST(Arcanum, DescriptionTellsNoSkillFromAMissingOne)
{
    LoadMasterData(R"(
        [Arcanum]
        Id
        for n in 1..3: {n}
        [ArcanumPassiveSkill]
        ArcanumId | PassiveSkillId
        1         | 5
        2         | 6
        [PassiveSkill]
        Id | Text
        5  | Raises attack.
    )");
    const Table<ArcanumData> arcana;
    EXPECT_EQ(arcana.FirstOrDefault(1)->Description(), "Raises attack.");

    const ExpectedErrors missingSkill("id(6)");
    const ExpectedErrors noSkill("arcanum_id(3)");
    // Arcanum 2 names a skill that does not exist and yields no value; arcanum 3 names no skill
    // and yields an empty text. Both are logged, so callers can tell them apart only by the
    // result.
    EXPECT_EQ(arcana.FirstOrDefault(2)->Description(), std::nullopt);
    EXPECT_EQ(arcana.FirstOrDefault(3)->Description(), "");
}

TEST(Arcanum, ConditionsAreOrderedAndAJewelIsNeverHeld)
{
    LoadSampleMasterData(R"(
        [ArcanumResonanceItemSetting]
        Id | ArcanumId | ArcanumConditionType | ConditionId
        9  | 1         | jewel                | 5
        8  | 1         | jewel                | 6
    )");
    const auto arcanum = Table<ArcanumData>().FirstOrDefault(1);
    // Row 8 is listed second but comes first, so the settings are ordered by `Id`.
    EXPECT_EQ(arcanum->ResonanceItemSettings().front()->Id, 8);
    EXPECT_EQ(ArcanumUtility::LockConditionCount(*arcanum), 2);
    // Type and id must both match: id 5 counts as a jewel but not as an avatar.
    EXPECT_TRUE(arcanum->IsMeetResonanceItemSettingCondition(ArcanumConditionType::jewel, 5));
    EXPECT_FALSE(arcanum->IsMeetResonanceItemSettingCondition(ArcanumConditionType::avatar, 5));
    // The two calls differ only in the list, so the list decides the outcome.
    EXPECT_TRUE(ArcanumUtility::IsResonated(*arcanum, true, {3, 1}));
    EXPECT_FALSE(ArcanumUtility::IsResonated(*arcanum, true, {}));
}

} // namespace
} // namespace Orvel
