/*
 * Checks how ids of avatar, costume, hair and accessory become the asset paths that a unit is
 * loaded from. The fixture loads a small set of tables before each test, and the constructors
 * under test follow the ids through them and fill in the path templates. The cases cover a
 * costume's own face and hair, the defaults, and input for which there is no path. The name
 * formatter at the end needs no tables and so has no fixture.
 */
#include "stage/units/loading/unit_load_info.h"

#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

/// Member 1 wears avatar 11 and has a body setting; member 2 wears avatar 12 and has none. Costume 1 gives member 1 a
/// face and a hair of its own; costume 3 is trousers.
class UnitLoadInfoTest : public testing::Test {
    void SetUp() override
    {
        // The text goes to the loader as it stands, without fmt::format, so {0} and {1} remain the
        // templates' own placeholders and {n} belongs to the row loop. Hair 1 points to resource
        // 60, so that confusing the two ids would show.
        LoadMasterData(R"(
            [ResourcePaths]
            Key | Path
            DefaultFaceModel | Faces/{0}
            CostumeFaceModel | Faces/{0}
            DefaultHairModel | Hair/{0}
            CostumeHairModel | Hair/{0}
            CostumeModel | Costumes/{0}
            CostumeModelMaterialSetting | Materials/{0}
            FaceModelMaterialSetting | Materials/{0}
            HandAccessory | Hands/{0}
            HeadAccessory | Heads/{0}
            DanceMiniBoneTimeline | Dances/{0}/{1}_mini
            IdleLongBoneTimeline | Idle/{0}_long
            [SubUnit]
            Id | CharacterId
            for n in 1..2: {n} | {n}
            [SubUnitAvatar]
            Id | WearableSubUnitId | DefaultCostumeId | DefaultHairId
            11 | 1 | 1 | 1
            12 | 2 | 2 | 1
            [CostumeResource]
            Id | CostumeId | CostumeResourceRelationId
            for n in 1..3: {n} | {n} | {n}
            [CostumeResourceRelation]
            Id | CostumeResourceName | MaterialSettingName | ValidateCostumeBoneType
            1 | gown | silk | Long
            2 | mini | uniform | Mini
            3 | pants | practice | Pants
            [CustomCostumeFaceResource]
            CostumeResourceId | CharacterId | FaceResourceName | HairResourceName
            1 | 1 | masked | hair_1_stage
            [Hair]
            Id | HairResourceId
            1 | 60
            [HairResource]
            Id | HairResourceName | FaceMaterialSettingName
            60 | bob | face_bob
            [CharacterBodySetting]
            CharacterId | HeightCorrection | BodyType
            1 | 1.02 | Slender
            [Accessory]
            Id | ResourceName | AttachmentTarget
            1 | microphone | RightHand
            2 | glow_stick | BothHands
            3 | headset | Head
        )");
    }
};

TEST_F(UnitLoadInfoTest, ACostumeWithItsOwnFaceAndHairKeepsTheFaceMaterialsOfTheChosenHairStyle)
{
    // Avatar 11 leads to character 1, who has a row of her own for costume resource 1, and that
    // row replaces both face and hair model. The face material still comes from the chosen hair: 1
    // leads to resource 60, which names face_bob.
    const UnitLoaderInfo info(11, 1, 1);
    EXPECT_EQ(info.LoadPaths.FacePath, "Faces/masked");
    EXPECT_EQ(info.LoadPaths.HairPath, "Hair/hair_1_stage");
    EXPECT_EQ(info.LoadPaths.CostumePath, "Costumes/gown");
    EXPECT_EQ(info.LoadPaths.CostumeMaterialSettingPath, "Materials/silk");
    EXPECT_EQ(info.LoadPaths.FaceMaterialSettingPath, "Materials/face_bob");
}

TEST_F(UnitLoadInfoTest, APlainCostumeTakesTheDefaultFaceOfTheCharacter)
{
    // Costume 2 has no face row, so the character's id fills the face template and the hair
    // resource's name the hair template.
    const UnitLoadPaths paths(11, 2, 1);
    EXPECT_EQ(paths.FacePath, "Faces/1");
    EXPECT_EQ(paths.HairPath, "Hair/bob");
    // With no hair name given, the number fills the path instead.
    EXPECT_EQ(UnitLoadPaths::GetHairPath(std::string(), 4), "Hair/4");
}

TEST_F(UnitLoadInfoTest, AMemberWithoutABodySettingHasNothingToLoad)
{
    // Declared first because the constructor below raises the error. Costume 2 and hair 1 both
    // have rows, yet the missing body setting alone leaves every path unset.
    const ExpectedErrors error("A characterId with no body shape: 2");
    const UnitLoadPaths paths(12, 2, 1);
    EXPECT_FALSE(paths.FacePath || paths.HairPath || paths.CostumePath || paths.CostumeMaterialSettingPath ||
                 paths.FaceMaterialSettingPath);
}

TEST_F(UnitLoadInfoTest, AccessoriesGoToTheHandsOrTheHead)
{
    EXPECT_EQ(AccessoryLoadInfo(2).Path, "Hands/glow_stick");
    EXPECT_EQ(AccessoryLoadInfo(2).AccessoryType, AttachmentTarget::BothHands);
    EXPECT_EQ(AccessoryLoadInfo(3).Path, "Heads/headset");
    // An id without a row gives an empty path.
    EXPECT_FALSE(AccessoryLoadInfo(9).Path);
}

TEST_F(UnitLoadInfoTest, TrousersHaveNoCostumeTimelines)
{
    EXPECT_EQ(CostumeTimelineInfo(CostumeBoneType::Mini, "opening", 3).Path, "Dances/opening/3_mini");
    EXPECT_EQ(CostumeIdleTimelineInfo(CostumeBoneType::Long, "wave").Path, "Idle/wave_long");
    // Trousers have no timeline template in the tables, so callers have to ask IsValid before they
    // use a path.
    EXPECT_FALSE(CostumeTimelineInfo(CostumeBoneType::Pants, "opening", 3).IsValid());
    EXPECT_FALSE(CostumeIdleTimelineInfo(CostumeBoneType::Pants, "wave").IsValid());
}

TEST(CostumeNameFormatter, CutsTheLastPartOfTheName)
{
    // The cut falls at the last underscore only, and a name without one comes back whole.
    EXPECT_EQ(CostumeNameFormatter::GetCostumeName("abc_def_01"), "abc_def");
    EXPECT_EQ(CostumeNameFormatter::GetCostumeName("abc"), "abc");
}

} // namespace
} // namespace Orvel
