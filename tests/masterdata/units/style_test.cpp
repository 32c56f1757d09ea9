/*
 * Checks which costumes and raid bonuses a theme has at a given time, and how a costume or hair id
 * leads to the names of its model resources. The resource lookups go through several linked
 * tables, and a break at the first link is treated differently from one further on: the first
 * falls back on the avatar's default, the others fail.
 */
#include "masterdata/units/style.h"

#include "base/containers/collections.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/units/model_resource.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(Style, AThemeGainsCostumesAsTheyAreReleased)
{
    FixedTime time("2024-04-01 00:00");
    // The second costume is already out but belongs to theme 2, so theme 1 starts with none.
    LoadMasterData("[CostumeTheme]\nId\n1\n[Costume]\nThemeId | StartAt\n1 | 2024-05-01\n2 |");
    const auto theme = Table<CostumeThemeData>().FirstOrDefault(1);

    EXPECT_FALSE(theme->AnyCostumes());
    time.Set("2024-05-01 00:00");
    // The same row object sees the new costume, so the earlier empty answer was not kept.
    EXPECT_EQ(theme->Costumes().size(), 1u);
}

TEST(Style, AThemeEarnsOneBonusInEachRunningEvent)
{
    FixedTime time("2024-04-01 12:00");
    LoadSampleMasterData(R"(
        [RaidCostumeBonusGroup]
        Id | RaidType     | TargetId
        1  | regular_raid | 1
        2  | event_raid   | 2
        3  | event_raid   | 2
        4  | tower        | 4
        5  | guild_event  | 5
        [RaidCostumeBonusDetail]
        CostumeBonusGroupId | ThemeId
        1 | 1
        3 | 1
        2 | 1
        5 | 2
        4 | 1
    )");
    const auto theme = Table<CostumeThemeData>().FirstOrDefault(1);

    // Groups 2 and 3 are for the same event, and theme 1 is in both; its detail for 3 comes first
    // in the table, so 3 is kept. Group 5 belongs to theme 2.
    EXPECT_THAT(Select(theme->GetOpenRaidBonusGroups(), &RaidCostumeBonusGroupData::Id), testing::ElementsAre(3, 4));
    time.Set("2019-04-01 12:00");
    EXPECT_TRUE(theme->GetOpenRaidBonusGroups().empty());
}

namespace {

using CostumeResource::GetCostumeResourceInfo;
using HairResource::GetHairResourceNames;

/// The defaults of avatar 11 exist, and those of avatar 12 do not.
class ModelResourceTest : public testing::Test {
    void SetUp() override
    {
        // Costume 1 leads through resource 50 and relation 70 to gown, and hair 1 through resource
        // 60 to bob. Costume 2 breaks off at relation 71 and hair 2 at resource 61, neither of
        // which has a row.
        LoadMasterData(R"(
            [SubUnit]
            Id | CharacterId
            for n in 1..2: {n} | {n}
            [SubUnitAvatar]
            Id | WearableSubUnitId | DefaultCostumeId | DefaultHairId
            11 | 1                 | 1                | 1
            12 | 2                 | 8                | 8
            [CostumeResource]
            Id | CostumeId | CostumeResourceRelationId
            50 | 1         | 70
            51 | 2         | 71
            [CostumeResourceRelation]
            Id | CostumeResourceName | MaterialSettingName
            70 | gown                | silk
            [CustomCostumeFaceResource]
            CostumeResourceId | CharacterId | FaceResourceName
            50                | 1           | masked
            [Hair]
            Id | HairResourceId
            1  | 60
            2  | 61
            [HairResource]
            Id | HairResourceName
            60 | bob
        )");
    }
};

} // namespace

TEST_F(ModelResourceTest, ACustomFaceIsForOneMemberOnly)
{
    const auto custom = GetCostumeResourceInfo(1, 11).value();
    EXPECT_EQ(custom.CostumeResourceName, "gown");
    EXPECT_EQ(custom.CostumeMaterialSettingName, "silk");
    EXPECT_EQ(custom.FaceResourceName, "masked");
    // The custom row names no hair, which gives an empty name. Without a custom row, as for avatar
    // 12 below, both names have no value at all.
    EXPECT_EQ(custom.CustomHairResourceName, "");

    const auto plain = GetCostumeResourceInfo(1, 12).value();
    EXPECT_FALSE(plain.FaceResourceName || plain.CustomHairResourceName);
}

TEST_F(ModelResourceTest, AnUnknownStyleFallsBackOnTheAvatarsDefault)
{
    ExpectedErrors fallbacks(" is used.");
    ExpectedErrors failures("was used, but");

    EXPECT_EQ(GetCostumeResourceInfo(9, 11).value().CostumeResourceName, "gown");
    EXPECT_EQ(GetHairResourceNames(9, 11).value().HairResourceName, "bob");
    // A fallback that succeeds is logged as used, but not as a failure.
    EXPECT_EQ(failures.Count(), 0u);

    EXPECT_FALSE(GetCostumeResourceInfo(9, 12));
    EXPECT_FALSE(GetHairResourceNames(9, 12));
    // All four calls turned to a default, and the two for avatar 12 then failed as well, since its
    // default 8 is also unknown.
    EXPECT_EQ(fallbacks.Count(), 4u);
    EXPECT_EQ(failures.Count(), 2u);
}

TEST_F(ModelResourceTest, AStyleWithNoModelHasNoFallback)
{
    ExpectedErrors noRelation("costumeResourceRelationId: 71");
    ExpectedErrors noResource("No such CostumeResource. costumeId: 9");

    // Costume 2 is known, so the broken link gives nothing instead of the gown that avatar 11
    // wears by default.
    EXPECT_FALSE(GetCostumeResourceInfo(2, 11));
    // This call takes no avatar, so there is no default to turn to for costume 9.
    EXPECT_FALSE(CostumeResource::GetCostumeResourceRelationData(9));
    EXPECT_FALSE(GetHairResourceNames(2, 11));
}

} // namespace Orvel
