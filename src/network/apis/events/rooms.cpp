/*
 * Registers the ten room requests and applies the outcome of a battle to the client's entities:
 * challenge count, ranking, items, rank experience and missions. The answers to starting a battle
 * and to joining it as a member take the same steps, differing only in when rank experience is
 * applied.
 */
#include "network/apis/events/rooms.h"

#include "network/endpoint.h"
#include "network/entities/events/game_event_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(GameEventRoomCreateRequest);
REGISTER_ENDPOINT(GameEventRoomJoinRequest);
REGISTER_ENDPOINT(GameEventRoomQuickJoinRequest);
REGISTER_ENDPOINT(GameEventRoomLeaveRequest);
REGISTER_ENDPOINT(GameEventRoomDismissRequest);
REGISTER_ENDPOINT(GameEventRoomListRequest);
REGISTER_ENDPOINT(GameEventRoomStartRequest);
REGISTER_ENDPOINT(GameEventRoomMemberBattleRequest);
REGISTER_ENDPOINT(GameEventRoomChangeConditionRequest);
REGISTER_ENDPOINT(GameEventRoomCheckStatusRequest);

void GameEventRoomStartResponse::OnAfterDeserialize()
{
    ApplyChallengeCount();
    EntityRepository::Get<GameEventEntity>()->UpdateRankingFromBattleResponse(*this);
    ApplyRankExp();
    // An answer must carry `battle_result`, which is dereferenced unchecked from here on.
    ToItemsUpdateEntity(battle_result->drop_items);
    // The rung rewards and the grade's reward are the player's as they are after a battle alone.
    ToItemsUpdateEntity(battle_result->overall_point_rewards);
    ToItemUpdateEntity(battle_result->score_reward);
    ToInstantMissionEntity(achieved_missions);
}

void GameEventRoomMemberBattleResponse::OnAfterDeserialize()
{
    ApplyChallengeCount();
    EntityRepository::Get<GameEventEntity>()->UpdateRankingFromBattleResponse(*this);
    ToItemsUpdateEntity(battle_result->drop_items);
    ToItemsUpdateEntity(battle_result->overall_point_rewards);
    ToItemUpdateEntity(battle_result->score_reward);
    // Follows the items here, but precedes them in the start answer.
    ApplyRankExp();
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
