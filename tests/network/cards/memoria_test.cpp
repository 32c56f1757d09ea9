/*
 * Applies server answers, written as JSON, and item updates to a signed-in player's cards, then
 * checks what the client holds afterwards. Apply and Hold change the entities in the repository,
 * and the tests read the levels, scores, badges and costs worked out from them. Tests of messages
 * call RecordOrder before the change and compare published with the expected order. Holdings stay
 * as last set within a test, so a later check can rest on an earlier one.
 */
#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "messages/badge_messages.h"
#include "messages/memoria_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/cards/memoria.h"
#include "network/apis/cards/sub_unit_memoria.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/memoria_awakening_items_model.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "network/models/unit_update_difference.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using Ints = std::vector<int>;
using Names = std::vector<std::string>;

// Item id of the consumable that can take the place of missing fragments.
constexpr int GoldenFrame = 8;

class MemoriaApi : public ApiTest {
protected:
    // Signing in comes first, so that the entities fetched are those of the sample player. They
    // are fetched once: a test that put a new entity of these types into the repository would have
    // to fetch it again.
    MemoriaApi()
    {
        SignInSamplePlayer();
        entity = EntityRepository::Get<MemoriaEntity>();
        subUnitEntity = EntityRepository::Get<SubUnitMemoriaEntity>();
    }

    // Sets the quantity rather than adding to it, because the update carries the figure after the
    // change: holding 4999 and then 10000 leaves 10000.
    static void Hold(ItemType type, int id, int64_t quantity)
    {
        const auto item = New<ItemUpdatedItem>();
        item->type = ToInt(type);
        item->id = id;
        item->after_quantity = quantity;
        ToItemsUpdateEntity({item});
    }

    Ref<MemoriaEntity> entity;
    Ref<SubUnitMemoriaEntity> subUnitEntity;
};

TEST_F(MemoriaApi, APreviewGrowsWithinItsRarityAndLeavesTheCardAlone)
{
    const auto owned = entity->GetMemoria(3002);
    const float ownedScore = owned->Score();
    const auto preview = owned->Clone();
    EXPECT_EQ(preview->OpenAt, owned->OpenAt);

    // Values out of range move to the nearest bound instead of being refused: level 0 becomes 1
    // and awakening -1 becomes 0.
    preview->SetLevel(0);
    preview->SetAwakeningCount(-1);
    EXPECT_EQ(std::pair(preview->level, preview->awakening_count), std::pair(1, 0));
    EXPECT_FLOAT_EQ(preview->BaseParameterValue(), 50);
    EXPECT_FLOAT_EQ(preview->Score(), 400);

    // Two awakenings raise the base value from 50 to 60, and the score keeps its ratio of 8 to the
    // base: 400 becomes 480.
    preview->SetAwakeningCount(2);
    EXPECT_FLOAT_EQ(preview->BaseParameterValue(), 60);
    EXPECT_FLOAT_EQ(preview->Score(), 480);
    EXPECT_FLOAT_EQ(preview->Agility(), 36);
    EXPECT_FLOAT_EQ(preview->Strength(), 6);

    // The upper bounds for this card are level 60 and 5 awakenings. The owned card must keep its
    // score through all these changes, which shows that the clone shares no level or awakening
    // count with it.
    preview->SetLevel(999);
    preview->SetAwakeningCount(999);
    EXPECT_EQ(std::pair(preview->level, preview->awakening_count), std::pair(60, 5));
    EXPECT_EQ(owned->Score(), ownedScore);
}

TEST_F(MemoriaApi, EnhancingChangesTheHeldRecordAndRefreshesItsDeck)
{
    // An equipped card is needed here, since the update of its deck is what publishes
    // UpdateUnitMessage.
    const auto held = First(entity->Memorias(), &MemoriaMemoria::IsEquipped);
    const float before = held->Score();
    RecordOrder<UpdateUnitMessage, UpdateMemoriaMessage, AddMemoriaMessage>();

    Apply<MemoriaEnhanceResponse>(
        fmt::format(R"({{"memoria": {{"id": {}, "level": 39, "awakening_count": 3}}}})", held->id));

    // The answer is written into the existing record, so whoever already holds the card sees level
    // 39 without fetching it again. The unit's message comes before the card's, and no
    // AddMemoriaMessage appears because the id was already owned.
    EXPECT_EQ(entity->GetMemoria(held->id), held);
    EXPECT_EQ(held->level, 39);
    EXPECT_GT(held->Score(), before);
    EXPECT_EQ(published, (Names{"UpdateUnitMessage", "UpdateMemoriaMessage"}));
}

TEST_F(MemoriaApi, AnAwakeningKeepsTheDifferenceOfTheFirstDeck)
{
    // Deck 1 is listed second on purpose: the difference must be chosen by deck number, and taking
    // the first row would give deck 2.
    const auto response = Apply<MemoriaAwakenResponse>(R"({"memoria": {"id": 3002, "level": 18, "awakening_count": 1},
        "updated_main_units": [{"deck_number": 2, "character": {"unit_id": 101}},
                               {"deck_number": 1, "character": {"unit_id": 101}}]})");
    EXPECT_EQ(response->Diff->AfterMain, response->updated_main_units[1]);
}

TEST_F(MemoriaApi, AnItemAddsANewCardButNeverResetsAnOwnedOne)
{
    RecordOrder<UpdateMemoriaMessage, AddMemoriaMessage>();

    // Card 3001 is already owned at level 24 with one awakening, so its item changes nothing and
    // publishes nothing. Card 3012 is new and starts at level 1, which accounts for the single
    // message.
    Hold(ItemType::memoria, 3001, 1);
    Hold(ItemType::memoria, 3012, 1);

    EXPECT_EQ(entity->GetMemoria(3001)->level, 24);
    EXPECT_EQ(entity->GetMemoria(3001)->awakening_count, 1);
    EXPECT_EQ(entity->GetMemoria(3012)->level, 1);
    EXPECT_EQ(published, Names{"AddMemoriaMessage"});
}

TEST_F(MemoriaApi, AnExchangeThatMakesNoCardAddsNoBlankOne)
{
    const size_t cards = entity->Memorias().size(), subUnitCards = subUnitEntity->SubUnitMemorias().size();
    // An empty answer names no card, and both card lists must skip it rather than store a record
    // with default values.
    Apply<RainbowFragmentMemoriaResponse>("{}");
    Apply<RainbowFragmentSubUnitMemoriaResponse>("{}");
    EXPECT_EQ(entity->Memorias().size(), cards);
    EXPECT_EQ(subUnitEntity->SubUnitMemorias().size(), subUnitCards);
}

TEST_F(MemoriaApi, MakingACardClearsTheBadgeOfItsFragments)
{
    const auto fragments = EntityRepository::Get<MemoriaFragmentEntity>();
    EXPECT_TRUE(fragments->Get(3011)->IsOpenable());
    EXPECT_FALSE(fragments->Get(3012)->IsOpenable());
    RecordOrder<AddMemoriaMessage, UpdateMemoriaFragmentMessage, UpdateLibraryBadge>();

    // The answer leaves 500 fragments of the card just made, yet no badge may remain. Its open_at
    // is in UTC and must come out as the same instant as StartTime.
    Apply<MemoriaMakeResponse>(R"({"memoria": {"id": 3011, "level": 1, "open_at": "2025-06-15T03:00:00Z"},
        "updated_items": [{"type": 113, "id": 3011, "after_quantity": 500}]})");

    EXPECT_FALSE(fragments->IsBadge());
    EXPECT_EQ(entity->GetMemoria(3011)->OpenAt, ParseServerDate(StartTime));
    EXPECT_EQ(published, (Names{"AddMemoriaMessage", "UpdateMemoriaFragmentMessage", "UpdateLibraryBadge"}));
}

TEST_F(MemoriaApi, TheAwakeningBadgeRestsUntilTheNextAwakening)
{
    const std::string key = StoredSettingsKeys::MemoriaAwakeningInfoList();
    const auto card = entity->GetMemoria(3002);
    // Money alone decides here: with 4,999 the awakening cannot be paid for, with 10,000 it can.
    Hold(ItemType::money, 0, 4999);
    EXPECT_FALSE(card->IsBadge());
    Hold(ItemType::money, 0, 10000);
    EXPECT_TRUE(card->IsBadge());

    // Saving the id silences the badge although the awakening is still affordable. The list is
    // also written to the stored settings, where a newly built entity finds it, so the choice
    // outlives this entity.
    entity->SaveOpenMemoriaAwakeningId(3002);
    EXPECT_FALSE(card->IsBadge());
    EXPECT_EQ(StoredSettings::GetString(key), R"({"array":[3002]})");
    EXPECT_EQ(MemoriaEntity({}, {}).OpenedMemoriaAwakeningIds(), Ints{3002});

    // Awakening the card ends the silence, so the badge can announce the following awakening.
    Apply<MemoriaAwakenResponse>(R"({"memoria": {"id": 3002, "level": 18, "awakening_count": 1}})");
    EXPECT_TRUE(card->IsBadge());

    // Damaged settings are read as an empty list and reported as an error. The expected error has
    // to be declared before the entity reads the text.
    StoredSettings::SetString(key, "{broken");
    const ExpectedErrors damaged("");
    EXPECT_TRUE(MemoriaEntity({}, {}).OpenedMemoriaAwakeningIds().empty());
}

TEST_F(MemoriaApi, AMissionKeepsTheBadgeOnUntilItIsClaimed)
{
    // Starts with no mission claimed, whatever the sample player has done. Claiming mission 11
    // then leaves card 3001 with no reason for a badge.
    EntityRepository::Set(New<MemoriaMissionEntity>(Ints{}));
    const auto card = entity->GetMemoria(3001);
    EXPECT_TRUE(card->IsBadge());
    Apply<MemoriaMissionReceiveResponse>(R"({"memoria_mission_id": 11})");
    EXPECT_FALSE(card->IsBadge());
}

TEST_F(MemoriaApi, AnItemStandsInForMissingFragments)
{
    const auto card = New<MemoriaMemoria>(3004);
    card->SetAwakeningCount(3);
    Hold(ItemType::money, 0, 20000);

    // This awakening takes 4 fragments and 20,000 money, and frames fill the gap one for one: 1
    // fragment and 3 frames are enough, 1 and 2 are not. The amounts in spent are fragments,
    // money, then frames if needed; they are what is asked, so the last row lists 3 frames with
    // only 2 held. The badge counts fragments alone. What remains is 9 less the fragments and
    // frames held, but not below 0: 9 - 1 - 2 = 6, and 9 - 20 gives 0.
    const struct {
        int fragments, frames;
        bool isSufficient, isBadge;
        std::vector<int64_t> spent;
        int remaining;
    } cases[] = {
        {4, 0, true, true, {4, 20000}, 5},
        {1, 3, true, false, {1, 20000, 3}, 5},
        {0, 20, true, false, {0, 20000, 4}, 0},
        {1, 2, false, false, {1, 20000, 3}, 6},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("{} fragments, {} frames", expected.fragments, expected.frames));
        Hold(ItemType::memoria_fragment, 3004, expected.fragments);
        Hold(ItemType::consumable_item, GoldenFrame, expected.frames);
        const MemoriaAwakeningItemsModel model(card);
        EXPECT_EQ(model.IsSufficient(), expected.isSufficient);
        EXPECT_EQ(model.IsSufficientForBadge(), expected.isBadge);
        EXPECT_EQ(Select(model.ToEntities(), &ItemEntity::quantity), expected.spent);
        EXPECT_EQ(model.GetRemainingConsumption(), expected.remaining);
    }

    // Relies on the last row above, which leaves 2 frames and 20,000 money. This card's main item
    // is the frame itself, so the awakening can be paid for but still raises no badge.
    const MemoriaAwakeningItemsModel lotteryOnly(New<MemoriaMemoria>(3001));
    EXPECT_EQ(lotteryOnly.MainItem->ItemId, GoldenFrame);
    EXPECT_TRUE(lotteryOnly.IsSufficient());
    EXPECT_FALSE(lotteryOnly.IsSufficientForBadge());
}

TEST_F(MemoriaApi, AFavouriteIsFoundInTheOrderOfOwnership)
{
    // The answer names 3009 first, yet 3005 is found, because the search follows the owned cards
    // and not the list of favourites. A slot type without a favourite gives 0.
    Apply<MemoriaChangeFavoriteResponse>(R"({"favorite_memoria_ids": [3009, 3005]})");
    EXPECT_EQ(entity->GetFavoriteMemoriaIdByMemoriaSlotType(MemoriaSlotType::type_a), 3005);
    EXPECT_EQ(entity->GetFavoriteMemoriaIdByMemoriaSlotType(MemoriaSlotType::type_c), 0);
}

TEST_F(MemoriaApi, SkillsCountOnlyWhereTheyApply)
{
    const auto eventCard = entity->GetMemoria(3001);
    // The bonus of 0.3 needs both a matching id in the list and the right kind of event; failing
    // either gives 0 and no error.
    EXPECT_FLOAT_EQ(eventCard->GetEventParameterUpBonus({3}, LimitedType::GameEvent), 0.3f);
    EXPECT_EQ(eventCard->GetEventParameterUpBonus({2}, LimitedType::GameEvent), 0);
    EXPECT_EQ(eventCard->GetEventParameterUpBonus(LimitedType::GuildRaid), 0);
    EXPECT_EQ(eventCard->GetEventGainBonus(LimitedType::GameEvent), 0);
    EXPECT_FLOAT_EQ(entity->GetMemoria(3007)->GetEventGainBonus(LimitedType::None), 0.2f);

    // The null is an empty slot, which the count has to pass over.
    const std::vector<Ref<MemoriaMemoria>> deck{eventCard, nullptr, New<MemoriaMemoria>(3011)};
    EXPECT_EQ(GetEquipmentSetCount(deck, true, 3), 1);
    EXPECT_EQ(GetEquipmentSetCount(deck, true, 2), 0);
    EXPECT_EQ(GetEquipmentSetCount(deck, false, 3), 0);

    MemoriaSkillEffectiveMemoriaSkill moreMoney, moreAttack;
    moreMoney.id = 4;
    moreAttack.id = 1;
    EXPECT_EQ(moreMoney.RateUpType(), MemoriaStageGainRateUpType::money_up_rate);
    EXPECT_FLOAT_EQ(moreMoney.Percentage(), 5);
    // A skill that raises no stage gain falls back to the enum's zero value and reports an error.
    // The report comes once: after two calls the count is still 1.
    const ExpectedErrors unknown("attack is not a MemoriaStageGainRateUpType");
    EXPECT_EQ(moreAttack.RateUpType(), MemoriaStageGainRateUpType{});
    moreAttack.RateUpType();
    EXPECT_EQ(unknown.Count(), 1u);
}

TEST_F(MemoriaApi, LimitedBonusesFollowTheEventsAndTheGuildRaidsRound)
{
    using namespace MemoriaLimitedBonusUtility;
    // The limited type is worked out from the card's id and needs no ownership. So 3012 counts for
    // the guild raid here but is absent from the possession list below, which holds 3003 alone.
    EXPECT_EQ(GetLimitedType(3001), LimitedType::GameEvent);
    EXPECT_EQ(GetLimitedType(3007), LimitedType::None);
    EXPECT_EQ(GetLimitedType(3012), LimitedType::GuildRaid);
    EXPECT_EQ(GetLimitedType(3005), LimitedType::GameEvent);
    EXPECT_EQ(GetLimitedType(3003), LimitedType::Both);
    EXPECT_EQ(GetPossessionGameEventMemorias(RaidType::event_raid, 2).at(0).Memoria, entity->GetMemoria(3001));
    ASSERT_EQ(GetPossessionGuildRaidMemorias().size(), 1u);
    EXPECT_EQ(GetPossessionGuildRaidMemorias()[0].Memoria, entity->GetMemoria(3003));

    // At 17:00 the guild raid's round no longer applies: 3012 loses its only bonus, while 3003
    // drops from Both to its event part. In 2019 no game event is running, so that list is empty.
    time.Set("2025-06-15 17:00");
    EXPECT_EQ(GetLimitedType(3012), LimitedType::None);
    EXPECT_EQ(GetLimitedType(3003), LimitedType::GameEvent);
    time.Set("2019-06-15 12:00");
    EXPECT_TRUE(GetPossessionGameEventMemorias().empty());
}

TEST_F(MemoriaApi, ASubUnitMemoriaAwakensWithFragmentsAndMoney)
{
    // The first awakening costs 10 fragments and 5,000 money, and one short of either refuses it.
    // Covering the rest looks at fragments only, so 70 are enough after two awakenings even
    // without money. A card at level 0 or with 4 awakenings gives false for both, however much is
    // held.
    const struct {
        int level, awakenings, fragments, money;
        bool canAwaken, coversTheRest;
    } cases[] = {
        {1, 0, 10, 5000, true, false}, {1, 0, 10, 4999, false, false},   {1, 0, 9, 5000, false, false},
        {1, 2, 70, 0, false, true},    {0, 0, 999, 99999, false, false}, {1, 4, 999, 99999, false, false},
    };
    for (const auto& expected : cases) {
        // The pointer difference gives the row's index. It works only because the loop takes
        // references into the array; a copy would not lie inside it.
        SCOPED_TRACE(&expected - cases);
        SubUnitMemoriaSubUnitMemoria card;
        card.sub_unit_memoria_id = 4001;
        card.level = expected.level;
        card.awakening_count = expected.awakenings;
        card.fragment_quantity = expected.fragments;
        Hold(ItemType::money, 0, expected.money);
        EXPECT_EQ(card.CanAwakening(), expected.canAwaken);
        EXPECT_EQ(card.HasMaxAwakeningFragmentQuantity(), expected.coversTheRest);
    }
}

TEST_F(MemoriaApi, FragmentsOfASubUnitMemoriaDoNotUnlockIt)
{
    RecordOrder<UpdateSubUnitMemoriaMessage, UpdateMemoriaBadge>();
    // Fragments create a record for a card the player lacks, so the lookup finds it, but holding
    // fragments alone does not make it open.
    Hold(ItemType::sub_unit_memoria_fragment, 4012, 7);
    EXPECT_EQ(subUnitEntity->GetOrNull(4012)->fragment_quantity, 7);
    EXPECT_FALSE(subUnitEntity->GetOrNull(4012)->IsOpen());
    EXPECT_EQ(published, (Names{"UpdateSubUnitMemoriaMessage", "UpdateMemoriaBadge"}));
}

TEST_F(MemoriaApi, EnhancingASubUnitMemoriaReplacesItAndAnyBonusNamed)
{
    const auto response =
        Apply<SubUnitMemoriaEnhanceResponse>(R"({"sub_unit_memoria": {"sub_unit_memoria_id": 4002, "level": 13}})");
    // The answer's own object takes the second place in the list, unlike a memoria, whose held
    // record is changed in place. There is no Diff, as the answer brings no updated units.
    EXPECT_EQ(subUnitEntity->SubUnitMemorias()[1], response->sub_unit_memoria);
    EXPECT_FALSE(response->Diff);

    // An answer may name a bonus and no card. The rate of 0.125 is read back as 12.5 percent, and
    // the count of 3 shows that the bonus was not added twice.
    Apply<SubUnitMemoriaEnhanceResponse>(
        R"({"updated_level_up_bonus": {"level_up_bonus_type": 2, "bonus_rate": 0.125}})");
    EXPECT_EQ(subUnitEntity->GetBonusValue(SubUnitMemoriaLevelUpBonusEffectType::produce_exp_up_ratio), 12.5f);
    EXPECT_EQ(subUnitEntity->Bonuses().size(), 3u);
}

TEST_F(MemoriaApi, AnExclusiveSkillNeedsItsAwakeningAndItsMember)
{
    // Sets a breakthrough of 99 so that a low one cannot be the reason for a refusal. This changes
    // the unit that the repository holds, not a copy.
    const auto member = [](int unitId) {
        const auto unit = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(unitId);
        unit->character->breakthrough = 99;
        return unit;
    };
    EXPECT_TRUE(subUnitEntity->HasActivatedExclusiveSkillEffect(4001, member(201)));
    EXPECT_FALSE(subUnitEntity->HasActivatedExclusiveSkillEffect(4001, member(202)));
    EXPECT_FALSE(subUnitEntity->HasActivatedExclusiveSkillEffect(4002, member(202)));
    // A missing member and the id 0 of an empty slot both answer false instead of failing.
    EXPECT_FALSE(subUnitEntity->HasActivatedExclusiveSkillEffect(4001, nullptr));
    EXPECT_FALSE(subUnitEntity->HasActivatedExclusiveSkillEffect(0, member(201)));
}

TEST_F(MemoriaApi, OpeningAnArcanumClearsItsBadgeUntilThePlayerChanges)
{
    const auto arcana = EntityRepository::Get<ArcanumEntity>();
    const auto second = Table<ArcanumData>().FirstOrDefault(2);
    EXPECT_TRUE(arcana->IsShowBadge());

    arcana->OpenedArcanum(2);
    EXPECT_TRUE(ArcanumUtility::IsResonated(*second));
    EXPECT_FALSE(arcana->IsShowBadge());

    // Opening the same arcanum again is reported and changes nothing; in the list of those opened
    // by item, the repeated 33 is kept once.
    const ExpectedErrors twice("Tried to add synchro");
    arcana->OpenedArcanum(2);
    arcana->OpenedByItemArcanum({33, 33});
    EXPECT_EQ(arcana->OpenedArcana().size(), 2u);
    EXPECT_EQ(arcana->OpenedByItemArcana().size(), 1u);

    // The resonance is looked up in the repository's current entity, so replacing that entity, as
    // a change of player does, must forget arcanum 2.
    EntityRepository::Set(New<ArcanumEntity>(Ints{}, Ints{}));
    EXPECT_FALSE(ArcanumUtility::IsResonated(*second));
}

TEST_F(MemoriaApi, ItemsAreAskedOnlyForConditionsNotYetMet)
{
    // The jewel condition is added to a local list as the one not yet met. Every condition keeps
    // its place in the result, with 0 for those already met and 10 for the jewel.
    auto conditions = Table<ArcanumData>().FirstOrDefault(3)->ResonanceItemSettings();
    const auto jewel = New<ArcanumResonanceItemSettingData>();
    jewel->ArcanumConditionType = ArcanumConditionType::jewel;
    jewel->ConditionId = 1;
    conditions.push_back(jewel);

    const auto offers = EntityRepository::Get<ArcanumEntity>()->CreateOpenArcanumByItemModels(conditions);

    EXPECT_EQ(Select(offers, &OpenArcanumByItemModel::RequireOpenQuantity), (Ints{0, 0, 10}));
}

} // namespace
} // namespace Orvel
