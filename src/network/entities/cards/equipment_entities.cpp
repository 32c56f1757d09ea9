/*
 * Holds the player's equipment and equipment fragments, and announces changes through the broker.
 * Pieces are stored as shared records in order of arrival, while the locked ids are kept in a list
 * of their own, from which the flag on a record is restored when that record is replaced.
 * Additions and removals may arrive in either order, so a removal that comes too early is
 * remembered until its piece turns up. State is changed before a message goes out, so a listener
 * that reads back sees the new values.
 */
#include "network/entities/cards/equipment_entities.h"

#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/badge_messages.h"
#include "messages/equipment_messages.h"
#include "network/apis/cards/equipment_filters.h"

namespace Orvel {
namespace {

void UpdateBadge()
{
    Broker::Publish(UpdateEquipmentBadge{});
}

} // namespace

PlayerEquipmentEntity::PlayerEquipmentEntity(const EquipmentList& equipments, int maxEquipmentCount, int addedCount,
                                             const std::vector<int>& lockedPlayerEquipmentIds)
    : maxEquipmentCount(maxEquipmentCount), addedMaxEquipmentCount(addedCount)
{
    // The pieces must be there first, because UpdateLocks sets the flag only on pieces that are
    // held.
    AddEquipments(equipments);
    UpdateLocks(lockedPlayerEquipmentIds);
}

Ref<EquipmentEquipment> PlayerEquipmentEntity::Get(int playerEquipmentId) const
{
    const auto equipment = FindEquals(equipments, &EquipmentEquipment::player_equipment_id, playerEquipmentId);
    if (!equipment)
        LogError("playerEquipmentId({0}) is not held", playerEquipmentId);
    return equipment;
}

EquipmentList PlayerEquipmentEntity::Find(bool isMainUnit, int unitId) const
{
    // Both fields have to match, which keeps a main unit and a sub unit with the same id apart.
    return Where(equipments,
                 [&](const auto& piece) { return piece->is_main_unit == isMainUnit && piece->unit_id == unitId; });
}

int PlayerEquipmentEntity::CountSetEquipments(bool isMainUnit, int unitId, int equipmentSetId) const
{
    // Answered without a search, so pieces whose unit_id is the empty id are not counted as a set.
    if (unitId == UnitConstants::EmptyUnitId)
        return EquipmentConstants::EmptyEquipmentCount;
    return GetEquipmentSetCount(Find(isMainUnit, unitId), equipmentSetId);
}

bool PlayerEquipmentEntity::IsInventoryCapacityFull() const
{
    // Reaching the limit is already full: with a maximum of 100, 100 pieces in the inventory are
    // full and 99 are not.
    return Count(InInventory(equipments)) >= maxEquipmentCount;
}

void PlayerEquipmentEntity::UpdateMaxCount(int maxCount, int addedCount)
{
    maxEquipmentCount = maxCount;
    addedMaxEquipmentCount = addedCount;
    Broker::Publish(UpdatePlayerEquipmentMaxCount{});
    UpdateBadge();
}

void PlayerEquipmentEntity::AddEquipments(const EquipmentList& added)
{
    EquipmentList kept;
    // The erase both tests and forgets the id, so an early removal holds back one arrival. After
    // Remove({7}) with 7 not held, adding 7 and 8 keeps only 8, and a further 7 would be added.
    for (const auto& piece : added)
        if (std::erase(removedBeforeHeld, piece->player_equipment_id) == 0)
            kept.push_back(piece);
    if (kept.size() < added.size())
        LogInfo("{} pieces already removed by a later answer were not added", added.size() - kept.size());
    Append(equipments, kept);
    // Nothing is announced as added when every piece was held back, though the badge is still
    // refreshed.
    if (!kept.empty())
        Broker::Publish<IAddPlayerEquipmentMessage>(AddPlayerEquipmentMessage{});
    UpdateBadge();
}

void PlayerEquipmentEntity::Update(const Ref<EquipmentEquipment>& equipment, const void* sender,
                                   EquipmentUpdateCause cause)
{
    if (equipment->IsEmpty())
        return;

    const int id = equipment->player_equipment_id;
    const int index = FindIndex(equipments, [&](const auto& held) { return held->player_equipment_id == id; });
    if (index < 0) {
        LogError("Tried to update playerEquipmentId({0}), which is not held", id);
        return;
    }

    // The new record replaces the old one whole, so the flag is set again from our own list, and
    // before the message that carries the record.
    equipment->IsLocked = Contains(lockedPlayerEquipmentIds, id);
    // Keeps the old record for the message, which gives listeners both states. A reference
    // obtained earlier from Get still points to the old one.
    const auto before = std::exchange(equipments[index], equipment);
    Broker::Publish<IUpdatePlayerEquipmentMessage>(UpdatePlayerEquipmentMessage{{sender, before, equipment, cause}});
    UpdateBadge();
}

void PlayerEquipmentEntity::UpdateEquipments(const EquipmentList& updated, const void* sender,
                                             EquipmentUpdateCause cause)
{
    for (const auto& equipment : updated)
        Update(equipment, sender, cause);
    // Update refreshes the badge for each piece it replaces; this call also covers a list in which
    // none was.
    UpdateBadge();
}

PlayerEquipmentEntity& PlayerEquipmentEntity::Remove(const std::vector<int>& playerEquipmentIds)
{
    for (const int id : playerEquipmentIds) {
        const auto held = FindEquals(equipments, &EquipmentEquipment::player_equipment_id, id);
        if (held)
            RemoveFirst(equipments, held);
        else
            removedBeforeHeld.push_back(id);
    }
    // Badge listeners run before the caller's removal message, and find the pieces gone already.
    UpdateBadge();
    return *this;
}

void PlayerEquipmentEntity::PublishMessage(const IRemovePlayerEquipmentMultipleMessage& message) const
{
    Broker::Publish(message);
}

void PlayerEquipmentEntity::UpdateLock(int playerEquipmentId, bool isLock)
{
    const auto equipment = Get(playerEquipmentId);
    if (!equipment)
        return;

    // The flag and the list have to change together, since Update takes the flag from the list.
    equipment->IsLocked = isLock;
    if (isLock)
        lockedPlayerEquipmentIds.push_back(playerEquipmentId);
    else
        std::erase(lockedPlayerEquipmentIds, playerEquipmentId);
    Broker::Publish(UpdateLockEquipmentMessage{});
}

void PlayerEquipmentEntity::UpdateLocks(const std::vector<int>& playerEquipmentIds)
{
    lockedPlayerEquipmentIds = playerEquipmentIds;
    // Visits every piece and not just the listed ones, so that those missing from the new list are
    // unlocked.
    for (const auto& equipment : equipments)
        equipment->IsLocked = Contains(lockedPlayerEquipmentIds, equipment->player_equipment_id);
}

PlayerEquipmentFragmentEntity::PlayerEquipmentFragmentEntity(
    const std::vector<Ref<EquipmentEquipmentFragment>>& fragments)
{
    for (const auto& fragment : fragments)
        equipmentFragments[fragment->equipment_fragment_id] = fragment;
}

Ref<EquipmentEquipmentFragment> PlayerEquipmentFragmentEntity::Get(int equipmentFragmentId)
{
    // Looking up an unknown id leaves an empty entry, which is filled at once so that
    // EquipmentFragments() hands out no null. The reference is needed for the new record to land
    // in the map.
    auto& fragment = equipmentFragments[equipmentFragmentId];
    if (!fragment) {
        fragment = New<EquipmentEquipmentFragment>();
        fragment->equipment_fragment_id = equipmentFragmentId;
    }
    return fragment;
}

void PlayerEquipmentFragmentEntity::Update(int equipmentFragmentId, int quantity)
{
    // Changes the shared record in place, so whoever holds it sees the new quantity too.
    Get(equipmentFragmentId)->quantity = quantity;
    Broker::Publish<IUpdatePlayerEquipmentFragmentMessage>(UpdatePlayerEquipmentFragmentMessage{{equipmentFragmentId}});
}

} // namespace Orvel
