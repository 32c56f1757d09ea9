/*
 * Checks how avatars are found by id and how they lead on to units, characters, motions and
 * settings. Main and sub unit avatars have separate tables whose ids may overlap, so much depends
 * on which table answers first. The fixture loads the same rows before each test, and the tests
 * get at them through the UnitAvatar functions.
 */
#include "masterdata/units/avatar.h"

#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/entities/units/player_avatar_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {

namespace {

using testing::ElementsAre;
using UnitAvatar::GetSubUnitavatar;

/// Avatar 10 is of both kinds, and so is 11, whose main unit is missing. With no fragments held, only 21 can be opened.
class AvatarTest : public testing::Test {
    void SetUp() override
    {
        // The gaps matter to the tests: main unit 999 is absent, only rarity r has a setting, and
        // no skills are loaded. The avatars of sub unit 201 are listed with Index 3, 1, 2, so
        // table order and Index order differ.
        LoadMasterData(R"(
            [Character]
            Id
            for n in 1..2: {n}
            [MainUnit]
            Id  | CharacterId | UnitType
            101 | 1           | strength
            [MainUnitGroup]
            MainUnitId | MainUnitAvatarId
            101        | 10
            [SubUnit]
            Id  | CharacterId | UnitType
            201 | 1           | intelligence
            202 | 2           | agility
            [MainUnitAvatar]
            Id | Title | Name | WearableMainUnitId | DefaultHairId
            10 | Lead  | Aoi  | 101                | 5
            11 | Lost  | Aoi  | 999                | 6
            [SubUnitAvatar]
            Id | Index | WearableSubUnitId | RequiredFragment | Rarity | DefaultHairId
            10 | 1     | 202               | 5                | r      | 7
            11 | 1     | 202               | 5                | r      | 8
            22 | 3     | 201               | 5                | ssr    | 9
            20 | 1     | 201               | 5                | r      | 9
            21 | 2     | 201               | 0                | sr     | 9
            [AvatarRaritySetting]
            Rarity | MaxBreakthroughCount
            r      | 2
            [AvatarOutGameMotion]
            CharacterId | ResourceName | StartAt
            1           | wave         |
            2           | bow          |
            1           | twirl        | 2024-05-01
        )");
    }
};

} // namespace

TEST_F(AvatarTest, AnIdIsAMainUnitsBeforeItIsASubUnits)
{
    EXPECT_EQ(UnitAvatar::GetAvatarFullName(10), "LeadAoi");
    EXPECT_EQ(UnitAvatar::GetDefaultHairId(10), 5);
    EXPECT_EQ(UnitAvatar::GetUnitType(10), UnitType::strength);
    // A question about sub units is still answered from the sub unit avatar of the same id.
    EXPECT_EQ(UnitAvatar::AvatarIdToWearableSubUnitId(10), 202);
    EXPECT_EQ(UnitAvatar::GetUnitType(20), UnitType::intelligence);

    EXPECT_EQ(UnitAvatar::GetDefaultHairId(11), 6);
    // Main unit 999 leads to no character, so the answer comes through sub unit 202, which belongs
    // to character 2.
    EXPECT_EQ(UnitAvatar::AvatarIdToCharacterId(11), 2);
    EXPECT_EQ(UnitAvatar::GetMainUnitAvatar(11)->GetUnitType(), UnitType{});

    EXPECT_EQ(UnitAvatar::GetMainUnitAvatarFromCharacterId(1)->Id, 10);
    // Character 2 has a sub unit but no main unit.
    EXPECT_FALSE(UnitAvatar::GetMainUnitAvatarFromCharacterId(2));
}

TEST_F(AvatarTest, AnUnknownIdIsLoggedOncePerQuestion)
{
    ExpectedErrors errors("No such avatar. avatarId: 77");

    EXPECT_FALSE(UnitAvatar::GetMainUnit(77));
    EXPECT_FALSE(UnitAvatar::GetSubUnit(77));
    EXPECT_EQ(UnitAvatar::GetDefaultCostumeId(77), 0);
    EXPECT_EQ(UnitAvatar::AvatarIdToCharacterId(77), 0);
    EXPECT_EQ(UnitAvatar::AvatarIdToWearableSubUnitId(77), 0);
    EXPECT_FALSE(UnitAvatar::GetAvatarOutGameMotionData(77));
    // Six calls log four errors, so some of them give their null or 0 silently.
    EXPECT_EQ(errors.Count(), 4u);
}

TEST_F(AvatarTest, TheOneThatCanBeOpenedOrElseTheEarlierStandsForTheUnit)
{
    // Avatar 21 needs no fragments and beats 20 in spite of its higher Index. Neither 20 nor 22
    // can be opened, so Index 1 beats 3, whatever the rarity.
    for (const auto [preferred, other] : {std::pair(21, 20), {21, 22}, {20, 22}}) {
        EXPECT_TRUE(IsReplaceableBy(*GetSubUnitavatar(other), GetSubUnitavatar(preferred))) << other;
        EXPECT_FALSE(IsReplaceableBy(*GetSubUnitavatar(preferred), GetSubUnitavatar(other))) << other;
    }
    // Avatar 10 belongs to another sub unit, so it can't stand in for 22; nor can null.
    EXPECT_FALSE(IsReplaceableBy(*GetSubUnitavatar(22), GetSubUnitavatar(10)));
    EXPECT_FALSE(IsReplaceableBy(*GetSubUnitavatar(22), nullptr));

    // Both avatars belong to sub unit 202, neither can be opened and both have Index 1. Nothing
    // decides between them, so the answer is false and the clash is logged.
    ExpectedErrors errors("wearable_sub_unit_id(202)");
    EXPECT_FALSE(IsReplaceableBy(*GetSubUnitavatar(10), GetSubUnitavatar(11)));
}

TEST_F(AvatarTest, NeighboursGoByIndexNotByTableOrder)
{
    // True asks for the avatars up to this one and false for those from it onwards; the avatar
    // itself is included either way.
    EXPECT_THAT(GetSubUnitavatar(20)->GetPreviousOrFollowingAvatarIds(true), ElementsAre(20));
    EXPECT_THAT(GetSubUnitavatar(22)->GetPreviousOrFollowingAvatarIds(true), ElementsAre(20, 21, 22));
    EXPECT_THAT(GetSubUnitavatar(21)->GetPreviousOrFollowingAvatarIds(false), ElementsAre(21, 22));
    EXPECT_EQ(GetSubUnitavatar(21)->GetPreviousSubUnitAvatar()->Id, 20);
    EXPECT_FALSE(GetSubUnitavatar(20)->GetPreviousSubUnitAvatar());
}

TEST_F(AvatarTest, MotionsAreThoseReleasedWhenFirstAsked)
{
    FixedTime time("2024-04-01 00:00");
    // This read has to come before the clock moves. It fixes the list of avatar 20 with wave
    // alone, so twirl stays out after its release.
    ASSERT_EQ(GetSubUnitavatar(20)->AvatarOutGameMotion().size(), 1u);

    time.Set("2024-05-01 00:00");
    EXPECT_EQ(GetSubUnitavatar(20)->AvatarOutGameMotion().size(), 1u);
    // Main unit avatar 10 is of the same character but is first asked in May, so it gets both
    // motions.
    EXPECT_EQ(UnitAvatar::GetAvatarOutGameMotionData(10)->size(), 2u);
    EXPECT_TRUE(UnitAvatar::GetMainUnitAvatar(11)->AvatarOutGameMotion().empty());
}

TEST_F(AvatarTest, MissingSettingsAreLoggedOnEveryRead)
{
    ExpectedErrors rarity("rarity(ssr)");
    ExpectedErrors trait("特性スキル has no unit_type (strength)");

    EXPECT_EQ(GetSubUnitavatar(20)->RaritySetting()->MaxBreakthroughCount, 2);
    // A failed lookup is not remembered here, so two passes give two errors of each kind. The
    // lookup of rarity r above adds none.
    for (int read = 0; read < 2; ++read) {
        EXPECT_FALSE(GetSubUnitavatar(22)->RaritySetting());
        EXPECT_FALSE(UnitAvatar::GetMainUnit(10)->UnitTypeSkill());
    }
    EXPECT_EQ(rarity.Count(), 2u);
    EXPECT_EQ(trait.Count(), 2u);
}

} // namespace Orvel
