/*
 * Fills a thumbnail and its name from an item's type and id, and leaves the name empty when the
 * lookup finds none.
 */
#include "town/inventory/boxes/exchange_item_thumbnail.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_rules.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Inventory {

void ExchangeItemThumbnail::Setup(ItemType itemType, int id, int64_t quantity)
{
    nameText->SetDirectText(ToName(itemType, id).value_or(""));
    itemThumbnail->Setup(itemType, id, quantity);
}

REGISTER_COMPONENT(ExchangeItemThumbnail);

} // namespace Orvel::Inventory
