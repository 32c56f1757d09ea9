/*
 * Gives derived event battle answers two protected helpers, which pass rank experience to the
 * player entity and the whole answer to the event entity.
 */
#include "network/apis/events/battle_response.h"

#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

void GameEventBattleResponse::ApplyRankExp() const
{
    EntityRepository::Get<PlayerEntity>()->UpdateRankExp(battle_result->before_exp, battle_result->after_exp);
}

void GameEventChallengeBattleResponse::ApplyChallengeCount() const
{
    EntityRepository::Get<GameEventEntity>()->Update(*this);
}

} // namespace Orvel
