/*
 * Plays card, draw and equipment requests against a session that remembers them, beginning from
 * the sample player. Send delivers a request, and its answer updates the entities in
 * EntityRepository, which the checks then read. Where a change has to outlast its answer, a
 * PlayerInitializeRequest follows, so that the entities are filled again from what the session
 * holds. Refusals are read from ErrorCode, and many expected amounts rest on the sample's starting
 * stock.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/item_rules.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/cards/memoria.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_growth.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/models/memoria_awakening_items_model.h"
#include "tests/support/session_flow.h"

#include <map>

namespace Orvel {
namespace {

class CardsFlow : public SessionFlow {
protected:
    CardsFlow()
    {
        // The tests need the sample's starting stock: counts such as the 12 held of item 22 hold
        // only from a fresh session.
        RefreshSession();
        SignInSamplePlayer();
    }

    // Looks the card up again on each call, so a check made after Send does not read a Ref taken
    // before it.
    static Ref<MemoriaMemoria> Card(int id) { return EntityRepository::Get<MemoriaEntity>()->GetMemoria(id); }
};

TEST_F(CardsFlow, AnAwakeningAndALockOutlastTheSession)
{
    const int64_t money = ToPossession(ItemType::money, 0);
    MemoriaAwakenRequest awaken;
    awaken.memoria_id = 3002;
    awaken.awakening_count = 1;
    // The request carries its own price, worked out by the model from the card as it stands before
    // the awakening.
    awaken.use_items = MemoriaAwakeningItemsModel(Card(3002)).ToEntities();
    Send(awaken);
    EquipmentChangeLockRequest lock;
    lock.player_equipment_id = 18;
    lock.is_lock = true;
    Send(lock);

    Send(PlayerInitializeRequest());

    EXPECT_EQ(Card(3002)->awakening_count, 1);
    EXPECT_EQ(ToPossession(ItemType::money, 0), money - 5000);
    EXPECT_EQ(ToPossession(ItemType::memoria_fragment, 3002), 3);
    EXPECT_TRUE(EntityRepository::Get<PlayerEquipmentEntity>()->Get(18)->IsLocked);
}

TEST_F(CardsFlow, ADrawTakesItsPriceAndAddsToWhatIsHeld)
{
    const int64_t coins = ToPossession(ItemType::coin, 0);
    GachaStepupGachaExecuteRequest draw;
    // The request states both the price and the stock it is paid from: 500 coins out of the amount
    // held now.
    draw.payment_item_info = New<GachaPaymentItemInfo>(0, 500, ToInt(ItemType::coin));
    draw.current_item_info = New<ItemEntity>(0, coins, ToInt(ItemType::coin));
    draw.redeeming_item_detail_id = 21; // the price of the step that the page stands on

    const auto answer = Send(draw)->Response();
    ASSERT_TRUE(answer);

    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 500);
    // Rewards are summed by type and id, as one draw can deal the same item several times.
    std::map<std::pair<int, int>, int64_t> dealt;
    for (const auto& reward : answer->result_info->reward_info_list)
        dealt[{reward->gain_item->type, reward->gain_item->id}] += reward->gain_item->quantity;
    // An item that was not dealt is inserted as 0, so the checks then expect the starting stock
    // alone: 15 fragments of 3012 and 90 of item 9.
    const auto dealtOf = [&](ItemType type, int id) { return dealt[std::pair{ToInt(type), id}]; };
    EXPECT_EQ(ToPossession(ItemType::memoria_fragment, 3012), 15 + dealtOf(ItemType::memoria_fragment, 3012));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 9), 90 + dealtOf(ItemType::consumable_item, 9))
        << "each draw as it was dealt";
}

// The twenty pieces that make the card are spent; the three over them stay hers, as its awakenings take its pieces.
TEST_F(CardsFlow, MakingACardSpendsTheFragmentsItTakesAndKeepsTheRest)
{
    const int64_t money = ToPossession(ItemType::money, 0);
    MemoriaMakeRequest make;
    make.memoria_fragment_id = 3011;
    const auto made = Send(make)->Response();

    EXPECT_EQ(made->memoria->level, 1);
    EXPECT_EQ(Card(3011)->level, 1);
    EXPECT_EQ(ToPossession(ItemType::memoria_fragment, 3011), 3);
    EXPECT_EQ(ToPossession(ItemType::money, 0), money) << "nothing is sold";
    EXPECT_TRUE(made->converted_items.empty());

    Send(PlayerInitializeRequest());
    EXPECT_EQ(Card(3011)->level, 1) << "the card is kept";
    EXPECT_EQ(ToPossession(ItemType::memoria_fragment, 3011), 3) << "and so are its pieces";
    // The request still names 3011. Ownership is what gets reported, although the three pieces
    // left are too few for another card as well.
    EXPECT_EQ(Send(make)->ErrorCode(), "Orvel.Card.AlreadyOwnedError");
    make.memoria_fragment_id = 3012;
    EXPECT_EQ(Send(make)->ErrorCode(), "Orvel.Item.ItemNotEnoughError") << "15 of the 60 pieces";
}

TEST_F(CardsFlow, AnArcanumOpensOnceAndItemsAreTakenAllOrNone)
{
    const auto cards = [](int quantity) { return New<ItemEntity>(22, quantity, ToInt(ItemType::consumable_item)); };
    ArcanumOpenRequest open;
    open.open_arcanum_id = 4;
    // Two entries for the same item: the first ten can be paid from the 12 held, the 25 after them
    // cannot, so the refusal has to undo the first.
    open.use_items = {cards(10), cards(25)};
    EXPECT_EQ(Send(open)->ErrorCode(), "Orvel.Item.ItemNotEnoughError") << "35 of the 12 held";
    Send(PlayerInitializeRequest());
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 22), 12) << "the first ten were given back";

    open.open_arcanum_id = 3;
    open.use_items = {cards(10)};
    const auto opened = Send(open)->Response();
    EXPECT_EQ(opened->opened_arcanum_id, 3);
    EXPECT_EQ(opened->used_item_open_arcanum_condition_ids, (std::vector<int>{33})) << "the card 3011 that it lacks";

    open.open_arcanum_id = 2;
    open.use_items = {};
    EXPECT_TRUE(Send(open)->Response()->used_item_open_arcanum_condition_ids.empty());

    Send(PlayerInitializeRequest());
    const auto arcana = EntityRepository::Get<ArcanumEntity>();
    // This is the order of opening, not of ids: 1 was open in the sample, then 3 and 2 were opened
    // here.
    EXPECT_EQ(Select(arcana->OpenedArcana(), &ArcanumData::Id), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Select(arcana->OpenedByItemArcana(), &ArcanumResonanceItemSettingData::Id), (std::vector<int>{33}));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 22), 2);
    EXPECT_EQ(Send(open)->ErrorCode(), "Orvel.Arcanum.AlreadyOpenedError");
}

TEST_F(CardsFlow, TheCentreAndAMemberTakeTheirOwnPiecesOffAndPutThemBackOn)
{
    // The sample marks only the centre's pieces as hers: a member's carry no "is_main_unit" at all.
    const struct {
        bool isMainUnit;
        int unitId;
        int playerEquipmentId;
    } wearers[] = {{true, 101, 1}, {false, 201, 7}};
    const auto wears = [](const auto& wearer) {
        return Any(EntityRepository::Get<PlayerEquipmentEntity>()->Find(wearer.isMainUnit, wearer.unitId),
                   [&](const auto& piece) { return piece->player_equipment_id == wearer.playerEquipmentId; });
    };
    for (const auto& wearer : wearers) {
        SCOPED_TRACE(wearer.unitId);
        ASSERT_TRUE(wears(wearer));
        // The overwrite names the piece that the unit already wears, which takes it off; the same
        // request sent again finds it spare and puts it on.
        UnitEquipmentOverwriteRequest overwrite;
        overwrite.is_main_unit = wearer.isMainUnit;
        overwrite.unit_id = wearer.unitId;
        overwrite.player_equipment_ids = {wearer.playerEquipmentId};
        EXPECT_EQ(Send(overwrite)->ErrorCode(), std::nullopt);
        Send(PlayerInitializeRequest());
        EXPECT_FALSE(wears(wearer)) << "taken off by the automatic equipment";

        EXPECT_EQ(Send(overwrite)->ErrorCode(), std::nullopt);
        // Read without a PlayerInitializeRequest in between: here the answer itself has to update
        // the repository.
        EXPECT_TRUE(wears(wearer)) << "a spare piece goes on";

        UnitEquipmentSetRequest set;
        set.is_main_unit = wearer.isMainUnit;
        set.unit_id = wearer.unitId;
        set.source_player_equipment_id = wearer.playerEquipmentId;
        EXPECT_EQ(Send(set)->ErrorCode(), std::nullopt);
        Send(PlayerInitializeRequest());
        EXPECT_FALSE(wears(wearer)) << "taken off in its slot";
    }
}

TEST_F(CardsFlow, AFavouriteTakesTheMarkFromTheOtherCardOfItsSlotType)
{
    const auto entity = EntityRepository::Get<MemoriaEntity>();
    MemoriaChangeFavoriteRequest change;
    change.memoria_id = 3005;
    change.is_favorite = true;
    Send(change);
    // Cards 3001 and 3005 share type_a, so marking one unmarks the other, while 3003 lies outside
    // that type.
    EXPECT_EQ(entity->GetFavoriteMemoriaIdByMemoriaSlotType(MemoriaSlotType::type_a), 3005);
    EXPECT_FALSE(Card(3001)->IsFavorite());
    EXPECT_TRUE(Card(3003)->IsFavorite()) << "another slot type keeps its own";

    change.is_favorite = false;
    Send(change);
    // 0 stands for no favourite: the mark does not fall back to 3001.
    EXPECT_EQ(entity->GetFavoriteMemoriaIdByMemoriaSlotType(MemoriaSlotType::type_a), 0);
}

} // namespace
} // namespace Orvel
