/*
 * Ranks item kinds for sorting; a kind without its own case shares the middle value 1.
 */
#include "masterdata/drop_order.h"

#include "masterdata/item_type.h"

namespace Orvel {

int DropOrderValue(ItemType type)
{
    switch (type) {
    case ItemType::medal: return 2;
    case ItemType::remake_point: return 0;
    default: return 1;
    }
}

} // namespace Orvel
