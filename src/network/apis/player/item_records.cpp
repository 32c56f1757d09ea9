#include "network/apis/player/item_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/item_messages.h"
#include "network/apis/player/received_items_message.h"
#include "network/apis/player/told_change.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entities/units/player_avatar_entity.h"

#include <optional>

namespace Orvel {

const std::vector<Ref<ItemUpdatedItem>>& ToItemsUpdateEntity(const std::vector<Ref<ItemUpdatedItem>>& items)
{
    for (const auto& item : items)
        ToItemUpdateEntity(item);

    if (!items.empty())
        Broker::Publish(UpdateItemEntityMessage{});
    if (AnyEquals(items, &ItemUpdatedItem::ItemType, ItemType::avatar_fragment))
        Broker::Publish(OpenUnitAvatarEffectStartMessage{});
    const auto stills = Where(items, [](const auto& item) { return item->ItemType() == ItemType::still; });
    if (!stills.empty())
        Broker::Publish(GetStillMessage{Select(stills, &ItemUpdatedItem::id)});
    return items;
}

namespace {

/// What the entities hold of a kind that an answer tells as a count, so that the count is settled by the rule that
/// settles every figure told with its start and end. The wallet's figures are settled where the player's record keeps
/// them, since the produce tells gold and experience outside any item; a kind that is held once or not at all has no
/// count. A card's fragments are told by the guild's answers alone, which come in the order they were asked in, and
/// its list is loaded when its screen opens: they are set as told.
std::optional<int64_t> HeldCount(ItemType type, int id)
{
    using enum ItemType;
    switch (type) {
    case consumable_item:
    case memoria_fragment:
    case sub_unit_memoria_fragment:
    case equipment_fragment:
    case avatar_fragment:
    case medal: return ToPossession(type, id);
    default: return std::nullopt;
    }
}

} // namespace

void ToItemUpdateEntity(const Ref<ItemUpdatedItem>& told)
{
    if (!told->IsValid())
        return;

    // A count is the one held moved by what the answer tells, whatever order the answers came back in; the toasts and
    // dialogs of what was received still count the answer's own change.
    ItemUpdatedItem settled = *told;
    if (const auto held = HeldCount(told->ItemType(), told->id))
        settled.after_quantity = HeldAfterChange(*held, told->before_quantity, told->after_quantity);
    const ItemUpdatedItem* item = &settled;

    // Money is the one holding that is kept in 64 bits; the start, when told, is settled by the rule alone.
    const std::optional<int64_t> before = item->before_quantity;
    const int after = static_cast<int>(item->after_quantity);
    const int id = item->id;
    using Entities = EntityRepository;
    using enum ItemType;
    switch (item->ItemType()) {
    case coin:
    case paid_coin:
    case common_coin:
    case free_coin: return Entities::Get<PlayerEntity>()->UpdateCoin(item->ItemType(), before, after);
    case money: return Entities::Get<PlayerEntity>()->UpdateMoneyBeforeAfter(before, item->after_quantity);
    case gem: return Entities::Get<PlayerEntity>()->UpdateGemBeforeAfter(before, after);
    case remake_point: return Entities::Get<PlayerEntity>()->UpdateRemakePointBeforeAfter(before, after);
    case legend_point: return Entities::Get<PlayerEntity>()->UpdateLegendPointBeforeAfter(before, after);
    case vip_point: return Entities::Get<PlayerEntity>()->UpdateVipPointBeforeAfter(before, after);
    case consumable_item: return Entities::Get<ConsumableItemEntity>()->ReceivedPresentItem(id, after);
    case memoria: return Entities::Get<MemoriaEntity>()->Update(*item, true);
    case memoria_fragment: return Entities::Get<MemoriaFragmentEntity>()->Update(*item);
    case sub_unit_memoria_fragment: return Entities::Get<SubUnitMemoriaEntity>()->Update(*item);
    case equipment_fragment: return Entities::Get<PlayerEquipmentFragmentEntity>()->Update(id, after);
    case avatar_fragment: return Entities::Get<PlayerAvatarEntity>()->UpdateSubUnitAvatarFragment(id, after);
    case group_links_card_fragment: return Entities::Get<GroupLinksEntity>()->UpdateFragment(id, after);
    case stamp: return Entities::Get<ChatStampEntity>()->ReceivedStampItem(id);
    case profile_icon_frame:
    case profile_icon:
    case profile_frame: return Entities::Get<PlayerProfileEntity>()->ReceivedPresentItem(*item);
    case emblem: return Entities::Get<PlayerEmblemEntity>()->ReceivedPresentItem(*item);
    case medal: return Entities::Get<PlayerMedalEntity>()->Update(id, after);
    case music: return Entities::Get<PlayerSetListEntity>()->UpdateMusic(*item);
    case movie: return Entities::Get<ArchiveEntity>()->ReceivedPresentItemMovie(*item);
    case voice: return Entities::Get<ArchiveEntity>()->ReceivedPresentItemVoice(*item);
    case still: return Entities::Get<ArchiveEntity>()->ReceivedPresentItemStill(*item);
    case archive_photo: return Entities::Get<ArchiveEntity>()->ReceivedPresentItemArchivePhoto(*item);
    case passport:
    case mission_pass:
    case stage_up_pass: return;
    default: LogError("Not yet carried into the entity (type: {0}); it needs support", item->type);
    }
}

void ShowAsToast(const std::vector<Ref<ItemUpdatedItem>>& items, const std::string& overrideTitle)
{
    const auto contents = ToCommonItemListContents(items);
    if (!contents.empty())
        Broker::Publish(ReceivedItemsMessage{contents, overrideTitle});
}

std::vector<CommonItemListContent> ToCommonItemListContents(const std::vector<Ref<ItemUpdatedItem>>& items)
{
    const auto gained = Where(items, [](const auto& item) { return item->GainedQuantity() > 0; });
    return Select(gained, &ItemUpdatedItem::ToCommonItemListContent);
}

std::vector<ItemThumbnailData> ToThumbnails(const std::vector<Ref<ItemUpdatedItem>>& items)
{
    return Select(items, &ItemUpdatedItem::ToThumbnailData);
}

} // namespace Orvel
