/*
 * Registers the present box and present party endpoints and applies their responses to the shared
 * entities. A list response creates or updates PresentsEntity, and a receive response removes from
 * it, so a list must come first. The party responses need an existing PresentPartyEntity, which
 * neither of them creates.
 */
#include "network/apis/rewards/present.h"

#include "network/endpoint.h"
#include "network/entities/rewards/present_entities.h"

namespace Orvel {

REGISTER_ENDPOINT(PresentHistoryRequest);
REGISTER_ENDPOINT(PresentListRequest);
REGISTER_ENDPOINT(PresentReceiveRequest);
REGISTER_ENDPOINT(PresentPartyPresentRequest);
REGISTER_ENDPOINT(PresentPartyTopRequest);

void PresentListResponse::OnAfterDeserialize()
{
    // The tab is taken from the response's own type, so the presents reach the right tab whichever
    // one is on screen.
    if (const auto entity = EntityRepository::GetOrNull<PresentsEntity>())
        entity->Update(PresentTabType(), presents, total_count);
    else
        EntityRepository::Set(New<PresentsEntity>(PresentTabType(), presents, total_count));
}

void PresentReceiveResponse::OnAfterDeserialize()
{
    // Removes the ids that the server reports as received, not those requested, since some may
    // have expired.
    EntityRepository::Get<PresentsEntity>()->Remove(PresentTabType(), received_present_ids, total_count);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    ToUpdateEntity(opened_sub_unit_memorias);
}

void PresentPartyPresentResponse::OnAfterDeserialize()
{
    // after_point is the member's new total, not the amount gained.
    EntityRepository::Get<PresentPartyEntity>()->UpdatePoint(target_member_id, after_point);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void PresentPartyTopResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PresentPartyEntity>()->UpdateMembers(members);
}

} // namespace Orvel
