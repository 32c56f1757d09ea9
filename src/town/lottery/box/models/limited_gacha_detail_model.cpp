/*
 * Turns the server's record of a lottery into the model that the widgets read, and works out which
 * item pays for a press and how many draws it buys. Update rebuilds the payment units and pickups
 * from the record, and each PaymentModel chooses its item as it is built. That choice rests on the
 * possessions of the moment, so UpdatePaymentModel has to run after they change and before counts
 * or totals are read.
 */
#include "town/lottery/box/models/limited_gacha_detail_model.h"

#include "base/containers/collections.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/lottery/limited_gacha_records.h"
#include "network/entities/player/item_possession.h"

#include <algorithm>
#include <limits>

namespace Orvel::LimitedGacha {

PickupModel::PickupModel(const LimitedGachaLotItem& item)
    : ItemType(item.ItemType()),
      ItemId(item.item_id),
      Quantity(item.item_quantity),
      AppearCount(item.appear_count),
      LeftCount(item.left_count)
{
}

RedeemingItemModel::RedeemingItemModel(const LimitedGachaRedeemingItem& item)
    : ItemType(item.ItemType()),
      ItemId(item.item_id),
      Quantity(item.item_quantity),
      Priority(item.priority),
      RedeemingItemId(item.redeeming_item_id)
{
}

bool RedeemingItemModel::CanExecute() const
{
    // Quantity is the price of one draw, so this says nothing about the total of a press with
    // several draws.
    return ToPossession(ItemType, ItemId) >= Quantity;
}

// A holding of 3,000,000,000 comes back as 2,147,483,647, and a negative one as 0.
int PossessionCount(Orvel::ItemType type, int id)
{
    // Money can pass the 32-bit range; a larger holding still pays for as many draws as the box allows.
    return static_cast<int>(std::clamp<int64_t>(ToPossession(type, id), 0, std::numeric_limits<int>::max()));
}

// leftCount is a copy that UpdatePaymentModel doesn't renew. After a draw or reset, new payment
// models are needed, as LimitedGachaDetailModel::Update makes them.
PaymentModel::PaymentModel(const LimitedGachaPaymentUnit& unit, int leftCount)
    : paymentUnitId(unit.payment_unit_id), maxExecuteCount(unit.max_execute_count), leftCount(leftCount)
{
    for (const Ref<LimitedGachaRedeemingItem>& item : unit.redeeming_items)
        redeemingItems.push_back(New<RedeemingItemModel>(*item));
    // Highest priority first: this order decides both the first affordable item and the fallback
    // at the back of the list.
    redeemingItems = OrderBy(redeemingItems, Descending(&RedeemingItemModel::Priority));
    UpdateRequireItem();
}

void PaymentModel::UpdatePaymentModel()
{
    if (!redeemingItems.empty())
        UpdateRequireItem();
}

void PaymentModel::UpdateRequireItem()
{
    // A unit without a price has nothing to choose; its button draws once at no shown cost.
    if (redeemingItems.empty()) {
        RedeemingItem = New<RedeemingItemModel>(LimitedGachaRedeemingItem{});
        ExecuteCount = 1;
        return;
    }
    const auto affordable = FirstOrDefault(Where(redeemingItems, [](const auto& item) { return item->CanExecute(); }));
    // With priorities 3, 2 and 1 and only the last two affordable, the item of priority 2 is
    // chosen. If none is affordable, the lowest priority is taken, so that the button still has a
    // price to show.
    RedeemingItem = affordable ? affordable : redeemingItems.back();
    // Has to follow the choice, since the count is worked out from RedeemingItem.
    ExecuteCount = CalculateExecuteCount();
}

int PaymentModel::CalculateExecuteCount() const
{
    if (maxExecuteCount <= 1)
        return 1;
    const int cost = RedeemingItem->Quantity;
    // A price of 0 counts as no draws, which avoids a division by zero and ends as a single draw
    // below.
    const int draws = cost == 0 ? 0 : PossessionCount(RedeemingItem->ItemType, RedeemingItem->ItemId) / cost;
    if (draws < 1)
        return 1;
    // The tightest limit wins: 75 held at 10 each pays for 7 draws, but with a maximum of 10 and 4
    // copies left the result is 4.
    return std::min({draws, maxExecuteCount, leftCount});
}

Ref<GachaPaymentItemInfo> PaymentModel::ToPaymentInfo() const
{
    // The product stays within int, because ExecuteCount is either 1 or no more than the clamped
    // possession divided by Quantity.
    return New<GachaPaymentItemInfo>(RedeemingItem->ItemId, RedeemingItem->Quantity * ExecuteCount,
                                     ToInt(RedeemingItem->ItemType));
}

Ref<ItemEntity> PaymentModel::ToPossessionItemInfo() const
{
    return New<ItemEntity>(RedeemingItem->ItemId, ToPossession(RedeemingItem->ItemType, RedeemingItem->ItemId),
                           ToInt(RedeemingItem->ItemType));
}

LimitedGachaDetailModel::LimitedGachaDetailModel(const LimitedGachaDetail& detail)
{
    Update(detail);
}

// The copy shares its payment and pickup objects with the source until one of them runs Update.
// Until then, SetResetState on either changes the pickups of both. DetailHtml isn't carried over.
LimitedGachaDetailModel::LimitedGachaDetailModel(const LimitedGachaDetailModel& other)
    : GachaId(other.GachaId),
      Name(other.Name),
      PaymentModels(other.PaymentModels),
      EndAt(other.EndAt),
      HasEndAt(other.HasEndAt),
      BodyTextId(other.BodyTextId),
      ImagePath(other.ImagePath),
      PickupItems(other.PickupItems),
      LineupId(other.LineupId),
      LeftCount(other.LeftCount),
      TotalAppearCount(other.TotalAppearCount),
      ExchangeMenuId(other.ExchangeMenuId),
      HasPickup(other.PickupItems && !other.PickupItems->empty()),
      ResetConditionType(other.ResetConditionType)
{
}

void LimitedGachaDetailModel::Update(const LimitedGachaDetail& detail)
{
    GachaId = detail.limited_gacha_id;
    Name = detail.limited_gacha_name;
    // Update also runs on a model that is already filled, so the old units go before the new ones
    // are added.
    PaymentModels.clear();
    for (const Ref<LimitedGachaPaymentUnit>& unit : detail.payment_units)
        PaymentModels.push_back(New<PaymentModel>(*unit, detail.item_left_count));
    EndAt = detail.HasEndAt ? detail.EndAt : DateTimeOffset{};
    HasEndAt = detail.HasEndAt;
    BodyTextId = detail.body_text_id;
    ImagePath = ResourcePaths::Format(PathType::LimitedGachaBackground, GachaId, detail.background_resource_name);
    // A new list, so that a copy taken before keeps the box it showed.
    PickupItems = New<std::vector<Ref<PickupModel>>>();
    for (const Ref<LimitedGachaLotItem>& item : detail.pickup_items)
        PickupItems->push_back(New<PickupModel>(*item));
    DetailHtml.clear();
    LineupId = detail.lineup_id;
    LeftCount = detail.item_left_count;
    TotalAppearCount = detail.total_appear_count;
    ExchangeMenuId = detail.linked_exchange_menu_id;
    HasPickup = !PickupItems->empty();
    ResetConditionType = detail.ResetConditionType();
}

// Resets the pickups in place and, if asked, sets the box count to 0. The payment models keep the
// left count they were built with.
void LimitedGachaDetailModel::SetResetState(bool isLeftCountClear)
{
    if (isLeftCountClear)
        LeftCount = 0;
    if (PickupItems)
        for (const Ref<PickupModel>& pickup : *PickupItems)
            pickup->SetupResetState();
}

bool LimitedGachaDetailModel::IsReceivedAllPickupItem() const
{
    // A null list gives false, but an empty one gives true, as no pickup is left to draw;
    // HasPickup tells that case apart.
    return PickupItems && All(*PickupItems, [](const auto& pickup) { return pickup->LeftCount == 0; });
}

} // namespace Orvel::LimitedGacha
