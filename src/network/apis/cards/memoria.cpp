/*
 * Registers the memoria and rainbow fragment requests and carries their responses into the
 * client's stores. Once a response has been read, OnAfterDeserialize hands its parts to the
 * matching entities: cards, items, units, missions. Other code can then read the stores instead of
 * the response. Where a library badge message is published it goes out last, so that its listeners
 * find the stores already updated.
 */
#include "network/apis/cards/memoria.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "masterdata/cards/arcanum.h"
#include "messages/badge_messages.h"
#include "network/endpoint.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/models/unit_update_difference.h"

namespace Orvel {
REGISTER_ENDPOINT(MemoriaEnhanceRequest);
REGISTER_ENDPOINT(MemoriaAwakenRequest);
REGISTER_ENDPOINT(MemoriaChangeFavoriteRequest);
REGISTER_ENDPOINT(MemoriaMakeRequest);
REGISTER_ENDPOINT(MemoriaMissionOpenSkillRequest);
REGISTER_ENDPOINT(MemoriaMissionReceiveRequest);
REGISTER_ENDPOINT(RainbowFragmentAvatarRequest);
REGISTER_ENDPOINT(RainbowFragmentMemoriaRequest);
REGISTER_ENDPOINT(RainbowFragmentSubUnitMemoriaRequest);

void MemoriaEnhanceResponse::OnAfterDeserialize()
{
    memoria->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    UpdateWithParameterBox(updated_main_units);
    ToInstantMissionEntity(achieved_missions);
}

void MemoriaAwakenResponse::OnAfterDeserialize()
{
    memoria->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    // ToUpdateEntity stores the units and returns their differences in one call. The lowest
    // deck_number wins: with changes in decks 3 and 1, Diff is the one from deck 1.
    Diff = MinBy(ToUpdateEntity(updated_main_units), [](const auto& diff) { return diff->AfterMain->deck_number; });
    ToInstantMissionEntity(achieved_missions);
    // While the id stays in this list, IsBadgeForAwakening answers false. Removing it lets the
    // badge come back when the items for the next awakening are there.
    EntityRepository::Get<MemoriaEntity>()->RemoveOpenMemoriaAwakeningId(memoria->id);
}

void MemoriaChangeFavoriteResponse::OnAfterDeserialize()
{
    EntityRepository::Get<MemoriaEntity>()->UpdateFavoriteMemoriaIds(favorite_memoria_ids);
}

void MemoriaMakeResponse::OnAfterDeserialize()
{
    memoria->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    Broker::Publish(UpdateLibraryBadge{});
}

void MemoriaMissionOpenSkillResponse::OnAfterDeserialize()
{
    // The response brings only the mission's id, so there are no items or achieved missions to
    // apply.
    EntityRepository::Get<MemoriaMissionEntity>()->Update(memoria_mission_id, true);
}

void MemoriaMissionReceiveResponse::OnAfterDeserialize()
{
    EntityRepository::Get<MemoriaMissionEntity>()->Update(memoria_mission_id, true);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void RainbowFragmentAvatarResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void RainbowFragmentMemoriaResponse::OnAfterDeserialize()
{
    memoria->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    Broker::Publish(UpdateLibraryBadge{});
}

void RainbowFragmentSubUnitMemoriaResponse::OnAfterDeserialize()
{
    opened_sub_unit_memoria->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
