/*
 * Fills the two panels of an item's dialog: the head that describes the item, and the rows that
 * tell how often and until when it may be used. The limits panel also returns what it found as a
 * verdict, so that the dialog judges by the same figures that the player sees. Today's uses come
 * from the entity repository and the time from the server's clock, both read anew on each Setup.
 */
#include "common/dialogs/items/item_panels.h"

#include "base/log.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/items/item_cells.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/player/produce_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/produce_entity.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void ItemSummary::Setup(const ConsumableItemData& item)
{
    Setup({ItemType::consumable_item, item.Id}, item.Name, ToCategoryName(item.EffectType), item.Description);
}

void ItemSummary::Setup(ItemPair item, std::string_view name, std::string_view category, std::string_view description)
{
    itemThumbnail->Setup(item.type, item.id, ToPossession(item.type, item.id));
    nameShort->Setup(name, category, false);
    descriptionText->SetText(description);
}

ItemUseLimits::Verdict ItemUseLimits::Setup(const ConsumableItemData& item)
{
    // Both are called before their answers are joined. Written straight into the &&, a ticket
    // without uses left would skip ShowPeriod and leave its row stale.
    const bool hasUsesLeft = ShowUsesLeft(item);
    const bool isInPeriod = ShowPeriod(item);
    return {.canUse = hasUsesLeft && isInPeriod, .canUsePeriod = isInPeriod};
}

bool ItemUseLimits::ShowUsesLeft(const ConsumableItemData& item)
{
    useLimitRoot->SetActive(IsBulkBattleTicket(item));
    // Other items have no daily limit here, so their row stays hidden and the answer is yes.
    if (!IsBulkBattleTicket(item))
        return true;

    const ProduceBulkBattlePlayerStatus& today = *EntityRepository::Get<ProduceEntity>()->BulkBattleStatus;
    // With a limit of 5 and 2 uses made today, the row gets 3 and 5 and a use is allowed. After
    // the fifth use it gets 0 and 5, and the answer is no.
    const int remaining = today.today_limit_count_with_ticket - today.today_executed_count_with_ticket;
    useLimitText->Format(remaining, today.today_limit_count_with_ticket);
    return remaining > 0;
}

bool ItemUseLimits::ShowPeriod(const ConsumableItemData& item)
{
    const DateTimeOffset now = ServerDateTime::Now();
    // The start belongs to the period and the end does not: at exactly StartAt the item is usable,
    // at exactly EndAt it has expired. A missing bound never refuses.
    const bool isStarted = !item.HasStartTime() || ServerDateTime::MoveToServerTimeZone(item.StartAt) <= now;
    const bool isExpired = item.HasEndTime() && ServerDateTime::MoveToServerTimeZone(item.EndAt) <= now;

    // An item that has started and never ends has nothing to tell. Before the start the row names
    // StartAt, even if there is an end too; after it, EndAt.
    timeLimitRoot->SetActive(!isStarted || item.HasEndTime());
    if (timeLimitRoot->IsActiveSelf()) {
        useLimitTitle->SetLocalizationKey(isStarted ? "CommonItemDialogLayer-UseLimit"
                                                    : "CommonItemDialogLayer-UseStart");
        timeLimitText->SetLocalizationKey(isStarted ? "CommonItemDialogLayer-UseLimitTime"
                                                    : "CommonItemDialogLayer-UseStartTime");
        timeLimitText->Set(ServerDateTime::MoveToServerTimeZone(isStarted ? item.EndAt : item.StartAt));
    }
    return isStarted && !isExpired;
}

bool IsBulkBattleTicket(const ConsumableItemData& item)
{
    return item.EffectType == ConsumableItemEffectType::produce_bulk_battle_ticket;
}

void LogUnusableEffect(const ConsumableItemData& item)
{
    LogError("[Item use]: unsupported effect type {}", ToString(item.EffectType));
}

REGISTER_COMPONENT(ItemSummary);
REGISTER_COMPONENT(ItemUseLimits);

} // namespace Orvel
