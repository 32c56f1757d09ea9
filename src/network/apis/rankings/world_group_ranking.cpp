/*
 * Registers the three world group ranking requests, whose responses add no step of their own after
 * parsing.
 */
#include "network/apis/rankings/world_group_ranking.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(WorldgroupRankingGuildRankingRequest);
REGISTER_ENDPOINT(WorldgroupRankingPlayerRankingRequest);
REGISTER_ENDPOINT(WorldgroupRankingProduceRankingRequest);

} // namespace Orvel
