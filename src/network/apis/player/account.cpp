/*
 * Registers the account endpoints and applies their answers: world lists are filtered against the
 * master data, while tutorial and evolution progress go to the player's entities.
 */
#include "network/apis/player/account.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "masterdata/tables/social/worlds.h"
#include "messages/player_messages.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/endpoint.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(PlayerUnsignedWorldListRequest);
REGISTER_ENDPOINT(PlayerUnsignedSerialListRequest);
REGISTER_ENDPOINT(PlayerUnsignedSerialReceiveRequest);
REGISTER_ENDPOINT(PlayerUnsignedNameCheckRequest);
REGISTER_ENDPOINT(PlayerUnsignedDeleteRequestRequest);
REGISTER_ENDPOINT(PlayerUnsignedRevokePushNotificationRequest);
REGISTER_ENDPOINT(PlayerTutorialProgressRequest);
REGISTER_ENDPOINT(PlayerEvolutionRequest);

namespace {

// Looks world_id up in the WorldData table, where a null row means unknown. The world itself must
// not be null.
bool IsKnown(const Ref<WorldWorld>& world)
{
    return Table<WorldData>().FirstOrDefault(world->world_id) != nullptr;
}

} // namespace

void PlayerUnsignedWorldListResponse::OnAfterDeserialize()
{
    AllWorlds = Where(all_world_list, IsKnown);
    PlayerWorlds = Where(player_world_list, IsKnown);
    // Comes last because the message carries a bare pointer to this response: subscribers that
    // read AllWorlds or PlayerWorlds need them filtered by now.
    Broker::Publish(PlayerWorldsListedMessage{this});
}

void PlayerUnsignedSerialListResponse::OnAfterDeserialize()
{
    SerialInfos = Where(info_list, [](const auto& info) { return IsKnown(info->world_info); });
}

void PlayerTutorialProgressResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PlayerTutorialEntity>()->Add(tutorial_id);
}

void PlayerEvolutionResponse::OnAfterDeserialize()
{
    // Only the count after the evolution is stored; before_evolution_count stays in the response.
    EntityRepository::Get<PlayerEntity>()->UpdateEvolutionCount(after_evolution_count);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
