/*
 * Tests which units a memoria skill favours, when that bonus is valid, and how effect rates add
 * up. A unit is checked against single scope tests, then against groups of them, then through a
 * mapping that also looks at the clock. The scope and rate tests bring their own tables; those on
 * dates and game modes use the sample game.
 */
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/item_type.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

// The two units differ in position, unit, character, type and avatar but share their rarity, so a
// case that tells them apart by rarity must also look at the position.
constexpr ScopedUnit Center{true, 101, 1, UnitType::strength, 1011, AvatarRarity::ssr};
constexpr ScopedUnit Member{false, 202, 2, UnitType::agility, 2021, AvatarRarity::ssr};

TEST(MemoriaSkill, EachKindOfScopeTestPicksItsUnits)
{
    LoadMasterData(R"(
        [CharacterGroupMember]
        GroupId | CharacterId
        5       | 1
        6       | 2
        [AvatarGroupMember]
        GroupId | AvatarId
        5       | 2021
    )");
    using enum MemoriaAvatarIdentificationType;
    // Zero is not treated alike: `main_unit_unit` with 0 accepts the center whatever its unit,
    // while `sub_unit_unit` with 0 matches nobody. Both units are ssr, yet `rarity_type` accepts
    // only the member. Group 5 exists in both group tables with different contents, so mixing up
    // the tables would swap the last two group results. `everyone` accepts neither unit.
    const struct {
        MemoriaAvatarIdentificationType type;
        int value;
        bool acceptsCenter;
        bool acceptsMember;
    } cases[] = {
        {main_unit, 0, true, false},
        {main_unit_unit, 0, true, false},
        {main_unit_unit, 101, true, false},
        {main_unit_unit, 202, false, false},
        {main_unit_avatar, 1011, true, false},
        {main_unit_avatar, 2021, false, false},
        {sub_unit, 0, false, true},
        {sub_unit_unit, 202, false, true},
        {sub_unit_unit, 0, false, false},
        {sub_unit_avatar, 2021, false, true},
        {sub_unit_avatar, 1011, false, false},
        {character, 1, true, false},
        {unit_type, 2, false, true},
        {rarity_type, 4, false, true},
        {character_group, 5, true, false},
        {avatar_group, 5, false, true},
        {everyone, 0, false, false},
    };
    for (const auto& [type, value, acceptsCenter, acceptsMember] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", type, value));
        MemoriaUnitScopeDetailSettingData scope;
        scope.AvatarIdentificationType = type;
        scope.Value = value;
        EXPECT_EQ(scope.IsBonus(Center), acceptsCenter);
        EXPECT_EQ(scope.IsBonus(Member), acceptsMember);
    }
}

TEST(MemoriaSkill, UnitMustPassEveryTestOfOneGroup)
{
    // The rows of the two groups are interleaved, so they must be gathered by `GroupNumber` and
    // not by adjacency. The center passes `main_unit` but fails character 2 in group 1, and fails
    // `sub_unit` in group 2. The member passes both tests of group 2, which is enough.
    LoadMasterData(R"(
        [MemoriaSkill]
        Id | TargetGroupId
        1  | 1
        2  | 2
        [MemoriaUnitScopeDetailSetting]
        TargetGroupId | GroupNumber | AvatarIdentificationType | Value
        1             | 1           | main_unit                | 0
        1             | 2           | sub_unit                 | 0
        1             | 1           | character                | 2
        1             | 2           | unit_type                | 2
    )");
    const Table<MemoriaSkillData> skills;
    EXPECT_FALSE(skills.FirstOrDefault(1)->IsBonusUnit(Center));
    EXPECT_TRUE(skills.FirstOrDefault(1)->IsBonusUnit(Member));
    // Skill 2 points to a target group without rows: no test at all means no bonus, not a bonus
    // for everybody.
    EXPECT_FALSE(skills.FirstOrDefault(2)->IsBonusUnit(Member));
}

TEST(MemoriaSkill, LimitedSkillEndsAnInstantBeforeAnAvatarBonus)
{
    LoadSampleMasterData();
    const auto limited = Table<MemoriaSkillMappingData>().FirstOrDefault(120);
    const auto lasting = Table<MemoriaSkillMappingData>().FirstOrDefault(110);
    // Only the character and the avatar are set; the other fields keep their defaults.
    const ScopedUnit leader{.characterId = 1, .avatarId = 2012};

    FixedTime time("2019-12-31 23:59:59");
    EXPECT_TRUE(limited->IsOutOfDate());

    time.Set("2020-01-01 00:00:00");
    EXPECT_TRUE(limited->IsBonusUnit(leader));
    // The skill itself accepts this unit, but the lasting mapping does not report a bonus, so the
    // two `IsBonusUnit` methods are not interchangeable.
    EXPECT_TRUE(lasting->Skill()->IsBonusUnit(leader));
    EXPECT_FALSE(lasting->IsBonusUnit(leader));

    // At this same second the limited mapping has already ended while the avatar bonus schedule
    // still runs, so the two treat their last instant differently.
    time.Set("2030-06-30 23:59:59");
    EXPECT_FALSE(limited->IsBonusUnit(leader));
    EXPECT_FALSE(lasting->IsOutOfDate());
    EXPECT_FALSE(Table<AvatarBonusScheduleData>().FirstOrDefault(1)->IsOutOfDate());
}

TEST(MemoriaSkill, BonusesCompound)
{
    LoadMasterData(R"(
        [MemoriaSkillEffect]
        EffectType       | Param1 | Param2 | Param3 | Param4
        event_gain_bonus | medal  | 3      | ratio  | 0.1
        event_gain_bonus | 190    | 3      | 1      | 0.2
        event_gain_bonus | medal  | 1      | ratio  | 0.1
        event_gain_bonus | Medal  | 3      | ratio  | 0.9
        parameter_up     | attack | ratio  | 0.25   | 0
        parameter_up     | max_hp | ratio  | lots   | 0
    )");
    using enum MemoriaEffectType;
    const auto effects = Table<MemoriaSkillEffectData>().All();
    // The first two rows count and compound: 1.1 * 1.2 - 1 = 0.32. "190" is read as the same item
    // type as "medal", and "1" as "ratio". "Medal" with a capital is not recognised, or its 0.9
    // would show. The exact comparison pins the single-precision result.
    EXPECT_EQ(MemoriaBonusRateSum(effects, event_gain_bonus, ItemType::medal, 3), 0.32000005f);
    // The last argument is a rate to start from: 1.5 * 1.1 - 1 = 0.65, with the one row for item
    // 1.
    EXPECT_FLOAT_EQ(MemoriaBonusRateSum(effects, event_gain_bonus, ItemType::medal, 1, 0.5f), 0.65f);
    // The value "lots" is no number and adds nothing, which leaves 0.25.
    EXPECT_EQ(MemoriaBonusRateSum(effects, parameter_up, {}, 0), 0.25f);
    EXPECT_EQ(MemoriaBonusRateSum(effects, stage_gain_rate_up, {}, 0), 0);
}

TEST(MemoriaSkill, AskingAnEffectForWhatItLacksIsLogged)
{
    MemoriaSkillEffectData effect;
    effect.EffectType = MemoriaEffectType::stage_gain_rate_up;
    effect.Param1 = "4";

    const ExpectedErrors once("SetId does not support EffectType (stage_gain_rate_up)");
    const ExpectedErrors always("ParameterUp does not support EffectType (stage_gain_rate_up)");
    // Two rounds tell the logging apart: the unsupported `SetId` is reported the first time only
    // and still returns the parsed parameter, while `ParameterUp` is reported at each use and
    // returns nothing.
    for (int use = 0; use < 2; ++use) {
        EXPECT_EQ(effect.SetId(), 4);
        EXPECT_FALSE(effect.ParameterUp());
    }
    EXPECT_EQ(once.Count(), 1);
    EXPECT_EQ(always.Count(), 2);
}

TEST(MemoriaSkill, OnlyTheRaidModeNamesEvents)
{
    LoadSampleMasterData();
    const Table<MemoriaModeSettingData> modes;
    EXPECT_TRUE(modes.FirstWhere(&MemoriaModeSettingData::GameMode, GameMode::guild_raid)->EventSettings().empty());

    const auto events = modes.FirstWhere(&MemoriaModeSettingData::GameMode, GameMode::raid)->EventSettings();
    EXPECT_EQ(events.size(), 7);
    for (const auto& event : events)
        EXPECT_TRUE(event->Raid());
}

} // namespace
} // namespace Orvel
