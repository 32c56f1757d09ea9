/*
 * Builds a thumbnail's data, resolving the picture's id once, from the item's type and id.
 */
#include "network/apis/player/item_thumbnail_data.h"

#include "masterdata/item_rules.h"

namespace Orvel {

ItemThumbnailData::ItemThumbnailData(Orvel::ItemType itemType, int itemId, int64_t quantity)
    : ItemType(itemType), ItemId(itemId), ThumbnailId(ToThumbnailId(itemType, itemId)), Quantity(quantity)
{
}

} // namespace Orvel
