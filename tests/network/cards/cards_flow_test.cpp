#include "masterdata/item_rules.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/cards/memoria.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/player/initialize.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/models/memoria_awakening_items_model.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

class CardsFlow : public SessionFlow {
protected:
    CardsFlow()
    {
        RefreshSession();
        SignInSamplePlayer();
    }

    static Ref<MemoriaMemoria> Card(int id) { return EntityRepository::Get<MemoriaEntity>()->GetMemoria(id); }
};

TEST_F(CardsFlow, AnAwakeningAndALockOutlastTheSession)
{
    const int64_t money = ToPossession(ItemType::money, 0);
    MemoriaAwakenRequest awaken;
    awaken.memoria_id = 3002;
    awaken.awakening_count = 1;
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
    draw.payment_item_info = New<GachaPaymentItemInfo>(0, 500, ToInt(ItemType::coin));

    Send(draw);

    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 500);
    EXPECT_EQ(ToPossession(ItemType::memoria_fragment, 3012), 15 + 2 * 5);
}

} // namespace
} // namespace Orvel
