/*
 * Fills one row with an item, the count needed and the count held, and colours the held count when
 * it falls short. The stock is read when Parameters is built, so Setup shows the count of that
 * moment.
 */
#include "town/inventory/strengthen_item.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

StrengthenItem::Parameters::Parameters(ItemType itemType, int itemId, int64_t needCount, bool isForceZero)
    : itemType(itemType),
      itemId(itemId),
      needCount(needCount),
      isForceZero(isForceZero),
      possession(ItemTypeExtensions::ToPossession(itemType, itemId))
{
}

void StrengthenItem::Setup(const Parameters& parameters)
{
    thumbnail->Setup(parameters.itemType, parameters.itemId);
    needText->Set(parameters.needCount);
    possessionText->Set(parameters.possession);

    const Handle<Text> possession = possessionText->GetComponent<Text>();
    // Kept from the first Setup only: on a later one the text may already wear the shortage
    // colour, and the original could not be restored.
    if (!defaultColor)
        defaultColor = possession->GetColor();
    const bool isShort = !parameters.isForceZero && !parameters.SatisfyValue();
    possession->SetColor(isShort ? shortageColor : *defaultColor);
}

REGISTER_COMPONENT(StrengthenItem);

} // namespace Orvel
