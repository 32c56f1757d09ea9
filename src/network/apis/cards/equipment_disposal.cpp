/*
 * Applies the answers to selling, remaking and paying back pieces. Each stores the items first,
 * then takes the given-up pieces out of the inventory by id, and handles achieved missions last.
 */
#include "network/apis/cards/equipment_disposal.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(EquipmentSaleGradeTypesRequest);
REGISTER_ENDPOINT(EquipmentSalePlayerEquipmentIdsRequest);
REGISTER_ENDPOINT(EquipmentRemakeGradeTypesRequest);
REGISTER_ENDPOINT(EquipmentRemakePlayerEquipmentIdsRequest);
REGISTER_ENDPOINT(EquipmentFragmentPaybackRequest);
REGISTER_ENDPOINT(EquipmentBulkBattleAutoDisposalRequest);

void EquipmentSaleResponse::OnAfterDeserialize()
{
    // The items received are stored and then shown as a toast, which the other handlers here don't
    // do.
    ShowAsToast(ToItemsUpdateEntity(updated_items));
    RemoveEquipmentsFromEntity(deleted_player_equipment_ids);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentRemakeResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    // The old pieces go before the new ones come in, so the stored inventory doesn't hold both at
    // once.
    RemoveEquipmentsFromEntity(deleted_player_equipment_ids);
    AddToEntity(inserted_equipments);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentFragmentPaybackResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    RemoveEquipmentsFromEntity(deleted_player_equipment_ids);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
