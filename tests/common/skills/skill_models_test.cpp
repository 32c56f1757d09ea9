/*
 * Checks the models behind a skill cell and its icon, which can be filled from a player's skill
 * record, from a master row of a main unit's skill or from a trait row. Each source goes through
 * one shared check, ExpectShows, that compares the whole visible state. The lock of a master skill
 * is tried against several counts of added levels, which the models may read from the SkillEntity
 * in the repository. Null sources have to give an empty cell.
 */
#include "common/skills/skill_models.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/units/skill_entity.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

namespace Orvel::Skill {
namespace {

class SkillModels : public ::testing::Test {
protected:
    SkillModels() { LoadSampleMasterData(); }
    // The repository outlives the fixture, so the entity is removed lest its count reach a later
    // test.
    ~SkillModels() override { EntityRepository::Clear<SkillEntity>(); }

    // Stores an entity with no skill records, just the count; a further call replaces the one
    // before.
    static void AddedLevels(int count)
    {
        EntityRepository::Set(New<SkillEntity>(std::vector<Ref<BattleSkillLevelInfo>>{}, count));
    }
};

// The current and next-level values differ (26 and 28 SP, for instance), so a check can tell which
// of them the model took.
Ref<BattleSkillLevelInfo> Held(bool isOpen)
{
    const auto info = New<BattleSkillLevelInfo>();
    info->battle_skill_id = 100;
    info->is_open = isOpen;
    info->opened_player_rank = 12;
    info->skill_level = 3;
    info->skill_effect_text = "now";
    info->skill_effect_text_of_next_level = "next";
    info->sp = 26;
    info->sp_of_next_level = 28;
    return info;
}

// The name and effect are views, so the strings behind them must outlive the check; levelText is a
// local for that reason.
struct Expected {
    const char* source;
    SkillIcon::Type iconType;
    int64_t skillId;
    bool isLocked, isTooltipEnabled, isLevelVisible;
    int level;
    std::string_view name, effect;
    bool isSpVisible;
    int sp, condition;
    bool isGrayout, isMainUnit;
};

void ExpectShows(const SkillInformationCellModel& model, const Expected& e)
{
    SCOPED_TRACE(e.source);
    // A failed ASSERT leaves this helper alone, and the caller goes on to its next source. The
    // trace says which one failed.
    ASSERT_FALSE(model.IsEmpty());
    const SkillLevelIconModel& icon = model.IconModel();
    EXPECT_EQ(icon.IconType(), e.iconType);
    EXPECT_EQ(icon.SkillId(), e.skillId);
    EXPECT_EQ(icon.IsLocked(), e.isLocked);
    // The condition is visible exactly when the icon is locked, so one expected value serves both.
    EXPECT_EQ(model.IsConditionVisible(), e.isLocked);
    EXPECT_EQ(icon.IsTooltipEnabled(), e.isTooltipEnabled);
    EXPECT_EQ(icon.IsLevelVisible(), e.isLevelVisible);
    EXPECT_EQ(icon.Level(), e.level);
    EXPECT_EQ(model.SkillName(), e.name);
    EXPECT_EQ(model.EffectText(), e.effect);
    EXPECT_EQ(model.IsSpVisible(), e.isSpVisible);
    EXPECT_EQ(model.Sp(), e.sp);
    EXPECT_EQ(model.Condition(), e.condition);
    EXPECT_EQ(model.IsGrayout(), e.isGrayout);
    EXPECT_EQ(model.IsMainUnit(), e.isMainUnit);
    EXPECT_TRUE(model.IsCenter());
}

TEST_F(SkillModels, EachSourceFillsTheCellAndItsIcon)
{
    AddedLevels(0);
    const Row<MainUnitSkillData> skill = Table<MainUnitSkillData>().FirstOrDefault(1);
    const Row<MainUnitTypeSkillData> trait = Table<MainUnitTypeSkillData>().FirstOrDefault(2);
    ASSERT_TRUE(skill && trait);
    // The text, SP and rank are read from the rows, so the expectations follow the sample table.
    const std::string levelText = skill->BattleSkillLevel()->BaseSkillEffectText;
    const int levelSp = skill->BattleSkillLevel()->MaxSp;

    const auto B = SkillIcon::Type::Battle;
    // The record has an id but no name: Power Chord is found through skill id 100.
    ExpectShows(SkillInformationCellModel(Held(true), false),
                {"held", B, 100, false, true, true, 3, "Power Chord", "now", true, 26, 12, false, false});
    // Here the second argument asks for the next level: 3 becomes 4, and the text and SP come from
    // the next-level fields. The record is not open, so the icon is locked, yet its tooltip stays
    // on.
    ExpectShows(SkillInformationCellModel(Held(false), true, false),
                {"held, next level", B, 100, true, true, true, 4, "Power Chord", "next", true, 28, 12, false, false});
    ExpectShows(SkillInformationCellModel(skill, true, true, true),
                {"master, unlocked", B, 100, false, false, true, 1, "Power Chord", levelText, true, levelSp,
                 skill->OpenPlayerRank, true, false});
    ExpectShows(SkillInformationCellModel(skill, false, false, true),
                {"master, not unlocked", B, 100, true, false, false, 1, "Power Chord", levelText, true, levelSp,
                 skill->OpenPlayerRank, false, false});
    // A trait shows no SP and no condition, so both read 0, and its level is the 7 passed in.
    ExpectShows(SkillInformationCellModel(trait, true, true, 7),
                {"trait", SkillIcon::Type::MainUnit, 2, false, false, true, 7, trait->Name, trait->Text, false, 0, 0,
                 true, true});
}

TEST_F(SkillModels, AMasterSkillNotYetUnlockedShowsItsLockWhateverTheAddedLevels)
{
    const Row<MainUnitSkillData> skill = Table<MainUnitSkillData>().FirstOrDefault(1);
    const int needed = skill->BattleSkillLevel()->MaxNeedAddedLevelCount;
    // Above 0, so that needed - 1 is a real count and the cases lie below, on and above the
    // threshold.
    ASSERT_GT(needed, 0);

    struct Case {
        int added;
        bool isUnlocked, isLocked;
    };
    // The last two cases have the same count, needed + 5, and differ in the flag alone, so it is
    // the flag that opens the lock.
    for (const Case c : {Case{needed - 1, false, true}, Case{needed, false, true}, Case{needed + 5, false, true},
                         Case{needed + 5, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.added << " added, unlocked " << c.isUnlocked);
        AddedLevels(c.added);
        EXPECT_EQ(SkillLevelIconModel(*skill, c.isUnlocked, true).IsLocked(), c.isLocked);
        EXPECT_EQ(SkillInformationCellModel(skill, c.isUnlocked, false, true).IsConditionVisible(), c.isLocked);
    }
}

TEST_F(SkillModels, AMissingSourceGivesAnEmptyCell)
{
    EXPECT_TRUE(SkillInformationCellModel().IsEmpty());
    // Each null is typed to choose its constructor, which has to test for null before it reads
    // anything.
    EXPECT_TRUE(SkillInformationCellModel(Ref<BattleSkillLevelInfo>(), false).IsEmpty());
    EXPECT_TRUE(SkillInformationCellModel(Row<MainUnitSkillData>(), true, false, true).IsEmpty());
    EXPECT_TRUE(SkillInformationCellModel(Row<MainUnitTypeSkillData>(), false, true, 1).IsEmpty());
    // An empty cell still hands out an icon model that can be asked.
    EXPECT_FALSE(SkillInformationCellModel().IconModel().IsLocked());
}

} // namespace
} // namespace Orvel::Skill
