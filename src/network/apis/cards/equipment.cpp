/*
 * Applies the answers about equipment to the stored entities, so that screens can read the new
 * state from there. Where an answer has them, items are stored first, then the pieces, then the
 * units that wear them, and achieved missions last. Most of these steps are shared helpers; the
 * handlers differ in the cause they give for a piece's change and in what they show to the player.
 */
#include "network/apis/cards/equipment.h"

#include "engine/reactive/broker.h"
#include "messages/unit_messages.h"
#include "network/endpoint.h"
#include "network/entities/cards/equipment_entities.h"

namespace Orvel {
namespace {

/// Stores the units whose parameters changed with a piece that they wear, and shows by how much.
void UpdateWearers(const std::vector<Ref<UnitPlayerMainUnit>>& mainUnits, const Ref<UnitPlayerSubUnit>& subUnit)
{
    UpdateWithParameterBox(mainUnits);
    UpdateWithParameterBox(subUnit);
    // Sent after both calls, so that whoever listens finds main and sub units already updated.
    Broker::Publish(UpdatedUnitMessage{});
}

/// Stores the units whose parameters changed with a customised piece, without the box: the customise tab tells each
/// line's change itself.
void StoreWearers(const std::vector<Ref<UnitPlayerMainUnit>>& mainUnits, const Ref<UnitPlayerSubUnit>& subUnit)
{
    ToUpdateEntity(mainUnits);
    // A sub unit with the empty id stands for none, and storing it would put a unit that doesn't
    // exist among the real ones. The pointer itself must be set, as its id is read here.
    if (subUnit->UnitId() != UnitConstants::EmptyUnitId)
        subUnit->ToUpdateEntity();
    Broker::Publish(UpdatedUnitMessage{});
}

} // namespace

REGISTER_ENDPOINT(EquipmentListRequest);
REGISTER_ENDPOINT(EquipmentChangeLockRequest);
REGISTER_ENDPOINT(EquipmentCountRequest);
REGISTER_ENDPOINT(EquipmentEnhanceRequest);
REGISTER_ENDPOINT(EquipmentEvolutionRequest);
REGISTER_ENDPOINT(EquipmentCustomizeRequest);
REGISTER_ENDPOINT(EquipmentInheritanceRequest);
REGISTER_ENDPOINT(EquipmentAuraAbsorptionRequest);
REGISTER_ENDPOINT(EquipmentAuraUnionRequest);

void EquipmentListResponse::OnAfterDeserialize()
{
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // The answer is the whole inventory. Without clearing first, pieces that the server no longer
    // lists would stay.
    entity->Clear();
    entity->AddEquipments(equipments);
}

void EquipmentChangeLockResponse::OnAfterDeserialize()
{
    // Changes the lock of the one piece; the rest of its record isn't in the answer.
    EntityRepository::Get<PlayerEquipmentEntity>()->UpdateLock(player_equipment_id, is_lock);
}

void EquipmentCountResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    EntityRepository::Get<PlayerEquipmentEntity>()->UpdateMaxCount(max_equipment_count, add_equipment_count);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentGrowthResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    // `Cause` is virtual, so this one handler reports evolving as `Evolution` and enhancing as
    // `Other`.
    UpdateEntity(equipment, this, Cause());
    UpdateWearers(updated_main_units, updated_sub_unit);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentCustomizeResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    UpdateEntity(equipment, this, EquipmentUpdateCause::Customize);
    // Not `UpdateWearers`, which would show the parameter box on top of what the customise tab
    // tells.
    StoreWearers(updated_main_units, updated_sub_unit);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentInheritanceResponse::OnAfterDeserialize()
{
    // Both pieces have changed, so both are stored before the units that may wear either of them.
    UpdateEntity(dest_updated_equipment, this);
    UpdateEntity(source_updated_equipment, this);
    UpdateWearers(updated_main_units, updated_sub_unit);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentAuraAbsorptionResponse::OnAfterDeserialize()
{
    // The only handler here that shows its item changes as a toast.
    ShowAsToast(ToItemsUpdateEntity(updated_items));
    // The pieces that were used up leave the inventory before the changed ones are stored.
    RemoveEquipmentsFromEntity(deleted_player_equipment_ids);
    UpdateEntity(updated_equipments, this, EquipmentUpdateCause::AuraAbsorption);
    UpdateWearers(updated_main_units, updated_sub_unit);
    ToInstantMissionEntity(achieved_missions);
}

void EquipmentAuraUnionResponse::OnAfterDeserialize()
{
    // This answer names no deleted pieces, so nothing is removed from the inventory here.
    ToItemsUpdateEntity(updated_items);
    UpdateEntity(updated_equipments, this, EquipmentUpdateCause::AuraUnion);
    UpdateWearers(updated_main_units, updated_sub_unit);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
