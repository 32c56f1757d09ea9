/*
 * Copies arena answers into the entity, replacing records whole where an answer brings them. The
 * constructor and the updates that bring challenges go through one private method, so the new
 * overview and its message stay together.
 */
#include "network/entities/events/pvp_entity.h"

#include "engine/reactive/broker.h"
#include "messages/pvp_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/pvp/pvp.h"

namespace Orvel {

PvpEntity::PvpEntity(const Ref<PvpOverview>& overview)
{
    UpdateChallengeOverview(overview);
}

void PvpEntity::Update(const PvpResponse& response)
{
    PvpPlayer = response.pvp_player;
    OpponentPlayers = response.opponent_players;
}

void PvpEntity::Update(const IPvpBattleResponse& response)
{
    // Only the place and its type change in the held record. Without a record there is nothing to
    // correct, and both are dropped.
    if (PvpPlayer) {
        PvpPlayer->ranking = response.RankingChange()->after_attacker_ranking;
        PvpPlayer->ranking_type = response.RankingChange()->after_attacker_ranking_type;
    }
    UpdateChallengeOverview(response.ChallengeOverview());
    OpponentPlayers = response.OpponentPlayers();
}

void PvpEntity::Update(const PvpChallengeCountRecoverResponse& response)
{
    UpdateChallengeOverview(response.pvp_challenge);
}

void PvpEntity::Update(const PvpDeckSyncResponse& response)
{
    // Replaces the whole player, so this also works while none is held.
    PvpPlayer = response.pvp_player;
    Broker::Publish(UpdatePvpDeckMessage{});
}

void PvpEntity::UpdateChallengeOverview(const Ref<PvpOverview>& overview)
{
    ChallengeOverview = overview;
    Broker::Publish(UpdatePvpEntity{});
}

} // namespace Orvel
