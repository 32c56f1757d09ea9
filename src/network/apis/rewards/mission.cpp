/*
 * Registers the mission endpoints and carries their responses into the shared entities. Mission
 * lists and the unit campaign detail all go to one PlayerMissionListEntity, reached through
 * MissionLists. Claims pass on changed items and newly achieved missions, and mission pass
 * responses keep a MissionPassEntity current. The pass must have been loaded by
 * MissionPassTopResponse before a reward claim is handled.
 */
#include "network/apis/rewards/mission.h"

#include "network/endpoint.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "network/entities/shop/pass_entities.h"

namespace Orvel {

REGISTER_ENDPOINT(MissionListRequest);
REGISTER_ENDPOINT(MissionReceiveRequest);
REGISTER_ENDPOINT(MissionCampaignListRequest);
REGISTER_ENDPOINT(MissionPickupListRequest);
REGISTER_ENDPOINT(MissionUnitCampaignListRequest);
REGISTER_ENDPOINT(MissionUnitCampaignDetailRequest);
REGISTER_ENDPOINT(MissionAchieveSetPasIdpwRequest);
REGISTER_ENDPOINT(MissionPassTopRequest);
REGISTER_ENDPOINT(MissionPassReceiveRewardRequest);

namespace {

/// Whichever list arrives first makes the entity.
Ref<PlayerMissionListEntity> MissionLists()
{
    auto entity = EntityRepository::GetOrNull<PlayerMissionListEntity>();
    if (!entity) {
        entity = New<PlayerMissionListEntity>();
        entity->UpdateEntity();
    }
    return entity;
}

} // namespace

void MissionListResponse::OnAfterDeserialize()
{
    MissionLists()->Update(*this);
}

// Claiming can itself achieve further missions, so those are passed on along with the items.
// converted_items stays in the response for whoever sent the request.
void MissionReceiveResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void MissionCampaignListResponse::OnAfterDeserialize()
{
    MissionLists()->Update(*this);
}

void MissionPickupListResponse::OnAfterDeserialize()
{
    MissionLists()->Update(*this);
}

void MissionUnitCampaignDetailResponse::OnAfterDeserialize()
{
    // Hands over the campaign rather than the whole response, unlike the list handlers.
    MissionLists()->Update(campaign);
}

void MissionAchieveSetPasIdpwResponse::OnAfterDeserialize()
{
    ToInstantMissionEntity(achieved_missions);
}

void MissionPassTopResponse::OnAfterDeserialize()
{
    // The first response makes the entity. Later ones update it in place, so code that already
    // holds it sees the new campaign.
    if (const auto entity = EntityRepository::GetOrNull<MissionPassEntity>())
        entity->Update(campaign);
    else
        EntityRepository::Set(New<MissionPassEntity>(campaign));
}

void MissionPassReceiveRewardResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    // Fetched without a null check, because a claim presumes that MissionPassTopResponse has
    // already stored the entity.
    EntityRepository::Get<MissionPassEntity>()->UpdateReceivedRewardIds(*this);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
