/*
 * Pairs an item's master row with the player's stock record, and keeps the quantity in step with
 * what the server reports.
 */
#include "network/models/consumable_item.h"

#include "base/log.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/item_possession.h"

namespace Orvel {

ConsumableItem::ConsumableItem(int itemId) : ConsumableItem(New<ItemPlayerConsumableItem>(itemId, 0)) {}

// `ItemData` is declared before `PlayerItem`, so it is initialised first and reads `item` before
// the move empties it.
ConsumableItem::ConsumableItem(Ref<ItemPlayerConsumableItem> item)
    : ItemData(Table<ConsumableItemData>().FirstOrDefault(item->item_id)), PlayerItem(std::move(item))
{
    if (!ItemData)
        LogError("item.xlsx「消費可能アイテム」 has no id ({0})", PlayerItem->item_id);
}

int64_t ConsumableItem::Possession() const
{
    return PlayerItem ? PlayerItem->quantity : 0;
}

void ConsumableItem::UseItem(const ItemUpdatedItem& updatedItem)
{
    if (updatedItem.ItemType() != ItemType::consumable_item) {
        LogError("Not a consumable item's type ({0})", updatedItem.type);
        return;
    }
    const int64_t before = updatedItem.before_quantity.value_or(0);
    // A mismatch is only logged, and the server's quantity still replaces the local one below.
    if (Possession() == 0 || Possession() != before)
        LogWarning("The number of a consumable item held has changed ({0} != {1})", before, Possession());
    if (PlayerItem)
        PlayerItem->quantity = static_cast<int>(updatedItem.after_quantity);
}

void ConsumableItem::UpdatePossession(int total_quantity)
{
    PlayerItem->quantity = total_quantity;
}

bool ConsumableItem::IsBadgeOn() const
{
    if (!ItemData || !ItemData->PutBadge || Possession() <= 0)
        return false;
    // An item without a condition row needs no key. With a row whose `Quantity` is 3, holding 2 of
    // the key item gives no badge and holding 3 does.
    const auto key = Table<TreasureBoxConditionsData>().FirstWhere(&TreasureBoxConditionsData::BoxItemId, ItemData->Id);
    return !key || ToPossession(ItemType::consumable_item, key->ItemId) >= key->Quantity;
}

} // namespace Orvel
