/*
 * Checks the two models behind a sub unit card, one for its detail view and one for editing,
 * against the sample tables. The detail model is built either from a table row, as a card nobody
 * has raised, or from a player's record, while the edit model takes a record. Both are then asked
 * for parameters and for whether the card's exclusive skill works for a given member. That answer
 * depends on the card's awakening, on whose card it is and on whether she has unlocked the skill
 * it extends.
 */
#include "common/cards/sub_unit_memoria_detail_model.h"
#include "common/cards/sub_unit_memoria_edit_model.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/unit_types.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

// In the sample game every card has a passive slot for anyone, and an active slot for its own member that opens at the
// first awakening and extends one of her active skills: card 4001 the first skill of character 1, card 4002 the second
// of character 2, which a member unlocks at her first breakthrough.
constexpr int AoisCard = 4001;
constexpr int HinatasCard = 4002;

class Member final : public IUnitPlayerSubUnit {
public:
    Member(int characterId, int avatarId, int breakthrough)
        : characterId(characterId), avatarId(avatarId), breakthrough(breakthrough)
    {
    }

    int UnitId() const override { return 77; }
    int CharacterId() const override { return characterId; }
    int Breakthrough() const override { return breakthrough; }
    int TotalBattlePoint() const override { return 0; }
    DateTime InsertedAt() const override { return {}; }
    Rows<SubUnitSkillData> SubUnitActiveSkills() const override
    {
        // Gives all the avatar's skills, locked ones included; whether one is unlocked has to be
        // judged from Breakthrough.
        return Table<SubUnitSkillData>().Where(&SubUnitSkillData::SubUnitAvatarId, avatarId);
    }

private:
    int characterId;
    int avatarId;
    int breakthrough;
};

// A player's record of a card. The values are stored as given, without a check against the level
// cap.
Ref<SubUnitMemoriaSubUnitMemoria> Held(int id, int level, int awakeningCount, int fragments = 0)
{
    const auto record = New<SubUnitMemoriaSubUnitMemoria>();
    record->sub_unit_memoria_id = id;
    record->level = level;
    record->awakening_count = awakeningCount;
    record->fragment_quantity = fragments;
    return record;
}

class SubUnitMemoriaModels : public testing::Test {
protected:
    SubUnitMemoriaModels() { LoadSampleMasterData(); }

    // These fields are built before the constructor's body loads the sample data, so Member must
    // not read a table when it is created; it does so only when its skills are asked for.
    const Ref<IUnitPlayerSubUnit> hinata = New<Member>(2, 2021, 0);
    const Ref<IUnitPlayerSubUnit> hinataBrokenThrough = New<Member>(2, 2021, 1);
    const Ref<IUnitPlayerSubUnit> aoi = New<Member>(1, 2011, 0);
};

TEST_F(SubUnitMemoriaModels, CardFromTheTableStartsAtLevelOneAndGrowsToItsCap)
{
    // A null member means that nobody is considered, which is not the same as a member who fails
    // the conditions.
    SubUnitMemoriaDetailModel model(Table<SubUnitMemoriaData>().FirstOrDefault(HinatasCard), nullptr);

    EXPECT_TRUE(model.IsOpen);
    EXPECT_EQ(model.Level, 1);
    EXPECT_EQ(model.AwakeningCount, 0);
    // The cap rises with awakening: 20 here, 30 at the first awakening and 60 at the fourth, as
    // the checks further on show.
    EXPECT_EQ(model.MaxLevel(), 20);
    EXPECT_FALSE(model.IsMaxLevel());
    EXPECT_FALSE(model.IsMaxDisplay);
    EXPECT_EQ(model.Agility, 20);
    EXPECT_EQ(model.Strength, 0) << "The card raises agility and vitality only.";
    EXPECT_EQ(model.BaseParameterTitle, ToName(UnitParameterType::attack));
    EXPECT_EQ(model.BaseParameterText, GetParameterText(AddType::add, 40));
    ASSERT_EQ(model.Skills.size(), 2);
    EXPECT_TRUE(model.Skills[0].IsOpen);
    EXPECT_FALSE(model.Skills[1].IsOpen) << "The member's own slot waits for the first awakening.";
    EXPECT_FALSE(model.HasActivatedExclusiveSkillEffect);

    // Changes the model in place, so every value read from here on belongs to the fully raised
    // card.
    model.SetupMaxDisplay();

    EXPECT_TRUE(model.IsMaxDisplay);
    EXPECT_EQ(model.AwakeningCount, 4);
    EXPECT_EQ(model.Level, 60);
    EXPECT_TRUE(model.IsMaxLevel());
    EXPECT_TRUE(model.IsMaxAwakening());
    // 364 is 260 * 1.4, and the 672 below is 480 * 1.4, so the awakening bonus applies to the
    // grown value.
    EXPECT_EQ(model.Agility, 364) << "Full growth, and 40% more for four awakenings.";
    EXPECT_EQ(model.BaseParameterText, GetParameterText(AddType::add, 672));
    EXPECT_TRUE(model.Skills[1].IsOpen);
    EXPECT_TRUE(model.HasActivatedExclusiveSkillEffect) << "With nobody considered, an open exclusive skill counts.";
}

TEST_F(SubUnitMemoriaModels, HeldCardTakesItsRecordAndWorksOnlyForItsOwnMemberOnceSheHasTheSkillItExtends)
{
    const auto record = Held(HinatasCard, 15, 1, 7);

    const SubUnitMemoriaDetailModel forHer(*record, hinataBrokenThrough);
    EXPECT_EQ(forHer.Level, 15);
    EXPECT_EQ(forHer.AwakeningCount, 1);
    EXPECT_EQ(forHer.FragmentQuantity, 7);
    EXPECT_EQ(forHer.MaxLevel(), 30);
    EXPECT_EQ(forHer.EquipmentTargetUnitId(), 77);
    EXPECT_TRUE(forHer.HasActivatedExclusiveSkillEffect);

    // The record is the one that worked above; only her breakthrough differs, 0 in place of 1.
    EXPECT_FALSE(SubUnitMemoriaDetailModel(*record, hinata).HasActivatedExclusiveSkillEffect)
        << "Her second active skill is still locked.";
    EXPECT_FALSE(SubUnitMemoriaDetailModel(*record, aoi).HasActivatedExclusiveSkillEffect);
    // Without a member there is no unit to equip, and the id is 0.
    EXPECT_EQ(SubUnitMemoriaDetailModel(*record, nullptr).EquipmentTargetUnitId(), 0);
}

TEST_F(SubUnitMemoriaModels, EditModelGivesTheMainParameterOfEachUnitType)
{
    const SubUnitMemoriaEditModel model(Held(AoisCard, 20, 0));
    // An assertion that ends the test, since the first case below relies on the same 92.
    ASSERT_EQ(model.strength, 92) << "A card of the strength group, 30% grown.";

    // The last two values are no named unit type, one below the range and one above it; both must
    // give 0 rather than fail.
    const std::pair<UnitType, float> cases[] = {
        {UnitType::strength, 92}, {UnitType::agility, 0},        {UnitType::intelligence, 0},
        {UnitType{}, 0},          {static_cast<UnitType>(4), 0},
    };
    for (const auto& [type, value] : cases)
        EXPECT_EQ(model.GetUnitMainParameterValue(type), value) << ToName(type);
    EXPECT_EQ(model.Level, 20);
    EXPECT_EQ(model.PlayerSubUnitMemoria->sub_unit_memoria_id, AoisCard);
}

TEST_F(SubUnitMemoriaModels, EditModelFindsAnExclusiveEffectOnlyForTheMemberItBelongsTo)
{
    // One awakening opens the exclusive slot, and Aoi needs no breakthrough because this card
    // extends her first skill.
    const SubUnitMemoriaEditModel awakened(Held(AoisCard, 20, 1));
    EXPECT_TRUE(awakened.IsActivatedExclusiveSkillEffect(aoi));
    EXPECT_FALSE(awakened.IsActivatedExclusiveSkillEffect(hinataBrokenThrough)) << "Another member's card.";
    EXPECT_TRUE(awakened.IsActivatedExclusiveSkillEffect(nullptr));

    const SubUnitMemoriaEditModel unawakened(Held(AoisCard, 20, 0));
    EXPECT_FALSE(unawakened.IsActivatedExclusiveSkillEffect(aoi)) << "Her slot is not open yet.";
    // Leaving the member out waives only the conditions on her; the slot itself must still be
    // open.
    EXPECT_FALSE(unawakened.IsActivatedExclusiveSkillEffect(nullptr));
}

} // namespace
} // namespace Orvel
