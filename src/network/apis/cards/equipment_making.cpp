/*
 * Registers the requests for making equipment as endpoints and, once an answer is deserialized,
 * applies it to the client's entities. Item changes go through ToItemsUpdateEntity, new pieces
 * through AddToEntity and achieved missions through ToInstantMissionEntity, which each hook calls
 * last.
 */
#include "network/apis/cards/equipment_making.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(EquipmentDesignRequest);
REGISTER_ENDPOINT(EquipmentDesignRefreshRequest);
REGISTER_ENDPOINT(EquipmentDesignMakeRequest);
REGISTER_ENDPOINT(EquipmentDesignBulkMakeRequest);
REGISTER_ENDPOINT(EquipmentSpecialDesignRequest);
REGISTER_ENDPOINT(EquipmentSpecialDesignMakeRequest);
REGISTER_ENDPOINT(EquipmentDesignMakeByItemRequest);
REGISTER_ENDPOINT(EquipmentFragmentCompositionRequest);
REGISTER_ENDPOINT(EquipmentFragmentChangeRequest);

void EquipmentDesignResponse::OnAfterDeserialize()
{
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentDesignRefreshResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentDesignMakeResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    // Just the piece that was made is added. The inherited `equipment` is the next design on
    // offer, which the player does not own.
    AddToEntity(inserted_equipment);
    ToInstantMissionEntity(achieved_missions);
}

// Serves both bulk and special making, whose answers derive from this type without a hook of their
// own.
void EquipmentOrderResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    AddToEntity(inserted_equipments);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentDesignMakeByItemResponse::OnAfterDeserialize()
{
    AddToEntity(equipments);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentFragmentCompositionResponse::OnAfterDeserialize()
{
    AddToEntity(inserted_equipment);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentFragmentChangeResponse::OnAfterDeserialize()
{
    // The toast is built from what the item update returns, so the update has to run first.
    ShowAsToast(ToItemsUpdateEntity(updated_items));
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
