#include "network/apis/guild/flower_stand.h"

#include "network/endpoint.h"
#include "network/entities/guild/guild_flower_stand_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(FlowerStandOverviewRequest);
REGISTER_ENDPOINT(FlowerStandEnhanceRequest);

void FlowerStandOverviewResponse::OnAfterDeserialize()
{
    EntityRepository::Set(New<GuildFlowerStandEntity>(*this));
}

void FlowerStandEnhanceResponse::OnAfterDeserialize()
{
    ShowAsToast(ToItemsUpdateEntity(updated_items));
    EntityRepository::Get<GuildFlowerStandEntity>()->Update(*this);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
