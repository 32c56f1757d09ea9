/*
 * Applies the parsed PvP answers to PvpEntity, and a deck sync to PvpExEntity as well. Attacks and
 * recoveries also pass on the updated items and the achieved missions. History, playback, opponent
 * and ranking answers have no handler here, so their data stays in the response.
 */
#include "network/apis/pvp/pvp.h"

#include "engine/reactive/broker.h"
#include "messages/pvp_messages.h"
#include "network/endpoint.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(PvpRequest);
REGISTER_ENDPOINT(PvpBattleRequest);
REGISTER_ENDPOINT(PvpChallengeCountRecoverRequest);
REGISTER_ENDPOINT(PvpDeckSyncRequest);
REGISTER_ENDPOINT(PvpHistoryRequest);
REGISTER_ENDPOINT(PvpHistoryPlaybackRequest);
REGISTER_ENDPOINT(PvpOpponentRequest);
REGISTER_ENDPOINT(PvpRankingRequest);

void PvpResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PvpEntity>()->Update(*this);
}

void PvpBattleResponse::OnAfterDeserialize()
{
    const Ref<PvpEntity> pvp = EntityRepository::Get<PvpEntity>();
    // With no battle fought, the rest of the answer must not reach the entities, so only the
    // opponents are updated.
    if (!is_battle_executed) {
        pvp->UpdateOpponentPlayers(opponent_players);
        return;
    }
    pvp->Update(*this);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void PvpChallengeCountRecoverResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PvpEntity>()->Update(*this);
    ToItemsUpdateEntity(updated_items);
    // Published after the entity and the items are updated, so that a subscriber reads the new
    // counts.
    Broker::Publish(AddChallengeCountMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void PvpDeckSyncResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PvpEntity>()->Update(*this);
    EntityRepository::Get<PvpExEntity>()->Update(*this);
}

} // namespace Orvel
