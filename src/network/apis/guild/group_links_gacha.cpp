/*
 * Registers the gacha endpoints and, after a draw, hands on the updated items, the achieved
 * missions and the opened cards.
 */
#include "network/apis/guild/group_links_gacha.h"

#include "network/endpoint.h"
#include "network/entities/guild/group_links_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(GroupLinksGachaListRequest);
REGISTER_ENDPOINT(GroupLinksGachaExecuteRequest);
REGISTER_ENDPOINT(GroupLinksGachaHistoryRequest);
REGISTER_ENDPOINT(GroupLinksGachaRateRequest);

void GroupLinksGachaExecuteResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    // The rewards and the gacha detail are not passed on; they stay in the response for the
    // caller.
    EntityRepository::Get<GroupLinksEntity>()->Update(opened_group_links_cards);
}

} // namespace Orvel
