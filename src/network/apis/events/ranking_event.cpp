/*
 * Registers the six ranking event requests and, after parsing, applies what four of their answers
 * carry to the client's entities. The index and both ranking answers go to the shared
 * `GameEventEntity`, each through an update method of its own.
 */
#include "network/apis/events/ranking_event.h"

#include "network/endpoint.h"
#include "network/entities/events/game_event_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(GameEventRankingEventIndexRequest);
REGISTER_ENDPOINT(GameEventRankingEventOverallRankingRequest);
REGISTER_ENDPOINT(GameEventRankingEventBestCharacterRankingRequest);
REGISTER_ENDPOINT(GameEventRankingEventChangeBestCharacterRequest);
REGISTER_ENDPOINT(GameEventRankingEventFixBestCharacterRequest);
REGISTER_ENDPOINT(GameEventRankingEventPresentChanceSelectBonusRequest);

void GameEventRankingEventIndexResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GameEventEntity>()->UpdateMyRankings(*this);
}

void GameEventRankingEventOverallRankingResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GameEventEntity>()->UpdateOverallMyRanking(*this);
}

void GameEventRankingEventBestCharacterRankingResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GameEventEntity>()->UpdateBestCharacterMyRanking(*this);
}

void GameEventRankingEventPresentChanceSelectBonusResponse::OnAfterDeserialize()
{
    // Item changes alone are applied: the answer names no event, so `present_chance` cannot be
    // matched to one here.
    ToItemsUpdateEntity(updated_items);
}

} // namespace Orvel
