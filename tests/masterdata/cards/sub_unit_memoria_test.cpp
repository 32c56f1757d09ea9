/*
 * Tests sub-unit memoria cards: parameter growth, the skill a slot shows, level and awakening
 * limits, awakening items, stills, and the answers of a card without rows. Growth is computed from
 * small tables whose results can be worked out by hand; the rest leans on the sample game,
 * sometimes with one table supplied by the test. Failing lookups are expected to log and to fall
 * back to a neutral value.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/media/photos.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(SubUnitMemoria, ParametersGrowInDecimal)
{
    LoadMasterData(R"(
        [SubUnitMemoria]
        Id | BaseParameterGroupId
        1  | 1
        [SubUnitMemoriaBaseParameter]
        Id | BaseParameterGroupId | GrowthGroupId | ParameterType | ParameterValueFrom | ParameterValueTo
        1  | 1                    | 1             | strength      | 10                 | 110
        2  | 1                    | 2             | agility       | 0.1                | 0.3
        3  | 1                    | 2             | vitality      | -1                 | 0
        [SubUnitMemoriaGrowthGroupSetting]
        GrowthGroupId | LevelFrom | LevelTo | GrowthPercentageFrom | GrowthPercentageTo
        1             | 1         | 100     | 0                    | 100
        2             | 50        | 99      | 80                   | 90
        2             | 1         | 50      | 1                    | 50
        2             | 100       | 100     | 100                  | 200
        [SubUnitMemoriaAwakeningEffectSetting]
        ParameterType | AwakeningNumber | MultipleValue
        strength      | 1               | 20
    )");
    const auto card = Table<SubUnitMemoriaData>().FirstOrDefault(1);
    const auto strength = card->BaseParameters()[0];
    const auto agility = card->BaseParameters()[1];

    // Level 50 is 49 of 99 steps, so 10 + 100 * 49/99 = 59.49495. Awakening 1 raises that by 20
    // percent, to 71.39394.
    EXPECT_FLOAT_EQ(strength->GetValue(50, 0), 59.49495f);
    EXPECT_FLOAT_EQ(strength->GetValue(50, 1), 71.39394f);
    // Level 50 ends one stretch at 50 percent and begins the other at 80. The lower one gives 0.1
    // + 0.2 * 0.5 = 0.2, the upper one would give 0.26. The exact comparison leaves no room for
    // rounding drift.
    EXPECT_EQ(agility->GetValue(50, 0), 0.2f) << "Where two stretches meet, the lower one counts.";
    EXPECT_EQ(agility->GetValue(100, 0), 0.3f) << "A stretch of one level stays at its start.";

    EXPECT_EQ(card->GetBaseParameterValue(UnitParameterType::strength, 100, 0), 110);
    EXPECT_EQ(card->GetBaseParameterValue(UnitParameterType::strength, 50, 1), 71);
    // Halfway from -1 to 0 is -0.5, which must become -1; merely cutting off the fraction would
    // give 0.
    EXPECT_EQ(card->GetBaseParameterValue(UnitParameterType::vitality, 50, 0), -1);
    // A parameter that the card has no row for is 0, with no error expected.
    EXPECT_EQ(card->GetBaseParameterValue(UnitParameterType::max_hp, 50, 0), 0);

    const ExpectedErrors noStretch("GrowthGroupId [1] and Level [0]");
    const ExpectedErrors noAwakening("ParameterType [strength] and AwakeningNumber [2]");
    // The two fallbacks are independent: without a stretch for level 0 the value stays at 10, yet
    // awakening 1 still multiplies it to 12. Without a setting for awakening 2 the value is left
    // unmultiplied.
    EXPECT_EQ(strength->GetValue(0, 1), 12);
    EXPECT_EQ(strength->GetValue(1, 2), 10);
}

TEST(SubUnitMemoria, SlotShowsItsLatestSkillOrTheFirstToCome)
{
    // The large skill id is 2^32 + 1, which would turn into 1 if it were narrowed to 32 bits and
    // would then wrongly find the skill of the second row.
    LoadSampleMasterData(R"(
        [SubUnitMemoriaSkill]
        Id | SkillGroupId | StartAwakeningCount | SkillType | SkillId
        1  | 12           | 3                   | passive   | 4294967297
        2  | 12           | 1                   | passive   | 1
    )");
    const auto card = Table<SubUnitMemoriaData>().FirstOrDefault(4001);
    const auto skillAt = [&](int awakeningCount) { return At(card->GetSkills(awakeningCount), 0).second; };

    EXPECT_EQ(card->GetSkills(0).size(), 1) << "The slot without skills is left out.";
    // At awakening 0 nothing is unlocked, so the slot previews the earliest skill, row 2. That row
    // is active from 1, and row 1 replaces it from 3 on.
    EXPECT_EQ(Select(IntRange(0, 5), [&](int count) { return skillAt(count)->Id; }), (std::vector{2, 2, 2, 1, 1}));
    EXPECT_EQ(skillAt(0)->Name(), "Stamina");

    const ExpectedErrors errors("Id[4294967297]");
    EXPECT_EQ(skillAt(3)->Name(), std::nullopt);
}

TEST(SubUnitMemoria, AwakeningsAndLevelsUnlockInSteps)
{
    LoadSampleMasterData();
    const auto card = Table<SubUnitMemoriaData>().FirstOrDefault(4002);

    EXPECT_EQ(card->RequiredFragmentCountToOpen(), 30);
    EXPECT_EQ(card->GetMaxLevel(), 60);
    // An awakening without a setting gives a limit of 0 rather than the highest known one.
    EXPECT_EQ(card->GetMaxLevel(7), 0);
    EXPECT_FALSE(card->GetAwakeningSetting(card->MaxAwakeningCount() + 1));

    EXPECT_EQ(card->GetLevelUpBonusName(), "Produce experience");
    EXPECT_EQ(card->GetLevelUpBonusValue(9), 0);
    // The bonus moves in steps and is not interpolated: level 29 still has 1, level 30 has 2.
    EXPECT_EQ(card->GetLevelUpBonusValue(29), 1);
    EXPECT_EQ(card->GetLevelUpBonusValue(30), 2);
    EXPECT_EQ(ToLimitValue(card->GetLevelUpBonusType()), 25);
}

TEST(SubUnitMemoria, AwakeningItemsAreOneSharedListThatEachLookAtTheHoldingsRefreshes)
{
    LoadSampleMasterData();
    const auto card = Table<SubUnitMemoriaData>().FirstOrDefault(4001);
    const auto items = card->AwakeningItems();
    EXPECT_EQ(Select(items, &SubUnitMemoriaAwakeningItem::ItemId), (std::vector{4001, 37, 38}));

    // No holding can be -1, so finding 0 afterwards shows that the look at the holdings wrote to
    // these very items. Code that keeps the list sees its quantities change.
    items[1]->Quantity = -1;
    EXPECT_EQ(HeldAwakeningItems(*card), items);
    EXPECT_EQ(items[1]->Quantity, 0);
}

// The archive's memoria album shows the centre cards' stills on one tab and the sub-unit cards' on the other: each
// sub-unit card of the sample carries a still of the sub-unit kind, with its member in it, that no other card carries,
// and no two stills are one picture.
TEST(SubUnitMemoria, SampleCardsShowStillsOfTheirOwn)
{
    LoadSampleMasterData();
    std::map<int, int> cardByPhoto;
    for (const SubUnitMemoriaData& card : Table<SubUnitMemoriaData>()) {
        SCOPED_TRACE(card.Id);
        const auto groups = card.PhotoGroups();
        // These checks abort the test instead of only recording a failure, because the code after
        // them relies on the groups and the photo being there.
        ASSERT_FALSE(groups.empty());
        for (const auto& group : groups) {
            const auto photo = group->Photo();
            ASSERT_TRUE(photo);
            EXPECT_EQ(ToString(photo->PhotoType), "SubUnitMemoria") << photo->Id;
            EXPECT_FALSE(photo->Characters().empty()) << photo->Id;
            // `try_emplace` leaves the first owner in place, so the failure message can name both
            // cards.
            const auto [first, isNew] = cardByPhoto.try_emplace(photo->Id, card.Id);
            EXPECT_TRUE(isNew) << "still " << photo->Id << " is card " << first->second << "'s too";
        }
    }
    // Runs after the map is filled, since it looks for centre cards among the stills collected
    // above.
    for (const MemoriaData& card : Table<MemoriaData>())
        if (const auto group = card.PhotoGroup())
            EXPECT_FALSE(cardByPhoto.contains(group->PhotoId)) << "memoria " << card.Id << " shows a sub-unit still";

    // This pass covers the whole photo table, not just the cards' stills: two rows with different
    // ids may still share one picture.
    std::map<std::string, int> photoByPicture;
    for (const PhotoData& photo : Table<PhotoData>()) {
        const auto [first, isNew] = photoByPicture.try_emplace(photo.ResourceId, photo.Id);
        EXPECT_TRUE(isNew) << "stills " << first->second << " and " << photo.Id << " are one picture";
    }
}

TEST(SubUnitMemoria, CardWithoutItsRowsAnswersZeros)
{
    LoadMasterData("");
    const SubUnitMemoriaData card;
    // The card's own getters answer with zeros before any error is expected; only the two rarity
    // conversions below are expected to log.
    EXPECT_EQ(card.GetMaxLevel(), 0);
    EXPECT_EQ(card.GetLevelUpBonusType(), SubUnitMemoriaLevelUpBonusEffectType{});

    const ExpectedErrors errors("for rarity memoria_all");
    EXPECT_EQ(ToPossession(TargetRarity::memoria_all), 0);
    EXPECT_EQ(ToThumbnailId(TargetRarity::memoria_all), "");
}

} // namespace
} // namespace Orvel
