/*
 * Registers the guild war endpoints and passes the server reply to GvgEntity; the ranking replies
 * have no such step.
 */
#include "network/apis/guild/gvg.h"

#include "network/endpoint.h"
#include "network/entities/guild/gvg_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(GvgGetServerRequest);
REGISTER_ENDPOINT(GvgBattleGroupRankingGuildRequest);
REGISTER_ENDPOINT(GvgBattleGroupRankingSiteRequest);
REGISTER_ENDPOINT(GvgLeagueRankingRequest);

void GvgGetServerResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GvgEntity>()->Update(*this);
}

} // namespace Orvel
