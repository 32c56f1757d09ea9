/*
 * Applies the answers of the unit API to the client's state. Each response writes its records into
 * the entities from OnAfterDeserialize, and those that tell others publish their messages after
 * the units are stored, so that a listener who reads the entities finds the new values. Steps that
 * several answers share, such as styles, wearers of equipment and shop unlocks, are in helpers.
 */
#include "network/apis/units/unit.h"

#include "engine/reactive/broker.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/units/avatar.h"
#include "messages/unit_messages.h"
#include "network/endpoint.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(UnitListRequest);
REGISTER_ENDPOINT(UnitAvatarListRequest);
REGISTER_ENDPOINT(UnitAvatarUpgradeRequest);
REGISTER_ENDPOINT(UnitOpenUnitRequest);
REGISTER_ENDPOINT(UnitCharacterRankUnlockRequest);
REGISTER_ENDPOINT(UnitEquipmentOverwriteRequest);
REGISTER_ENDPOINT(UnitEquipmentSetRequest);
REGISTER_ENDPOINT(UnitMainunitChangeRequest);
REGISTER_ENDPOINT(UnitMainunitRestoreSkillRequest);
REGISTER_ENDPOINT(UnitStyleChangeRequest);

namespace {

// Hair is added id by id and costumes record by record, so empty lists, as when nothing new has
// opened, change nothing.
void AddStyles(const std::vector<int>& hairIds, const std::vector<Ref<CostumePlayerCostume>>& costumes)
{
    for (const int hairId : hairIds)
        EntityRepository::Get<PlayerHairEntity>()->AddPossessionHairId(hairId);
    for (const Ref<CostumePlayerCostume>& costume : costumes)
        EntityRepository::Get<PlayerCostumeEntity>()->Update(costume);
}

// Stores both kinds of unit before the message goes out. Call it last, once the equipment itself
// is updated.
void UpdateWearers(const std::vector<Ref<UnitPlayerMainUnit>>& mainUnits, const Ref<UnitPlayerSubUnit>& subUnit)
{
    UpdateWithParameterBox(mainUnits);
    UpdateWithParameterBox(subUnit);
    Broker::Publish(UpdatedUnitMessage{});
}

} // namespace

void UnitListResponse::OnAfterDeserialize()
{
    ToUpdateEntity(main_units);
    ToUpdateEntity(sub_units);
    // This overload passes no added level count, unlike the two main unit responses below, which
    // hand the level over with the skills.
    ToUpdateEntity(all_battle_skill_in_main_unit);
}

void UnitAvatarListResponse::OnAfterDeserialize()
{
    // Puts a new entity in place from the full list instead of updating the one that is there.
    EntityRepository::Set(New<PlayerAvatarEntity>(player_avatars));
}

// Both callers store updated_unit first, so whoever receives the message can already find the
// member's new state.
void OpenUnitAvatarResponse::ApplyUnlocks() const
{
    ToUpdateEntity(open_special_member_shop_groups);
    Broker::Publish(UnitAvatarOpenedMessage{updated_unit.Get()});
}

void UnitAvatarUpgradeResponse::OnAfterDeserialize()
{
    AddStyles(opened_hair_ids, player_costumes);
    player_avatar->ToUpdateEntity();
    ToItemsUpdateEntity(updated_items);
    ToUpdateEntity(updated_main_units);
    updated_unit->ToUpdateEntity();
    ToInstantMissionEntity(achieved_missions);
    // Comes before the general messages, so the shop groups are stored by the time those arrive.
    ApplyUnlocks();
    Broker::Publish(UpdatedUnitMessage{});
    Broker::Publish(UnitAvatarUpgradedMessage{});
}

void UnitOpenUnitResponse::OnAfterDeserialize()
{
    AddStyles(opened_hair_ids, player_costumes);
    ToItemsUpdateEntity(updated_items);
    player_avatar->ToUpdateEntity();
    updated_unit->ToUpdateEntity();
    // A new member brings her growth missions with her, which an avatar upgrade does not.
    ToUpdateEntity(sub_unit_missions);
    ApplyUnlocks();
    Broker::Publish(UnitOpenedMessage{});
    // Follows the message here, while an upgrade hands its missions over before it publishes.
    ToInstantMissionEntity(achieved_missions);
}

void UnitCharacterRankUnlockResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToUpdateEntity(main_units);
    ToUpdateEntity(sub_units);
    EntityRepository::Get<ArchiveEntity>()->UpdateRank(updated_character_rank);
    EntityRepository::Get<PlayerCostumeEntity>()->Update(player_costume);
    Broker::Publish(UpdatedUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void UnitEquipmentOverwriteResponse::OnAfterDeserialize()
{
    // The record is used without a check, so the answer has to carry one, for a main unit too.
    sub_unit_mission->ToUpdateEntity();
    UpdateEntity(updated_equipments, this);
    UpdateWearers(updated_main_units, updated_sub_unit);
}

void UnitEquipmentSetResponse::OnAfterDeserialize()
{
    sub_unit_mission->ToUpdateEntity();
    // Source and destination are stored one after the other, both with the cause of a manual set,
    // which the overwrite above does not pass.
    UpdateEntity(source_updated_equipment, this, EquipmentUpdateCause::UnitEquipmentSet);
    UpdateEntity(dest_updated_equipment, this, EquipmentUpdateCause::UnitEquipmentSet);
    UpdateWearers(updated_main_units, updated_sub_unit);
}

void UnitMainunitChangeResponse::OnAfterDeserialize()
{
    AddStyles(opened_hair_ids, player_costumes);
    ToUpdateEntity(updated_main_units, changed_main_unit_avatar_id);
    UpdateEntity(updated_equipments, this);
    // Follows the equipment update, so that pieces from this same answer are stored before their
    // locks are set.
    EntityRepository::Get<PlayerEquipmentEntity>()->UpdateLocks(locked_player_equipment_ids);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    // Skills and type skill level go in together, so the two cannot disagree between calls.
    EntityRepository::Get<SkillEntity>()->Update(all_battle_skill_in_main_unit, main_unit_type_skill_level);
    EntityRepository::Get<PlayerEntity>()->UpdateProfile(profile_update_params);

    const Ref<DeckEntity> decks = EntityRepository::Get<DeckEntity>();
    decks->Update(player_decks);
    decks->Update(player_all_unit_decks);
    // The centre is asked for only after both deck updates. If she is not among the updated main
    // units, her style stays as it is; otherwise it is taken from her character.
    if (const auto center = FindEquals(updated_main_units, &UnitPlayerMainUnit::UnitId, decks->CenterUnitId())) {
        EntityRepository::Get<PlayerUnitEntity>()->UpdateUnitStyle(
            center->UnitId(), true, center->character->costume_id, center->character->hair_id);
    }
    // Goes out even when no avatar has opened, and then carries 0, which a listener has to expect.
    Broker::Publish(MainUnitAvatarChangedMessage{changed_main_unit_avatar_id});
    Broker::Publish(UpdatedUnitMessage{});
}

void UnitMainunitRestoreSkillResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    EntityRepository::Get<SkillEntity>()->Update(all_battle_skill_in_main_unit, main_unit_type_skill_level);
    const Ref<DeckEntity> decks = EntityRepository::Get<DeckEntity>();
    // Same order as in the change of main unit: skills first, then numbered decks, then all-unit
    // decks.
    decks->Update(player_decks);
    decks->Update(player_all_unit_decks);
    Broker::Publish(UpdatedUnitMessage{});
}

void UnitStyleChangeResponse::OnAfterDeserialize()
{
    // Uses the values of the answer, not those of the request, and publishes nothing itself.
    EntityRepository::Get<PlayerUnitEntity>()->UpdateUnitStyle(unit_id, is_main_unit, costume_id, hair_id);
}

} // namespace Orvel
