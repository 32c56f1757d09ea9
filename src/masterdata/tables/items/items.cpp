/*
 * Registers the item tables and answers questions about one consumable item: whether its period
 * runs, whether it can be sold, which filter it falls under and what a box holds. An item's `Id`
 * leads to its redeem row and box contents, while its `EffectType` leads to the filters.
 */
#include "masterdata/tables/items/items.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ComposeItem);
MASTER_TABLE(ConsumableItem);
MASTER_TABLE(ConsumableItemFilter);
MASTER_TABLE(RedeemItem);
MASTER_TABLE(TreasureBoxConditions);
MASTER_TABLE(TreasureBoxLottery);
MASTER_TABLE(TreasureBoxLotteryEx);
MASTER_TABLE(TreasureBoxSelect);

std::string ToCategoryName(ConsumableItemEffectType type)
{
    return LocalizationText::Get(LocalizationText::Format("ConsumableItemEffectTypeCategoryFormat", type));
}

// A default date means that this side of the period is open.
bool ConsumableItemData::HasStartTime() const
{
    return !DateTimeUtils::IsDefault(StartAt);
}

bool ConsumableItemData::HasEndTime() const
{
    return !DateTimeUtils::IsDefault(EndAt);
}

bool ConsumableItemData::HasTimeLimit() const
{
    return HasEndTime() || HasStartTime();
}

// An item without a start counts as started; with one, the start instant itself already counts.
bool ConsumableItemData::IsStarted() const
{
    return !HasStartTime() || DateTimeOffset(StartAt) <= ServerDateTime::Now();
}

// Without an end it never expires. With an end of 12:00:00, it is unexpired at 11:59:59 and
// expired at 12:00:00.
bool ConsumableItemData::IsExpired() const
{
    return HasEndTime() && DateTimeOffset(EndAt) <= ServerDateTime::Now();
}

bool ConsumableItemData::IsValid() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

Row<RedeemItemData> ConsumableItemData::GetRedeemItem(int consumableItemId)
{
    // The type needs `Orvel::` here, since the plain name finds the method of the same name.
    return Table<Orvel::RedeemItemData>().FirstWhere(&RedeemItemData::ConsumableItemId, consumableItemId);
}

Row<RedeemItemData> ConsumableItemData::RedeemItemData() const
{
    return redeemItem.Get([&] { return GetRedeemItem(Id); });
}

// The existence of a redeem row is what makes an item salable; its quantity is not looked at.
bool ConsumableItemData::IsSalable() const
{
    return RedeemItemData() != nullptr;
}

bool ConsumableItemData::IsExpiredAndSalable() const
{
    return IsExpired() && IsSalable();
}

bool ConsumableItemData::IsMemberGrowItem() const
{
    return IsUnder(ConsumableItemFilterType::member_grow_item);
}

bool ConsumableItemData::IsCostumeGrowItem() const
{
    return IsUnder(ConsumableItemFilterType::costume_grow_item);
}

bool ConsumableItemData::IsMemoriaGrowItem() const
{
    return IsUnder(ConsumableItemFilterType::memoria_grow_item);
}

// One matching row is enough, so an effect may fall under several filters, and one without rows
// falls under none, not even `other`.
bool ConsumableItemData::IsUnder(ConsumableItemFilterType filter) const
{
    return Any(Table<ConsumableItemFilterData>(), [&](const ConsumableItemFilterData& row) {
        return row.EffectType == EffectType && row.FilterType == filter;
    });
}

Rows<TreasureBoxSelectData> ConsumableItemData::TreasureBoxSelectData() const
{
    return fixedContents.Where(&TreasureBoxSelectData::BoxItemId, Id);
}

Rows<TreasureBoxLotteryData> ConsumableItemData::TreasureBoxLotteryData() const
{
    return drawnContents.Where(&TreasureBoxLotteryData::BoxItemId, Id);
}

} // namespace Orvel
