/*
 * Registers the guild event requests, looks up the master rows behind quest and world ids, and
 * applies the answers to battles to the client's state.
 */
#include "network/apis/events/guild_event.h"

#include "masterdata/events/raid_quest.h"
#include "masterdata/tables/social/worlds.h"
#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(GameEventGuildEventListRequest);
REGISTER_ENDPOINT(GameEventGuildEventRoomListRequest);
REGISTER_ENDPOINT(GameEventGuildEventCreateRequest);
REGISTER_ENDPOINT(GameEventGuildEventJoinRequest);
REGISTER_ENDPOINT(GameEventGuildEventQuickJoinRequest);
REGISTER_ENDPOINT(GameEventGuildEventStartRequest);
REGISTER_ENDPOINT(GameEventGuildEventMemberBattleRequest);
REGISTER_ENDPOINT(GameEventGuildEventRankingIndexRequest);

Row<RaidQuestData> GameEventGuildEventQuest::QuestData() const
{
    // Goes through the cached row, so asking repeatedly is fine from a const quest.
    return questData.Lookup(id);
}

std::string GameEventGuildEventRankingEntity::ServerName() const
{
    const Row<WorldData> world = Table<WorldData>().FirstOrDefaultWithErrorLog(world_id);
    return world ? world->Name : std::string();
}

// Takes the same steps as the handler for members below, so a new step for one usually concerns
// the other. `battle_result` must be present, as its drop items are read unconditionally.
void GameEventGuildEventStartResponse::OnAfterDeserialize()
{
    ApplyChallengeCount();
    ApplyRankExp();
    ToItemsUpdateEntity(battle_result->drop_items);
    ToInstantMissionEntity(achieved_missions);
}

void GameEventGuildEventMemberBattleResponse::OnAfterDeserialize()
{
    ApplyChallengeCount();
    ToItemsUpdateEntity(battle_result->drop_items);
    ApplyRankExp();
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
