/*
 * Checks the models of the limited gacha: which price is offered and for how many draws, when a
 * box can be reset, and which state of the box the result shows. Hold, Unit and Box build the
 * player's holdings and the server's records from a few numbers. Payment models read money and
 * tickets from the repository, so Hold comes before a model is built or updated. The result cases
 * depend on the live box and the copy taken before the draw staying apart.
 */
#include "base/json/json.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/apis/lottery/limited_gacha.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/sign_in.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "tests/support/master_data.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "town/lottery/box/models/limited_gacha_result_model.h"

#include <gtest/gtest.h>

namespace Orvel::LimitedGacha {
namespace {

// The same id stands in the ticket price below and in the ConsumableItem row that SetUp loads.
constexpr int Ticket = 31;

/// The player holds this much money and these tickets.
void Hold(int64_t money, int tickets = 0)
{
    PlayerSigninResponse signIn;
    signIn.player = New<PlayerPlayer>();
    signIn.player->money = money;
    signIn.coin = New<Coin>();
    // Both entities are replaced as a whole, so each call overrides the one before, and a ticket
    // count left out means none.
    EntityRepository::Set(New<PlayerEntity>(signIn));
    EntityRepository::Set(New<ConsumableItemEntity>(
        std::vector<Ref<ItemPlayerConsumableItem>>{New<ItemPlayerConsumableItem>(Ticket, tickets)}));
}

// Prices are JSON objects separated by commas and go inside the array as they are; the doubled
// braces are literal ones for fmt.
Ref<LimitedGachaPaymentUnit> Unit(int maxCount, std::string_view prices)
{
    return FromJson<LimitedGachaPaymentUnit>(
        fmt::format(R"({{"payment_unit_id": 2, "max_execute_count": {}, "redeeming_items": [{}]}})", maxCount, prices));
}

constexpr std::string_view MoneyPrice =
    R"({"item_type": 102, "item_quantity": 300, "priority": 1, "redeeming_item_id": 8})";

/// A box of 30 with two pickups, one of them drawn.
Ref<LimitedGachaDetail> Box(int left, int pickupLeft)
{
    // The second pickup is always drawn out, so pickupLeft alone decides whether all pickups are
    // gone. The payment unit allows 10 draws at 300 each.
    return FromJson<LimitedGachaDetail>(fmt::format(R"({{
        "limited_gacha_id": 4, "limited_gacha_name": "Lucky Box", "background_resource_name": "night",
        "lineup_id": 1, "item_left_count": {}, "total_appear_count": 30, "reset_condition_type": 1,
        "end_at": "2027-01-05T23:59:59+09:00",
        "pickup_items": [{{"item_type": 111, "item_id": 10, "appear_count": 1, "left_count": {}}},
                         {{"item_type": 111, "item_id": 11, "appear_count": 2, "left_count": 0}}],
        "payment_units": [{{"payment_unit_id": 1, "max_execute_count": 10,
            "redeeming_items": [{{"item_type": 102, "item_quantity": 300, "redeeming_item_id": 8}}]}}]}})",
                                                    left, pickupLeft));
}

class LimitedGachaModels : public testing::Test {
protected:
    void SetUp() override
    {
        // The background path is filled with the gacha's id and its resource name, giving
        // Box/4/night.jpg for the box above.
        LoadMasterData("[ResourcePaths]\nKey | Path\nLimitedGachaBackground | Box/{0}/{1}.jpg\n[ConsumableItem]\nId | "
                       "Name\n31 | Box Ticket");
    }
};

TEST_F(LimitedGachaModels, AMultiDrawCountsWhatThePossessionAndTheBoxAllow)
{
    // The count is the smallest of the unit's maximum, the draws the money pays for and the copies
    // left. 2000 pays for 6 draws at 300, but a box of 4 allows 4. Too little money still gives 1,
    // while an empty box gives 0.
    const struct {
        int maxCount;
        int64_t money;
        int left;
        int count;
    } cases[] = {
        {10, 2000, 25, 6},
        {10, 2000, 9, 6},
        {10, 2000, 4, 4},
        {1, 900000, 25, 1},
        {10, 100, 25, 1},
        {10, 2000, 0, 0},            // built for an empty box
        {10, 3'000'000'000, 25, 10}, // above 32 bits: saturated, not wrapped
        {10, 4'294'967'296LL + 600, 25, 10},
    };
    // The amount in the last row cut to 32 bits would leave 600 and only 2 draws, so a count of 10
    // shows that the full amount is used.
    for (const auto& sample : cases) {
        Hold(sample.money);
        const PaymentModel payment(*Unit(sample.maxCount, MoneyPrice), sample.left);
        EXPECT_EQ(payment.ExecuteCount, sample.count) << sample.money << " for " << sample.left << " left";
        EXPECT_EQ(payment.ToPaymentInfo()->item_quantity, 300 * sample.count);
    }
}

TEST_F(LimitedGachaModels, ThePriceIsTheHighestPriorityThePlayerCanPayElseTheLowest)
{
    // In priority order these are the ticket, then 300, then 500. With 600 money and no ticket,
    // the 300 price gives 600 / 300 = 2 draws.
    const auto unit =
        Unit(10, R"({"item_type": 111, "item_id": 31, "item_quantity": 1, "priority": 10, "redeeming_item_id": 1},
                                  {"item_type": 102, "item_quantity": 300, "priority": 5, "redeeming_item_id": 2},
                                  {"item_type": 102, "item_quantity": 500, "priority": 5, "redeeming_item_id": 3})");
    Hold(600, 0);
    PaymentModel payment(*unit, 30);
    EXPECT_EQ(payment.RedeemingItem->RedeemingItemId, 2) << "no ticket; the first of equal priorities";
    EXPECT_EQ(payment.ExecuteCount, 2);
    Hold(0, 0);
    // Hold only changes the repository; the model chooses its price again when told to.
    payment.UpdatePaymentModel();
    EXPECT_EQ(payment.RedeemingItem->RedeemingItemId, 3) << "nothing is affordable: the last in priority order";
    EXPECT_EQ(payment.ExecuteCount, 1);
    EXPECT_EQ(payment.ToPaymentInfo()->item_quantity, 500);
    Hold(0, 4);
    payment.UpdatePaymentModel();
    EXPECT_EQ(payment.ItemId(), Ticket);
    EXPECT_EQ(payment.ExecuteCount, 4);
    EXPECT_EQ(payment.ToPossessionItemInfo()->quantity, 4);
}

TEST_F(LimitedGachaModels, ABoxCanBeResetOnlyWithEveryPickupDrawnAndCopiesLeft)
{
    Hold(0);
    EXPECT_TRUE(LimitedGachaDetailModel(*Box(12, 0)).CanReset());
    EXPECT_FALSE(LimitedGachaDetailModel(*Box(12, 1)).CanReset()) << "a pickup is left";
    EXPECT_FALSE(LimitedGachaDetailModel(*Box(0, 0)).CanReset()) << "the box is empty";
    // Having no pickup left is not enough for a reset: the box must have had some to draw, so the
    // two answers differ for an empty list.
    auto noPickups = Box(12, 0);
    noPickups->pickup_items.clear();
    const LimitedGachaDetailModel plain(*noPickups);
    EXPECT_FALSE(plain.CanReset());
    EXPECT_TRUE(plain.IsReceivedAllPickupItem()) << "an empty list is all drawn";

    const LimitedGachaDetailModel model(*Box(12, 1));
    EXPECT_EQ(model.ImagePath, "Box/4/night.jpg");
    EXPECT_TRUE(model.HasEndAt);
    EXPECT_EQ(model.PaymentModels.front()->ExecuteCount, 1);
    auto endless = Box(12, 1);
    // The date text is changed after parsing, so the step that follows deserialization is run
    // again by hand to take it in.
    endless->end_at.clear();
    endless->OnAfterDeserialize();
    EXPECT_FALSE(LimitedGachaDetailModel(*endless).HasEndAt);
}

TEST_F(LimitedGachaModels, ADrawThatResetTheBoxShowsTheOldBoxDrawnOut)
{
    Hold(2000);
    auto current = New<LimitedGachaDetailModel>(*Box(12, 1));
    // The copy is taken before Update, while current still holds 12, so the state of the old box
    // outlives the reset.
    const auto before = New<LimitedGachaDetailModel>(*current);
    current->Update(*Box(30, 1));
    LimitedGachaExecuteResponse response;
    response.is_reseted = true;
    response.reward_info_list = {FromJson<LimitedGachaRewardInfo>(
        R"({"gain_item": {"type": 111, "id": 10, "quantity": 0}, "conversion_item": {"type": 102, "quantity": 0}, "is_pickup": true})")};
    const LimitedGachaResultModel result(response, current, before, true);
    // The result uses the copy itself and empties it: the 12 left are reported as the difference,
    // and the count and the pickup show 0.
    EXPECT_EQ(result.DetailModel, before);
    EXPECT_EQ(result.DiffLeftCount, 12);
    EXPECT_EQ(result.DetailModel->LeftCount, 0);
    EXPECT_EQ(result.DetailModel->PickupItems->front()->LeftCount, 0);
    EXPECT_EQ(current->PickupItems->front()->LeftCount, 1) << "the live box has a list of its own";
    ASSERT_EQ(result.Rewards.size(), 1U);
    EXPECT_TRUE(result.Rewards.front()->IsSpecial());
    EXPECT_FALSE(result.Rewards.front()->ConversionItem()) << "a conversion of 0 is none";
}

TEST_F(LimitedGachaModels, AnOrdinaryDrawShowsTheLiveBoxAndAResetByHandACopyOfIt)
{
    Hold(2000);
    auto current = New<LimitedGachaDetailModel>(*Box(12, 1));
    const auto before = New<LimitedGachaDetailModel>(*current);
    current->Update(*Box(7, 0));
    LimitedGachaExecuteResponse response;
    response.converted_items = {FromJson<ItemConvertedItem>(
        R"({"before_item_entity": {"type": 111, "id": 11, "quantity": 1}, "after_item_entity": {"type": 102, "quantity": 50}})")};
    response.reward_info_list = {FromJson<LimitedGachaRewardInfo>(
        R"({"gain_item": {"type": 111, "id": 11, "quantity": 1}, "conversion_item": {"type": 102, "quantity": 50}})")};
    LimitedGachaResultModel result(response, current, before, false);
    EXPECT_EQ(result.DetailModel, current);
    // No reset came with this draw, so the difference is 12 - 7 = 5.
    EXPECT_EQ(result.DiffLeftCount, 5);
    EXPECT_EQ(result.ConvertedItemList.size(), 1U);
    EXPECT_EQ(result.Rewards.front()->ConversionItem()->Quantity(), 50);

    // The reset by hand: the old box keeps its count and shows its pickups drawn; the live one then moves on.
    result.SetResetState(*current);
    // SetResetState moves the result to a copy, so the update of the live box to 30 below cannot
    // reach what is shown.
    EXPECT_NE(result.DetailModel, current);
    EXPECT_EQ(result.DetailModel->LeftCount, 7);
    EXPECT_TRUE(result.DetailModel->IsReceivedAllPickupItem());
    current->Update(*Box(30, 1));
    EXPECT_EQ(result.DetailModel->PickupItems->front()->LeftCount, 0);
    EXPECT_EQ(current->PickupItems->front()->LeftCount, 1);
}

TEST_F(LimitedGachaModels, TheCellAndLinkRecordsReadTheirSources)
{
    const PickupModel drawn(
        *FromJson<LimitedGachaLotItem>(R"({"item_type": 111, "appear_count": 2, "left_count": 0})"));
    const LimitedGachaLineupItemCellModel cell(drawn);
    EXPECT_EQ(cell.LetCount, 0);
    EXPECT_TRUE(cell.IsReceivedAll);
    GachaLinkInfo link;
    link.is_enabled = true;
    link.menu_id = 9;
    EXPECT_EQ(LinkInfo(link, true).ShopMenuType, ShopMenuType::shop);
    EXPECT_EQ(LinkInfo(link, false).ShopMenuType, ShopMenuType::exchange);
    EXPECT_EQ(LinkInfo(link, false).MenuId, 9);
}

} // namespace
} // namespace Orvel::LimitedGacha
