/*
 * Registers the endpoints for the list, detail and replay calls of the four battle histories, and
 * picks the owner for the detail answer of the plain history.
 */
#include "network/apis/events/histories.h"

#include "base/containers/collections.h"
#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(GameEventHistoryListRequest);
REGISTER_ENDPOINT(GameEventHistoryDetailRequest);
REGISTER_ENDPOINT(GameEventHistoryReplayRequest);
REGISTER_ENDPOINT(GameEventTowerHistoryListRequest);
REGISTER_ENDPOINT(GameEventTowerHistoryDetailRequest);
REGISTER_ENDPOINT(GameEventTowerHistoryReplayRequest);
REGISTER_ENDPOINT(GameEventAreaEventHistoryListRequest);
REGISTER_ENDPOINT(GameEventAreaEventHistoryDetailRequest);
REGISTER_ENDPOINT(GameEventAreaEventHistoryReplayRequest);
REGISTER_ENDPOINT(GameEventEncoreEventHistoryListRequest);
REGISTER_ENDPOINT(GameEventEncoreEventHistoryDetailRequest);
REGISTER_ENDPOINT(GameEventEncoreEventHistoryReplayRequest);

Ref<GameEventHistoryRoomMember> GameEventHistoryDetailResponse::Owner() const
{
    // Received order decides here, not an owner mark: members 7 and 9 give 7.
    return FirstOrDefault(members);
}

} // namespace Orvel
