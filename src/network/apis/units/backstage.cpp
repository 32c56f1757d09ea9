/*
 * Registers the backstage requests and spreads each reply over the shared entities once it has
 * been read. Gauge, lunches, slots and members go to BackstageEntity, and items and missions to
 * their own entities. Replies without a handler here inherit one from their base type.
 */
#include "network/apis/units/backstage.h"

#include "engine/reactive/broker.h"
#include "messages/unit_messages.h"
#include "network/endpoint.h"
#include "network/entities/units/backstage_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(BackstageRequest);
REGISTER_ENDPOINT(BackstageUnitChangeRequest);
REGISTER_ENDPOINT(BackstageUnitParameterChangeRequest);
REGISTER_ENDPOINT(BackstageBoxLunchUseRequest);
REGISTER_ENDPOINT(BackstageBoxLunchBulkUseRequest);
REGISTER_ENDPOINT(BackstageBoxLunchBuyRequest);
REGISTER_ENDPOINT(BackstageGaugeExtendRequest);

void BackstageStateResponse::OnAfterDeserialize()
{
    EntityRepository::Get<BackstageEntity>()->Update(gauge, box_lunches, updated_sub_units, slots);
    // Sent after the update, so that a listener reading the entity finds the new state.
    Broker::Publish(UpdatedUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void BackstageResponse::OnAfterDeserialize()
{
    // Replaces the base handler and does not call it, so the message goes out once. The entity
    // gets the whole reply, which also carries the flower stand rate.
    EntityRepository::Get<BackstageEntity>()->Update(*this);
    Broker::Publish(UpdatedUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void BackstageBoxLunchUseResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    EntityRepository::Get<BackstageEntity>()->Update(*this);
    ToInstantMissionEntity(achieved_missions);
}

void BackstageBoxLunchBuyResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void BackstageGaugeExtendResponse::OnAfterDeserialize()
{
    EntityRepository::Get<BackstageEntity>()->Update(gauge);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
