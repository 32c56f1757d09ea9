/*
 * Registers the pass and passport endpoints and carries their answers into the shared entities.
 * Each handler runs after deserialization and hands on groups, items and missions, so screens can
 * read the entities instead of the answer.
 */
#include "network/apis/shop/pass.h"

#include "network/endpoint.h"
#include "network/entities/shop/pass_entities.h"

namespace Orvel {

REGISTER_ENDPOINT(StageUpPassListRequest);
REGISTER_ENDPOINT(StageUpPassDetailRequest);
REGISTER_ENDPOINT(StageUpPassBuyRequest);
REGISTER_ENDPOINT(StageUpPassReceiveDailyBonusRequest);
REGISTER_ENDPOINT(PassportDailyBonusReceiveRequest);

void StageUpPassListResponse::OnAfterDeserialize()
{
    EntityRepository::Get<StageUpPassEntity>()->Update(list);
}

void StageUpPassDetailResponse::OnAfterDeserialize()
{
    // The passes go into the group before the entity receives it, so what is handed over already
    // has its sorted PassList.
    pass_group->SetPassList(pass_list);
    EntityRepository::Get<StageUpPassEntity>()->Update(pass_group);
}

// In this answer and the next, the group comes without its passes, which makes the screen ask for its detail again.
void StageUpPassBuyResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    EntityRepository::Get<StageUpPassEntity>()->Update(pass_group);
    pass_group->UpdatePassList(pass_list);
}

void StageUpPassReceiveDailyBonusResponse::OnAfterDeserialize()
{
    pass_group->UpdatePassList(pass_list);
    EntityRepository::Get<StageUpPassEntity>()->Update(pass_group);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void PassportDailyBonusReceiveResponse::OnAfterDeserialize()
{
    // The answer carries no passport record, just the id, so the entity is told which passport had
    // its bonus received.
    EntityRepository::Get<PlayerPassportEntity>()->ReceivedPassportDailyBonus(passport_id);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
