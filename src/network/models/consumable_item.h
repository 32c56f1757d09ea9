#pragma once

#include "masterdata/table.h"

namespace Orvel {

struct ConsumableItemData;
struct ItemPlayerConsumableItem;
struct ItemUpdatedItem;

/// One consumable item, and the player's stock of it.
class ConsumableItem {
public:
    /// With none in stock.
    explicit ConsumableItem(int itemId);
    explicit ConsumableItem(Ref<ItemPlayerConsumableItem> item);

    int64_t Possession() const;
    void UseItem(const ItemUpdatedItem& updatedItem);
    void UpdatePossession(int total_quantity);
    /// It is of a kind that wears a badge, is in stock, and can be opened now.
    bool IsBadgeOn() const;

    /// Empty, after an error, for an id that has no row.
    Row<ConsumableItemData> ItemData;
    Ref<ItemPlayerConsumableItem> PlayerItem;
};

} // namespace Orvel
