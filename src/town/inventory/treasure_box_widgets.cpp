#include "town/inventory/treasure_box_widgets.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Inventory {

TreasureBoxCellModel TreasureBoxCellModel::Of(const TreasureBoxLotteryData& row)
{
    return {ToName(row.ItemType, row.ItemId).value_or(""), row.ItemId, row.ItemType, row.Quantity};
}

void TreasureBoxCell::Setup(const TreasureBoxCellModel& model)
{
    itemThumbnail->Setup(model.ItemType, model.Id, model.Quantity);
    nameText->SetDirectText(model.Name);
}

void TreasureItemThumbnail::Setup(const ConsumableItemData& item)
{
    nameText->SetDirectText(item.Name);
    itemThumbnail->Setup(ItemType::consumable_item, item.Id, ToPossession(ItemType::consumable_item, item.Id));
}

REGISTER_COMPONENT(TreasureBoxCell);
REGISTER_COMPONENT(TreasureItemThumbnail);

} // namespace Orvel::Inventory
