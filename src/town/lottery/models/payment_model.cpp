/*
 * Turns one payment unit of a lottery page into a draw button that knows its price, free draws and
 * play limit. Where the unit lists prices, the constructor keeps them, and `UpdateRequireItem`
 * copies the one that `GetRequireItem` picks into `itemEntity`, which the getters read. The pick
 * depends on what the player holds, so once that changes, `IsChangePaymentItem` tells whether the
 * copy still fits and `UpdatePaymentModel` renews it. The coupon is held by reference, so
 * `Quantity` follows a change of coupon without a new pick.
 */
#include "town/lottery/models/payment_model.h"

#include "masterdata/item_rules.h"
#include "network/api.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/entities/player/item_possession.h"
#include "town/lottery/models/display_models.h"

namespace Orvel::Lottery {

namespace {

template <class Entry>
std::vector<Ref<IGachaRedeemingItem>> Entries(const std::vector<Ref<Entry>>& entries)
{
    // A vector of one `Ref` type does not convert to a vector of another, so the range constructor
    // converts entry by entry.
    return {entries.begin(), entries.end()};
}

} // namespace

PaymentModel::PaymentModel(int index, const GachaSwitchingGachaPaymentUnit& unit, const GachaPlayLimitInfo* playLimit,
                           Ref<CouponModel> couponModel)
    : Index(index),
      UnitId(unit.payment_unit_id),
      Count(unit.play_count),
      couponModel(std::move(couponModel)),
      redeemingItems(Entries(unit.redeeming_items)),
      lineupRedeemingItems(Entries(unit.lineup_redeeming_items))
{
    UpdateRequireItem();
    SetFreeplayInfo(unit.freeplay_info.Get());
    IsLimit = playLimit && playLimit->is_limited;
    RemainingCount = playLimit ? playLimit->remaining_play_count : 0;
    // Without limit info `IsLimit` is false, so the 0 in `RemainingCount` blocks nothing. With 5
    // draws remaining, a button of 10 is over the limit and a button of 5 is not.
    IsLimitOver = IsLimit && RemainingCount < Count;
}

PaymentModel::PaymentModel(int index, const GachaStepupGachaPaymentUnit& unit, Ref<CouponModel> couponModel)
    : Index(index),
      UnitId(index),
      Count(unit.play_count),
      couponModel(std::move(couponModel)),
      redeemingItems(Entries(unit.redeeming_items))
{
    UpdateRequireItem();
}

// No coupon is passed in, so `DiscountRate` is 0 even when the chosen price has `IsDiscount` set.
PaymentModel::PaymentModel(int index, const GachaRankupGachaPaymentUnit& unit)
    : Index(index), UnitId(index), Count(unit.play_count), redeemingItems(Entries(unit.redeeming_items))
{
    UpdateRequireItem();
    SetFreeplayInfo(unit.freeplay_info.Get());
}

// With no price list the unit's single item stays: `UpdatePaymentModel` does nothing and
// `IsChangePaymentItem` answers false.
PaymentModel::PaymentModel(int index, const GachaDuplicationGachaPaymentUnit& unit, bool isLimit)
    : Index(index), UnitId(index), Count(1), IsLimitOver(isLimit), itemEntity(unit.require_item)
{
}

ItemType PaymentModel::ItemType() const
{
    return itemEntity ? itemEntity->ItemType() : Orvel::ItemType{};
}

int PaymentModel::ItemId() const
{
    return itemEntity ? itemEntity->id : 0;
}

int PaymentModel::DiscountRate() const
{
    return IsDiscount && couponModel ? couponModel->DiscountRate() : 0;
}

int PaymentModel::Quantity() const
{
    if (FreeRemainingCount > 0)
        return 0;
    const float rate = static_cast<float>(DiscountRate());
    // A rate of 50 gives the factor 0.5, so a price of 25 becomes 12.5 and the cast makes it 12.
    const float factor = 1.0f + rate / -100.0f;
    const float amount = factor * static_cast<float>(itemEntity ? itemEntity->quantity : 0);
    return static_cast<int>(amount);
}

bool PaymentModel::IsDiscountForDisplay() const
{
    // `Quantity` is already truncated here: a price of 1 at 50 percent ends at 0 and shows no
    // mark.
    return IsDiscount && couponModel && couponModel->DiscountRate() > 0 && Quantity() > 0 && FreeRemainingCount < 1;
}

Ref<GachaPaymentItemInfo> PaymentModel::GachaPaymentItemInfo() const
{
    const auto info = New<Orvel::GachaPaymentItemInfo>();
    info->item_type = ToInt(ItemType());
    info->item_id = ItemId();
    info->item_quantity = Quantity();
    return info;
}

void PaymentModel::UpdatePaymentModel()
{
    if (!redeemingItems.empty())
        UpdateRequireItem();
}

bool PaymentModel::IsChangePaymentItem() const
{
    if (redeemingItems.empty())
        return false;
    const auto entry = GetRequireItem();
    // The listed quantity is compared, not `Quantity()`, so neither a coupon nor a free draw
    // counts as a change of price.
    return entry->IsRedeemingItemDetailIdLinkedToLineup() != IsRedeemingItemDetailIdLinkedToLineup ||
           entry->RedeemingItemDetailId() != RedeemingItemDetailId || entry->ItemType() != ItemType() ||
           entry->ItemId() != ItemId() || entry->ItemQuantity() != itemEntity->quantity;
}

Ref<ItemEntity> PaymentModel::ConvertToPossessionItemEntity() const
{
    const auto item = New<ItemEntity>();
    item->type = ToInt(ItemType());
    item->id = ItemId();
    item->quantity = ToPossession(ItemType(), ItemId());
    return item;
}

Ref<IGachaRedeemingItem> PaymentModel::GetRequireItem() const
{
    for (const auto& entry : lineupRedeemingItems)
        if (HasValidityItem(*entry))
            return entry;
    for (const auto& entry : redeemingItems)
        if (HasValidityItem(*entry))
            return entry;
    // This price may be one the player cannot pay; it gives the button something to show. Lineup
    // prices are never the fallback.
    return redeemingItems.empty() ? nullptr : redeemingItems.back();
}

bool PaymentModel::HasValidityItem(const IGachaRedeemingItem& entry)
{
    return ToPossession(entry.ItemType(), entry.ItemId()) >= entry.ItemQuantity() &&
           IsValid(entry.ItemType(), entry.ItemId());
}

void PaymentModel::UpdateRequireItem()
{
    const auto entry = GetRequireItem();
    // Nothing to choose: the fields keep the values they had.
    if (!entry)
        return;
    itemEntity = New<ItemEntity>();
    itemEntity->id = entry->ItemId();
    itemEntity->type = ToInt(entry->ItemType());
    itemEntity->quantity = entry->ItemQuantity();
    RedeemingItemDetailId = entry->RedeemingItemDetailId();
    IsDiscount = entry->IsDiscount();
    IsRedeemingItemDetailIdLinkedToLineup = entry->IsRedeemingItemDetailIdLinkedToLineup();
}

void PaymentModel::SetFreeplayInfo(const GachaFreeplayInfo* info)
{
    if (!info)
        return;
    FreeRemainingCount = info->remaining_count;
    // A date that does not parse leaves `NextFreeTime` as it was, while the remaining count still
    // holds.
    if (const auto next = TryParseServerDate(info->next_playable_at))
        NextFreeTime = *next;
}

} // namespace Orvel::Lottery
