/*
 * Registers the box lottery's five endpoints and, once a draw's response has been read, passes its
 * missions, items and opened memorias on to the entities.
 */
#include "network/apis/lottery/limited_gacha.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(LimitedGachaListRequest);
REGISTER_ENDPOINT(LimitedGachaLineupRequest);
REGISTER_ENDPOINT(LimitedGachaExecuteRequest);
REGISTER_ENDPOINT(LimitedGachaResetRequest);
REGISTER_ENDPOINT(LimitedGachaHistoryRequest);

void LimitedGachaExecuteResponse::OnAfterDeserialize()
{
    ToInstantMissionEntity(achieved_missions);
    ToItemsUpdateEntity(updated_items);
    ToUpdateEntity(opened_sub_unit_memorias);
}

} // namespace Orvel
