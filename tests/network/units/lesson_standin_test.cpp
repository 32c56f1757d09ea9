#include "network/apis/player/item_records.h"
#include "network/apis/units/unit_growth.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

Ref<ItemEntity> Item(ItemType type, int id, int64_t quantity)
{
    const auto item = New<ItemEntity>();
    item->type = static_cast<int>(type);
    item->id = id;
    item->quantity = quantity;
    return item;
}

/// A breakthrough as the stand-in pays for it: all that it asks, or, when one of its items is short, nothing.
class LessonStandIn : public SessionFlow {
protected:
    void SetUp() override
    {
        RefreshSession();
        SignInSamplePlayer();
    }

    int64_t Gold() const { return server.Document("shared/player")["money"].Long(); }
    int64_t Shards() const
    {
        return (*server.Document("shared/player_items").FindItem("item_id", 5))["quantity"].Long();
    }

    // Sakura, at the star cap of her first breakthrough.
    static UnitBreakthroughRequest Breakthrough(int64_t shards)
    {
        UnitBreakthroughRequest request;
        request.unit_id = 203;
        request.use_items = {Item(ItemType::money, 0, 5000), Item(ItemType::consumable_item, 5, shards)};
        return request;
    }
};

// A breakthrough costs what the master data prices it at, whatever the request says it spends: Sakura's first takes
// 5,000 gold and five shards. One that she cannot pay for is refused by name, and takes nothing.
TEST_F(LessonStandIn, ABreakthroughIsPricedByTheMasterDataAndOneSheCannotPayForTakesNothing)
{
    const auto holdShards = [&](int64_t quantity) {
        server.EditDocument("shared/player_items",
                            [&](JsonValue& items) { (*items.FindItem("item_id", 5))["quantity"] = quantity; });
    };
    const int64_t gold = Gold();
    holdShards(4);
    EXPECT_EQ(Send(Breakthrough(1))->ErrorCode(), "Orvel.Item.ItemNotEnoughError");
    EXPECT_EQ(Gold(), gold) << "the gold, asked first, stays hers";
    EXPECT_EQ(Shards(), 4);

    holdShards(12);
    ASSERT_TRUE(Send(Breakthrough(1))->Response()) << "one shard asked, five taken";
    EXPECT_EQ(Gold(), gold - 5000);
    EXPECT_EQ(Shards(), 7);
}

} // namespace
} // namespace Orvel
