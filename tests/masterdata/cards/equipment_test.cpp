/*
 * Tests the equipment master data: status growth, sort order, aura types, growth costs, exclusive
 * pieces and names. Exact arithmetic is checked on small tables written into the test, wiring
 * between tables on the sample game. Where a lookup must fail, an `ExpectedErrors` is set up
 * before the call that logs, and the fallback value is checked as well.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/units/avatar.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(Equipment, StatusFollowsTheGrowthCurve)
{
    // The row of group 6 is a decoy: its percentage of 1 would give 1100 at any level if the group
    // were ignored.
    LoadMasterData(R"(
        [EquipmentLevel]
        Id | GrowGroupId | MinStatus | MaxStatus
        1  | 7           | 100       | 1100
        [EquipmentGrow]
        GrowGroupId | FromGrowLevel | ToGrowLevel | MinGrowPercentage | MaxGrowPercentage
        6           | 0             | 99          | 1                 | 1
        7           | 0             | 8           | 0                 | 0.25
        7           | 9             | 9           | 0.5               | 1
        [EquipmentSetting]
        SettingType            | Value
        status_star_count_rate | 120
    )");
    // Level 3 lies 3/8 of the way to 0.25, which is 0.09375, so 100 + 1000 * 0.09375 = 193.75 is
    // cut to 193. With a star, 193.75 * 1.2 = 232.5 gives 232; cutting before the star rate would
    // give 231. Level 9 is a stretch of one level, where the start of 0.5 counts and not the end:
    // 600.
    const struct {
        int growLevel;
        bool hasStar;
        int status;
    } cases[] = {{0, false, 100}, {3, false, 193}, {8, false, 350}, {0, true, 120}, {3, true, 232}, {9, false, 600}};
    for (const auto& [growLevel, hasStar, status] : cases)
        EXPECT_EQ(EquipmentData::GetMaxStatus(growLevel, 1, hasStar), status) << growLevel;

    // Both results fit 85 percent with the fraction cut off: 7 * 0.85 = 5.95 gives 5.
    EXPECT_EQ(EquipmentData::GetMinStatus(100), 85);
    EXPECT_EQ(EquipmentData::GetMinStatus(7), 5);

    // The two failures differ: level 10 lies past the last stretch of the curve, while level row 2
    // does not exist at all. Both end in 0.
    const ExpectedErrors beyondTheCurve("growLevel (10)");
    const ExpectedErrors noSuchLevel("Id[2]");
    EXPECT_EQ(EquipmentData::GetMaxStatus(10, 1, false), 0);
    EXPECT_EQ(EquipmentData::GetMaxStatus(0, 2, false), 0);
}

TEST(Equipment, PiecesForTheMainUnitSortFirstAndThoseForAllLast)
{
    const auto pieces = Select(EnumValues<EquipableUnitType>(), [](EquipableUnitType type) {
        EquipmentData piece;
        piece.EquipableUnitType = type;
        return piece;
    });
    const auto keysFor = [&](UnitType type) {
        return Select(pieces, [&](const auto& piece) { return piece.GetEquipableUnitTypeSortOrder(type); });
    };
    // The second piece is the agility one and gets 0, the lowest key; the fourth, which fits any
    // wearer, gets the highest.
    EXPECT_EQ(keysFor(UnitType::agility), (std::vector{1, 0, 3, 4}));
    // Without a main unit the keys are equal, so sorting by them expresses no preference.
    EXPECT_EQ(keysFor(UnitType{}), (std::vector{0, 0, 0, 0}));
    EXPECT_EQ(Select(pieces, [](const auto& piece) { return piece.IsEquipable(UnitType::agility); }),
              (std::vector{false, true, false, true}));
}

TEST(Equipment, AurasOfASubWeaponDependOnTheWearer)
{
    EXPECT_EQ(ToAceUnitParameterType(EquipmentType::sub_weapon, EquipableUnitType::intelligence),
              UnitParameterType::penetration_spiritual_defense);
    EXPECT_EQ(ToAceUnitParameterType(EquipmentType::weapon, EquipableUnitType::all), UnitParameterType::max_attack);

    // A sub weapon's parameter is chosen by its wearer, so "all" leaves nothing to choose by. The
    // weapon above accepts the same wearer because its parameter does not need one.
    const ExpectedErrors noWearer("Invalid EquipableUnitType all");
    EXPECT_EQ(ToAceUnitParameterType(EquipmentType::sub_weapon, EquipableUnitType::all), UnitParameterType{});

    EquipmentLegendAuraEffectData aura;
    aura.BeltRate = 0.05f;
    EXPECT_EQ(aura.ToValueInPercentage(EquipmentType::belt), 5);
    const ExpectedErrors noSlot("Invalid EquipmentType 7");
    EXPECT_EQ(aura.ToValue(EquipmentType{7}), 0);
}

TEST(Equipment, GrowthCostsAreCappedAndScaledBySlot)
{
    using namespace EquipmentGrowResourceHelper;
    LoadSampleMasterData();
    // The third argument caps the end of the range: 8 to 12 with a cap of 10 yields 8, 9 and 10. A
    // range whose end lies before its start is empty, not an error.
    EXPECT_EQ(Select(SafeGrowResourceRange(8, 12, 10), &EquipmentGrowResourceData::GrowLevel), (std::vector{8, 9, 10}));
    EXPECT_TRUE(GetGrowResourceRange(5, 4).empty());
    EXPECT_EQ(ApplyEnhanceRate(5, EquipmentType::weapon), 7);
}

TEST(Equipment, MissingSettingsAreLoggedAndCountAsZero)
{
    LoadMasterData("");
    const ExpectedErrors errors(" has no ");
    EXPECT_EQ(EquipmentGrowResourceHelper::ApplyEnhanceRate(10, EquipmentType::ring), 0);
    EXPECT_EQ(ToValue(EquipmentSettingType::need_money_for_union), 0);
    EXPECT_EQ(ToPrice(RemakeEquipmentResultType::s_grade), 0);
    EXPECT_EQ(EquipmentExclusiveEffectData().GetTargetSubAvatarId(), 0);
    EXPECT_EQ(EquipmentExclusiveEffectData().GetTargetUnitType(), UnitType{});
    // The five lookups above produce five log entries in total, so the count has to be read after
    // the last of them.
    EXPECT_EQ(errors.Count(), 5);
}

TEST(Equipment, ExclusivePiecesFindTheirWearersAndTheirShop)
{
    LoadSampleMasterData();
    const auto forRin =
        Table<EquipmentExclusiveEffectData>().FirstWhere(&EquipmentExclusiveEffectData::EquipmentId, 22);
    EXPECT_EQ(forRin->GetTargetSubUnitName(), "Rin Amagase");
    EXPECT_EQ(forRin->GetTargetUnitType(), UnitType::agility);
    EXPECT_EQ(
        Select(EquipmentExclusiveEffectData::GetTargetMainUnitAvatars(UnitType::strength, {}), &MainUnitAvatarData::Id),
        (std::vector{1011, 1041, 1071, 1101, 1021, 1031, 1051, 1061, 1081, 1091, 1111, 1121}))
        << "every member can lead as a strength type, and those who are one by nature come first";

    // The lookup key is 22 but the row's `Id` is 2, so this table is not keyed by `Id`.
    EXPECT_EQ(Table<EquipmentIdToExchangeRateIdData>().FirstOrDefault(22)->Id, 2);
    EXPECT_TRUE(Table<EquipmentFragmentData>().FirstOrDefault(22)->CanExchange());
    EXPECT_FALSE(Table<EquipmentFragmentData>().FirstOrDefault(1)->CanExchange());
}

TEST(Equipment, SampleGameNamesEverySlotAndGrade)
{
    LoadSampleMasterData();
    EXPECT_EQ(ToCategoryName(EquipmentType::weapon, EquipableUnitType::agility), "Headset");
    // Walking the enums instead of a fixed list makes a newly added slot, wearer or grade fail
    // here until the sample data names it.
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        for (const EquipableUnitType wearer : EnumValues<EquipableUnitType>())
            EXPECT_NE(ToCategoryName(slot, wearer), "");
    }
    for (const EquipmentGradeType grade : EnumValues<EquipmentGradeType>())
        EXPECT_NE(ToName(grade), "");
}

} // namespace
} // namespace Orvel
