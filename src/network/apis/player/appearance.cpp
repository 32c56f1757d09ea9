/*
 * Registers the endpoints for the home photo, costumes, hair, archive and set lists, and applies
 * five of the answers to the player's entities. A hook hands each part of its response to the
 * entity that keeps it. The center photo, archive photo and set list answers have no hook, so the
 * code that sent the request has to act on the result.
 */
#include "network/apis/player/appearance.h"

#include "network/apis/rewards/achieved_mission.h"
#include "network/endpoint.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_collections.h"

namespace Orvel {

REGISTER_ENDPOINT(PlayerPhotoChangeRequest);
REGISTER_ENDPOINT(PlayerPhotoExchangeBgmRequest);
REGISTER_ENDPOINT(CostumeExchangeRequest);
REGISTER_ENDPOINT(HairExchangeRequest);
REGISTER_ENDPOINT(CenterPhotoSetCenterPhotoRequest);
REGISTER_ENDPOINT(ArchiveIndexRequest);
REGISTER_ENDPOINT(ArchiveSetArchivePhotoRequest);
REGISTER_ENDPOINT(SetListEditRequest);
REGISTER_ENDPOINT(JasracCountRequest);

void PlayerPhotoChangeResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PlayerHomePhotoEntity>()->Update(*this);
}

void PlayerPhotoExchangeBgmResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    // The id comes from the answer, not from the request, so the track recorded is the one the
    // server named.
    EntityRepository::Get<PlayerExchangedBgmEntity>()->Update(exchange_bgm_id);
}

void CostumeExchangeResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    EntityRepository::Get<PlayerCostumeEntity>()->Update(player_costume);
    ToInstantMissionEntity(achieved_missions);
}

void HairExchangeResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PlayerHairEntity>()->AddPossessionHairId(opaned_hair_id);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void ArchiveIndexResponse::OnAfterDeserialize()
{
    EntityRepository::Get<ArchiveEntity>()->InitializeRank(*this);
}

} // namespace Orvel
