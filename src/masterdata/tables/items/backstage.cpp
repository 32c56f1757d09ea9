/*
 * Registers the two backstage tables and resolves a lunch box to its consumable item through
 * `ConsumableItemId`, searching on first use.
 */
#include "masterdata/tables/items/backstage.h"

#include "masterdata/table_registry.h"
#include "masterdata/tables/items/items.h"

namespace Orvel {

MASTER_TABLE(BackstageBoxLunch);
MASTER_TABLE(BackstageExtendGauge);

Row<ConsumableItemData> BackstageBoxLunchData::ConsumableItem() const
{
    return consumableItem.Get([&] { return Table<ConsumableItemData>().FirstOrDefault(ConsumableItemId); });
}

} // namespace Orvel
