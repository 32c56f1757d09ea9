/*
 * Fills one offering's cell and reports taps on it. Setup copies the row, the lock state and the
 * player's possession into widgets and fields, and decides whether the veil lies over the cell. A
 * tap on either button publishes a FlowerStandGrowMessage built from those fields, so Setup must
 * have run before a tap means anything.
 */
#include "town/guild/flower_stand/flower_stand_grow_item_cell.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "messages/town_broker.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::FlowerStand {

void FlowerStandGrowItemCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { Publish(true); });
    // The veil has a button of its own, so an unusable cell still answers a tap, and the listener
    // can tell from the flags what to explain.
    overlayButton->OnClickUp().Subscribe(this, [this] { Publish(false); });
}

void FlowerStandGrowItemCell::Setup(const FlowerStandEnhanceItemData& row, bool isLockValue, bool canEnhanceValue)
{
    enhanceItemId = row.Id;
    isLock = isLockValue;
    canEnhance = canEnhanceValue;
    const int64_t possession = ToPossession(row.ItemType, row.ItemId);

    itemNameText->SetText(ToName(row.ItemType, row.ItemId).value_or(""));
    itemThumbnail->Setup(row.ItemType, row.ItemId, possession);
    medalIcon->Setup(ItemType::medal, medalId);
    costText->Format(row.ItemQuantity);
    expText->Format(row.FlowerStandExp);
    medalText->Format(row.GuildMedalQuantity);

    costBaseObject->SetActive(row.ItemType != ItemType::consumable_item);
    informationObject->SetActive(row.ItemType == ItemType::medal || row.ItemType == ItemType::consumable_item);
    // All three conditions must hold. With a cost of 10, owning 10 is enough and owning 9 is not,
    // and a lock veils the cell whatever she owns.
    const bool isUsable = canEnhance && possession >= row.ItemQuantity && !isLock;
    shadowOverlayObject->SetActive(!isUsable);
    buttonOverlayObject->SetActive(!isUsable);
    // The colour follows possession alone, so a locked stand still shows an affordable cost in the
    // default colour.
    costText->SetColor(possession < row.ItemQuantity ? costNotEnoughColor : costDefaultColor);

    isCoin = IsCoin(row.ItemType);
    // With a cost of 500 coins and 300 owned this is 200. Offerings paid with other items report
    // 0.
    shortageCoinCount = isCoin ? row.ItemQuantity - possession : 0;
}

void FlowerStandGrowItemCell::Publish(bool isEnough) const
{
    TownBroker::CurrentOrGlobal().Publish(FlowerStandGrowMessage{
        .EnhanceItemId = enhanceItemId,
        .IsEnough = isEnough,
        .IsCoin = isCoin,
        .IsLock = isLock,
        .CanEnhance = canEnhance,
        .ShortageCoinCount = isEnough ? 0 : shortageCoinCount,
    });
}

REGISTER_COMPONENT(FlowerStandGrowItemCell);

} // namespace Orvel::FlowerStand
