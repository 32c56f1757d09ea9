#include "network/apis/cards/equipment_making.h"
#include "network/apis/player/item.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

/// What the stand-in refuses of trades and draws that the player cannot pay for.
class ItemTradeStandIn : public SessionFlow {
protected:
    ItemTradeStandIn()
    {
        RefreshSession();
        SignInSamplePlayer();
    }

    static ItemDisposeRequest Dispose(int itemId, int quantity)
    {
        ItemDisposeRequest request;
        request.item_id = itemId;
        request.quantity = quantity;
        return request;
    }

    static EquipmentFragmentChangeRequest Change(int patternId, int quantity)
    {
        EquipmentFragmentChangeRequest request;
        request.equipment_fragment_id = patternId;
        request.change_quantity = quantity;
        return request;
    }

    static ItemOpenLotteryExBoxRequest OpenCapsules(int64_t believedHeld, int quantity)
    {
        ItemOpenLotteryExBoxRequest request;
        // The count that the client believes it holds travels apart from the quantity to open, so
        // a test can get either one wrong alone.
        request.current_item_info = New<ItemEntity>(33, believedHeld, ToInt(ItemType::consumable_item));
        request.quantity = quantity;
        return request;
    }
};

TEST_F(ItemTradeStandIn, TradesAndDrawsBeyondWhatIsHeldAreRefusedWithTheNamedErrors)
{
    // Counts are read rather than written as numbers, so one more than held is refused whatever
    // the sample holds.
    const int64_t offcuts = ToPossession(ItemType::consumable_item, 42);
    const int64_t patterns = ToPossession(ItemType::equipment_fragment, 21);
    const int64_t capsules = ToPossession(ItemType::consumable_item, 33);

    EXPECT_EQ(Send(Dispose(42, static_cast<int>(offcuts) + 1))->ErrorCode(), "Orvel.Item.ItemNotEnoughError");
    EXPECT_EQ(Send(Change(21, static_cast<int>(patterns) + 1))->ErrorCode(), "Orvel.Item.ItemNotEnoughError");
    EXPECT_EQ(Send(Change(1, 1))->ErrorCode(), "Orvel.Item.NotExchangeableError") << "a pattern of no exchange group";
    // One capsule could be paid for, but the believed count is one short, and that mismatch is
    // what gets refused.
    EXPECT_EQ(Send(OpenCapsules(capsules - 1, 1))->ErrorCode(), "Orvel.Item.NotSyncItemPossessionError");
    EXPECT_EQ(Send(OpenCapsules(capsules, static_cast<int>(capsules) + 1))->ErrorCode(),
              "Orvel.Item.ItemNotEnoughError");

    EXPECT_EQ(ToPossession(ItemType::consumable_item, 42), offcuts) << "a refusal takes nothing";
    EXPECT_EQ(ToPossession(ItemType::equipment_fragment, 21), patterns);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 33), capsules);
    // No error code means acceptance: the same kind of request passes once the quantity is
    // covered.
    EXPECT_FALSE(Send(Dispose(42, 2))->ErrorCode());
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 42), offcuts - 2);
}

} // namespace
} // namespace Orvel
