/*
 * Registers the guild gift endpoints and hands on the missions achieved by sending or receiving,
 * and the items gained by receiving.
 */
#include "network/apis/guild/guild_gift.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(GuildGiftReceiveListRequest);
REGISTER_ENDPOINT(GuildGiftReceiveRequest);
REGISTER_ENDPOINT(GuildGiftSendListRequest);
REGISTER_ENDPOINT(GuildGiftSendRequest);

void GuildGiftReceiveResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void GuildGiftSendResponse::OnAfterDeserialize()
{
    // The reply to sending carries no items to update.
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
