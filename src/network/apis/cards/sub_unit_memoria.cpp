/*
 * Registers the awaken and enhance requests and, once an answer has been read, passes its records
 * on to the client's entities.
 */
#include "network/apis/cards/sub_unit_memoria.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(SubUnitMemoriaAwakenRequest);
REGISTER_ENDPOINT(SubUnitMemoriaEnhanceRequest);

void SubUnitMemoriaAwakenResponse::OnAfterDeserialize()
{
    sub_unit_memoria->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    Diff = updated_unit->ToUpdateEntity();
}

void SubUnitMemoriaEnhanceResponse::OnAfterDeserialize()
{
    // An answer that changes no bonus still carries this record, with type 0.
    updated_level_up_bonus->ToUpdateEntity();
    sub_unit_memoria->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    Diff = updated_unit->ToUpdateEntity();
}

} // namespace Orvel
