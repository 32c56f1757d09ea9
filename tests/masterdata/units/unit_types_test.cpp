/*
 * Checks the conversions around unit enums: bonus values to shown numbers and format keys, enum
 * values to names, unit ids to their type, and a rarity to its fragment band. The first test needs
 * no tables, while the others load theirs before they ask, because names and relations come from
 * master data.
 */
#include "masterdata/units/unit_types.h"

#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(UnitTypes, BonusesShowAsPercentOrAsWholeNumbers)
{
    struct Case {
        AddType type;
        float value;
        int shown;
        std::string_view key;
    };
    // Halves round to the even number: 12.5 gives 12 and 37.5 gives 38. An add bonus of 1 still
    // counts as a ratio and shows 100, while 1.9 is a whole number cut to 1. A by_level value
    // changes scale in the same way but keeps one key.
    const Case cases[] = {
        {AddType::ratio, 0.125f, 12, "add_type_ratio_format"},
        {AddType::ratio, 0.375f, 38, "add_type_ratio_format"},
        {AddType::ratio, 2.5f, 250, "add_type_ratio_format"},
        {AddType::add, 1, 100, "add_type_ratio_format"},
        {AddType::add, -0.2f, -20, "add_type_ratio_format"},
        {AddType::add, 1.9f, 1, "add_type_add_format"},
        {AddType::by_level, 0.3f, 30, "add_type_by_level_format"},
        {AddType::by_level, 12.7f, 12, "add_type_by_level_format"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDisplayedValue(c.type, c.value), c.shown) << c.value;
        EXPECT_EQ(ToParameterLocalizationKey(c.type, c.value), c.key) << c.value;
    }

    ExpectedErrors errors("Invalid add_type 7");
    EXPECT_EQ(ToDisplayedValue(AddType{7}, 0.9f), 0);
}

TEST(UnitTypes, SampleTextsNameEveryValue)
{
    LoadSampleMasterData();

    EXPECT_EQ(GetParameterText(AddType::add, 0.15f), "+15%");
    EXPECT_EQ(GetParameterText(AddType::add, 1500), "+1,500");
    // The text keeps the raw 0.5 here, whereas ToDisplayedValue would scale a by_level fraction to
    // a percent.
    EXPECT_EQ(GetParameterText(AddType::by_level, 0.5f), "+0.5 per level");
    EXPECT_EQ(ToName(UnitParameterType::max_hp), "Max HP");
    EXPECT_EQ(ToParameterBoxName(UnitParameterType::max_hp), "HP");
    EXPECT_EQ(ToName(AllUnitDeckType::encore_event), "Encore Live");

    // Walking the enums makes a newly added value fail here until the sample texts name it.
    for (const auto type : EnumValues<UnitParameterType>())
        EXPECT_FALSE(ToName(type).empty() || ToParameterBoxName(type).empty()) << ToString(type);
    for (const auto type : EnumValues<UnitType>())
        EXPECT_FALSE(ToName(type).empty() || ToDescription(type).empty()) << ToString(type);
    for (const auto rarity : EnumValues<AvatarRarity>())
        EXPECT_EQ(ToName(rarity).empty(), rarity == AvatarRarity::none) << ToString(rarity);
}

TEST(UnitTypes, MainStatusFollowsTheUnitsType)
{
    LoadMasterData(R"(
        [MainUnit]
        Id | UnitType
        0  | strength
        1  | agility
        [SubUnit]
        Id | UnitType
        1  | strength
        2  | intelligence
        3  | 4
    )");

    // Id 1 is in both tables, agility as a main unit and strength as a sub unit; the main unit's
    // row decides.
    EXPECT_TRUE(IsMainStatus(UnitParameterType::agility, 1));
    EXPECT_FALSE(IsMainStatus(UnitParameterType::strength, 1));
    EXPECT_TRUE(IsMainStatus(UnitParameterType::intelligence, 2));
    EXPECT_FALSE(IsMainStatus(UnitParameterType::vitality, 3));
    // Id 0 gets the default type although MainUnit has a row 0, just as id 9 does with no row at
    // all.
    EXPECT_EQ(GetUnitType(0), UnitType{});
    EXPECT_EQ(GetUnitType(9), UnitType{});
}

TEST(UnitTypes, RarityFindsItsRainbowFragmentBand)
{
    LoadMasterData("[AvatarRarityRelation]\nTargetRarity | AvatarRarity\navatar_all | sr");

    EXPECT_EQ(ToRainbowFragmentRarity(AvatarRarity::sr), TargetRarity::avatar_all);
    // No relation row names ur, so the lookup logs an error and returns the zero value.
    ExpectedErrors errors("for rarity ur");
    EXPECT_EQ(ToRainbowFragmentRarity(AvatarRarity::ur), TargetRarity{});
}

} // namespace Orvel
