/*
 * Checks how unit skills find their battle skill and its level, and how the text parameters of a
 * passive effect are read. The same parameters mean different things under different logic types,
 * so each reader has to give 0 for what is not its own.
 */
#include "masterdata/units/battle_skill.h"

#include "masterdata/units/passive_skill.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(BattleSkill, ASkillsIdFindsItsFirstLevel)
{
    // The id 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, finding the skill named
    // Other. The first level row has that number as its own Id but belongs to skill 1, so a search
    // by the wrong column would give 9.
    LoadMasterData(R"(
        [BattleSkill]
        Id         | Name
        1          | Other
        4294967297 | High Note
        [BattleSkillLevel]
        Id         | BattleSkillId | ToLevel
        4294967297 | 1             | 9
        2          | 4294967297    | 3
        3          | 4294967297    | 1
        [MainUnitSkill]
        Id | BattleSkillId
        1  | 4294967297
        [SubUnitSkill]
        Id | BattleSkillId
        1  | 4294967297
    )");

    EXPECT_EQ(Table<MainUnitSkillData>().FirstOrDefault(1)->BattleSkill()->Name, "High Note");
    // Two levels belong to the skill, and the first in the table is taken, not the one with the
    // lowest ToLevel.
    EXPECT_EQ(Table<MainUnitSkillData>().FirstOrDefault(1)->BattleSkillLevel()->ToLevel, 3);
    EXPECT_EQ(Table<SubUnitSkillData>().FirstOrDefault(1)->BattleSkillLevel()->ToLevel, 3);
}

TEST(BattleSkill, AMissingSkillIsLoggedOnlyOnce)
{
    LoadMasterData("[MainUnitSkill]\nBattleSkillId\n7\n[SubUnitSkill]\nBattleSkillId\n7");
    ExpectedErrors skills("BattleSkillData : Id[7]");
    ExpectedErrors levels("BattleSkillLevelData : Id[7]");

    // The level is asked for four times, by main and sub unit skills alike, yet logged once, so
    // both share the memory of skill 7 being absent.
    for (int read = 0; read < 2; ++read) {
        EXPECT_FALSE(Table<MainUnitSkillData>().begin()->BattleSkill());
        EXPECT_FALSE(Table<MainUnitSkillData>().begin()->BattleSkillLevel());
        EXPECT_FALSE(Table<SubUnitSkillData>().begin()->BattleSkillLevel());
    }
    EXPECT_EQ(skills.Count(), 1u);
    EXPECT_EQ(levels.Count(), 1u);
}

TEST(PassiveSkill, ReadersTakeOnlyWhatIsMeantForThem)
{
    using enum PassiveLogicType;
    struct Case {
        PassiveLogicType logic;
        std::string param1;
        std::string param2;
        /// The state, the effect type, the skill on falling, the skill before acting and its turns.
        std::array<int, 5> read;
    };
    // Param1 may be a number or a name: dead_unit_skill reads as 90023 and
    // before_unit_action_skill as 90024. Text that is neither, such as twelve, gives 0. In the
    // last case the skill on falling is found from 90023 alone, although the logic type is
    // parameter and the effect type reads 0.
    const Case cases[] = {
        {add_state, "12", "34", {12, 0, 0, 0, 0}},
        {add_state, "twelve", "34", {0, 0, 0, 0, 0}},
        {parameter, "12", "34", {0, 0, 0, 0, 0}},
        {add_state_effect, "12", "34", {0, 12, 0, 0, 0}},
        {add_state_effect, "dead_unit_skill", "34", {0, 90023, 34, 0, 0}},
        {add_state_effect, "dead_unit_skill", "none", {0, 90023, 0, 0, 0}},
        {add_state_effect, "before_unit_action_skill", "34", {0, 90024, 0, 34, 3}},
        {parameter, "90023", "34", {0, 0, 34, 0, 0}},
    };
    for (const Case& c : cases) {
        // Param3 is 3 in each case, but it shows up as turns only where the skill before acting is
        // read.
        const PassiveSkillEffectData effect{
            .LogicType = ToInt(c.logic), .Param1 = c.param1, .Param2 = c.param2, .Param3 = "3"};
        const std::array read{
            effect.GetStateEntityId(), effect.GetEffectTypeId(), effect.GetBattleSkillIdByDeadUnitSkill(),
            effect.GetBattleSkillIdByBeforeUnitActionSkill(), effect.GetTurnValueByBeforeUnitActionSkill()};
        EXPECT_EQ(read, c.read) << c.param1;
    }

    EXPECT_EQ(PassiveSkillEffectData{.Param1 = "max_hp"}.GetUnitParameterType(), UnitParameterType::max_hp);
    // A number is converted straight to the enum, while a name must match in case as well.
    EXPECT_EQ(PassiveSkillEffectData{.Param1 = "99"}.GetUnitParameterType(), UnitParameterType{99});
    EXPECT_FALSE(PassiveSkillEffectData{.Param1 = "Max_HP"}.GetUnitParameterType());
}

} // namespace Orvel
