/*
 * Runs the equipment catalogue's model functions on a small hand-written set of master data and
 * checks which pieces they group, in what order and under which menu type. The rows of the
 * equipment table go through PersonalPieces and BuildPersonalGroups for the personal tab, or
 * through BuildEquipmentSets for the sets, and the result then goes through the matching filter,
 * which also puts it in display order. The fixture loads the shared tables before each test, and
 * one test loads its own incomplete rows over them. Expected lists are compared whole, so a change
 * of order fails just as a missing piece does.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/equipment.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/member/catalog/catalog_models.h"

namespace Orvel::Catalog {
namespace {

// Sets of every kind of grade and one with no pieces; personal pieces for the centre's strength and agility (one that
// anyone may wear among them) but none for intelligence, six for strength, and a piece each for Aoi (201, strength)
// and Rin (205, agility) that anyone may wear.
constexpr std::string_view Catalogue = R"(
    [EquipmentSet]
    Id | Name   | GradeType | SetCustomizeValue
    1  | Plain  | s_grade   | 0
    2  | Rare   | r_grade   | 0
    3  | Ultra  | ur_grade  | 0
    4  | Unworn | sr_grade  | 0

    [Equipment]
    Id | Name | Text | EquipmentType | EquipableUnitType | EquipmentSetId | ThumbnailId
    1  | a    | a    | belt          | all               | 2              | 1
    2  | b    | b    | weapon        | intelligence      | 2              | 1
    3  | c    | c    | weapon        | strength          | 2              | 1
    4  | d    | d    | ring          | all               | 3              | 1
    5  | e    | e    | helmet        | all               | 1              | 1
    11 | k    | k    | weapon        | agility           | 3              | 1
    12 | l    | l    | weapon        | all               | 3              | 1
    13 | m    | m    | weapon        | strength          | 3              | 1
    14 | n    | n    | weapon        | strength          | 3              | 1
    15 | o    | o    | weapon        | strength          | 2              | 1
    16 | p    | p    | weapon        | strength          | 3              | 1
    17 | q    | q    | weapon        | strength          | 3              | 1
    18 | r    | r    | weapon        | strength          | 3              | 1
    21 | s    | s    | weapon        | all               | 3              | 1
    22 | t    | t    | weapon        | all               | 3              | 1

    [EquipmentLevel]
    Id | EquipmentId | EquipmentLevel | GrowGroupId | MinStatus | MaxStatus | BaseCustomizationValue | ShowInEvolutionStep
    132 | 13 | 3 | 1 | 10 | 20 | 1 | true
    for n in 1..22: {10 * n + 1} | {n} | 1 | 1 | 10 | 20 | 1 | true

    [EquipmentExclusiveEffect]
    Id | EquipmentId | TargetMainUnitId | TargetMainUnitType | TargetSubUnitId | TargetParameter | AddType | Value
    1  | 22          | 0                | 0                  | 205             | attack          | add     | 1
    2  | 11          | 0                | agility            | 0               | attack          | add     | 1
    3  | 12          | 0                | agility            | 0               | attack          | add     | 1
    4  | 21          | 0                | 0                  | 201             | attack          | add     | 1
    for n in 13..18: {n} | {n} | 0 | strength | 0 | attack | add | 1
)";

// GoogleTest builds a new fixture for each TEST_F and calls SetUp before its body, so each test
// starts from the Catalogue tables even if the one before it loaded others.
class CatalogModels : public ApiTest {
public:
    void SetUp() override
    {
        ApiTest::SetUp();
        SignInSamplePlayer();
        LoadSampleMasterData(Catalogue);
    }

    static std::vector<int> Ids(const std::vector<CatalogEquipmentDataModel>& pieces)
    {
        return Select(pieces, [](const CatalogEquipmentDataModel& piece) { return piece.Equipment()->Id; });
    }

    // Reduces each group to its type and character id, in the order given. The centre's groups
    // carry character id 0, which tells them from a member's group of the same type.
    static std::vector<std::pair<UnitType, int>> Groups(const std::vector<PersonalEquipmentsModel>& groups)
    {
        return Select(groups, [](const PersonalEquipmentsModel& group) {
            return std::pair(group.UnitType, group.CharacterId());
        });
    }
};

TEST_F(CatalogModels, TheSideMenuTypesFollowTheGradeAndWhoMayWearIt)
{
    // The grades d_grade, s_grade and none have no narrower menu type and fall to All, the type
    // under which the set filter shows each set that was built.
    const std::vector<std::pair<EquipmentGradeType, EquipmentSetGradeType>> grades{
        {EquipmentGradeType::d_grade, EquipmentSetGradeType::All},
        {EquipmentGradeType::s_grade, EquipmentSetGradeType::All},
        {EquipmentGradeType::r_grade, EquipmentSetGradeType::R},
        {EquipmentGradeType::sr_grade, EquipmentSetGradeType::Sr},
        {EquipmentGradeType::ssr_grade, EquipmentSetGradeType::Ssr},
        {EquipmentGradeType::ur_grade, EquipmentSetGradeType::Ur},
        {EquipmentGradeType::none, EquipmentSetGradeType::All}};
    for (const auto& [grade, menu] : grades)
        EXPECT_EQ(Constants::ConvertToSideMenuType(grade), menu) << ToName(grade);

    EXPECT_EQ(Constants::ConvertToUnitType(EquipableUnitType::strength), UnitType::strength);
    EXPECT_EQ(Constants::ConvertToUnitType(EquipableUnitType::agility), UnitType::agility);
    EXPECT_EQ(Constants::ConvertToUnitType(EquipableUnitType::intelligence), UnitType::intelligence);
    // The value all does not survive the conversion but comes out as agility, so code that must
    // know whether anyone may wear a piece has to look at the EquipableUnitType first.
    EXPECT_EQ(Constants::ConvertToUnitType(EquipableUnitType::all), UnitType::agility);
}

// Effects 13 to 18 give the centre six strength pieces. The cut to five comes before the sort, so
// 13 to 17 stay and 18 is dropped. Of those, 15 leads as the r_grade piece of level 1, then come
// 14, 16 and 17 of ur_grade, and 13 is last because it also has a row for level 3.
TEST_F(CatalogModels, PersonalGroupsAreMadeOnlyForUnitsWithPieces)
{
    // Effect 1 names sub unit 205 and effect 4 names 201, so Rin's group is built before Aoi's
    // although her character id is the higher one.
    const auto groups = BuildPersonalGroups(PersonalPieces(Table<EquipmentData>().All()));
    // No intelligence group for the centre; the members come in the order of their first effects and take their own
    // types.
    EXPECT_EQ(Groups(groups),
              (std::vector<std::pair<UnitType, int>>{
                  {UnitType::strength, 0}, {UnitType::agility, 0}, {UnitType::agility, 5}, {UnitType::strength, 1}}));
    // The first five strength pieces found, then ordered by level and by grade.
    EXPECT_EQ(Ids(groups[0].Equipments()), (std::vector{15, 14, 16, 17, 13}));
    EXPECT_EQ(Ids(groups[1].Equipments()), (std::vector{11, 12})) << "a piece that anyone may wear counts as agility's";
    EXPECT_EQ(groups[0].UnitName(), "Your center");
    EXPECT_EQ(groups[3].UnitName(), "Aoi Kirisawa");
    EXPECT_TRUE(groups[3].Equipments()[0].HasPersonalStatus());
}

TEST_F(CatalogModels, PersonalGroupsShowTheCentreFirstThenByReadingAndFilterByTheFirstPiece)
{
    const auto groups = BuildPersonalGroups(PersonalPieces(Table<EquipmentData>().All()));
    // Passing the groups in backwards shows that the display order comes from the filter and not
    // from its input.
    const auto reversed = std::vector(groups.rbegin(), groups.rend());
    EXPECT_EQ(Groups(FilterPersonalGroups(reversed, EquipableUnitType::all)),
              (std::vector<std::pair<UnitType, int>>{
                  {UnitType::strength, 0}, {UnitType::agility, 0}, {UnitType::strength, 1}, {UnitType::agility, 5}}));
    // Rin's group is of type agility, but its first piece, 22, may be worn by all, so it is
    // dropped. The centre's group stays because its first piece, 11, is marked agility.
    EXPECT_EQ(Groups(FilterPersonalGroups(groups, EquipableUnitType::agility)),
              (std::vector<std::pair<UnitType, int>>{{UnitType::agility, 0}}));
    // Piece 2 is for intelligence but has no exclusive effect, so it never reaches a personal
    // group.
    EXPECT_TRUE(FilterPersonalGroups(groups, EquipableUnitType::intelligence).empty());
}

TEST_F(CatalogModels, SetsHoldTheirOtherPiecesBySlotAndGoHighestGradeFirst)
{
    const auto sets = BuildEquipmentSets(Table<EquipmentData>().All());
    // An assertion and not an expectation, because the lines below index into sets. The groups
    // come by set id here, although the first equipment row belongs to set 2.
    ASSERT_EQ(Select(sets, [](const EquipmentSetsModel& set) { return set.EquipmentSetId; }), (std::vector{1, 2, 3}))
        << "the set without pieces has no group";
    // The two weapons come before the belt. Piece 15 is in set 2 as well, but its exclusive effect
    // keeps it out.
    EXPECT_EQ(Ids(sets[1].Equipments()), (std::vector{3, 2, 1}));
    EXPECT_EQ(Ids(sets[2].Equipments()), (std::vector{4})) << "personal pieces stay on their own tab";
    EXPECT_EQ(sets[2].EquipmentSetName(), "Ultra");
    EXPECT_EQ(sets[1].EquipmentSetLevel(), 1);

    const auto order = [](const std::vector<EquipmentSetsModel>& shown) {
        return Select(shown, [](const EquipmentSetsModel& set) { return set.EquipmentSetId; });
    };
    // Set 1 is s_grade and leads the ur_grade and r_grade sets.
    EXPECT_EQ(order(FilterEquipmentSets(sets, EquipmentSetGradeType::All)), (std::vector{1, 3, 2}));
    EXPECT_EQ(order(FilterEquipmentSets(sets, EquipmentSetGradeType::R)), (std::vector{2}));
    // Set 4 is of this grade, but without pieces it was never built.
    EXPECT_TRUE(FilterEquipmentSets(sets, EquipmentSetGradeType::Sr).empty());
}

TEST_F(CatalogModels, ASetCellIsAsTallAsItsRowsOfIcons)
{
    // Seven icons at four to a row need two rows: 2 * 100 for the icons, 10 for the one gap
    // between them and 40 around them make 250.
    EXPECT_FLOAT_EQ(SetCellHeight(7, 4, 100, 10, 40), 250);
    // Eight icons fill the second row exactly and must not open a third.
    EXPECT_FLOAT_EQ(SetCellHeight(8, 4, 100, 10, 40), 250);
    EXPECT_FLOAT_EQ(SetCellHeight(1, 4, 100, 10, 40), 140);
}

TEST_F(CatalogModels, APieceWithoutItsSetOrLevelIsLoggedAndLeftUnset)
{
    // Piece 1 names a set that is not there but does have a level row, while piece 2 has a set but
    // no level row, so each one meets just one of the two failures.
    LoadSampleMasterData(R"(
        [Equipment]
        Id | Name | Text | EquipmentType | EquipableUnitType | EquipmentSetId | ThumbnailId
        1  | a    | a    | belt          | all               | 9              | 1
        2  | b    | b    | belt          | all               | 1              | 1
        [EquipmentLevel]
        Id | EquipmentId | EquipmentLevel | GrowGroupId | MinStatus | MaxStatus | BaseCustomizationValue | ShowInEvolutionStep
        11 | 1           | 2              | 1           | 10        | 20        | 1                      | true)");
    {
        // Must be in place before the piece is constructed, as the constructor is what logs the
        // error. The inner block ends this expectation before the next one begins.
        const ExpectedErrors noSet("equipment EquipmentSetId 9 does not exist");
        const CatalogEquipmentDataModel piece(Table<EquipmentData>().FirstOrDefault(1));
        EXPECT_EQ(piece.LevelId(), 0) << "nothing after the set is filled";
    }
    const ExpectedErrors noLevel("equipment id 2 does not exist");
    const CatalogEquipmentDataModel piece(Table<EquipmentData>().FirstOrDefault(2));
    // The set was filled in before the level was looked for. Set 1 is s_grade in Catalogue, so the
    // R shows that this load does not keep the fixture's set table.
    EXPECT_EQ(piece.EquipmentSetGradeType(), EquipmentSetGradeType::R);
    EXPECT_EQ(piece.LevelId(), 0);
}

} // namespace
} // namespace Orvel::Catalog
