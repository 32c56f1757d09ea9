/*
 * Registers the item endpoints and carries each parsed answer into the repository's entities. The
 * answers that change holdings settle their updated items through ToItemsUpdateEntity and hand
 * their missions to ToInstantMissionEntity, and the box answers also pass on the memorias they
 * opened. The list answer replaces the consumables' entity instead.
 */
#include "network/apis/player/item.h"

#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/endpoint.h"
#include "network/entities/player/player_collections.h"

namespace Orvel {

REGISTER_ENDPOINT(ItemComposeRequest);
REGISTER_ENDPOINT(ItemConsumeRequest);
REGISTER_ENDPOINT(ItemDisposeRequest);
REGISTER_ENDPOINT(ItemListRequest);
REGISTER_ENDPOINT(ItemOpenBoxRequest);
REGISTER_ENDPOINT(ItemOpenLotteryExBoxRequest);
REGISTER_ENDPOINT(ItemOpenSelectBoxRequest);

void ItemComposeResponse::OnAfterDeserialize()
{
    // ToItemsUpdateEntity returns the same list, so the entities have taken in the change before
    // the toast is published.
    ShowAsToast(ToItemsUpdateEntity(updated_items));
    ToInstantMissionEntity(achieved_missions);
}

void ItemConsumeResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void ItemDisposeResponse::OnAfterDeserialize()
{
    ShowAsToast(ToItemsUpdateEntity(updated_items));
    ToInstantMissionEntity(achieved_missions);
}

void ItemListResponse::OnAfterDeserialize()
{
    // A whole new entity is set, so nothing held before is merged with the list.
    EntityRepository::Set(New<ConsumableItemEntity>(player_items));
}

void ItemOpenBoxResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    ToUpdateEntity(opened_sub_unit_memorias);
}

void ItemOpenLotteryExBoxResponse::OnAfterDeserialize()
{
    ToInstantMissionEntity(achieved_missions);
    ToItemsUpdateEntity(updated_items);
    ToUpdateEntity(opened_sub_unit_memorias);
}

void ItemOpenSelectBoxResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    ToUpdateEntity(opened_sub_unit_memorias);
}

} // namespace Orvel
