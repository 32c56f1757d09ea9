#pragma once

#include "messages/equipment_messages.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct IRemovePlayerEquipmentMultipleMessage;

/// Every piece of equipment that the player owns, and the room for more.
class PlayerEquipmentEntity : public Entity<PlayerEquipmentEntity> {
public:
    PlayerEquipmentEntity(const EquipmentList& equipments, int maxEquipmentCount, int addedCount,
                          const std::vector<int>& lockedPlayerEquipmentIds);

    /// In the order in which they were received.
    const EquipmentList& Equipments() const { return equipments; }
    /// Logs an error, and is empty, for a piece that is not held.
    Ref<EquipmentEquipment> Get(int playerEquipmentId) const;
    /// What that unit wears.
    EquipmentList Find(bool isMainUnit, int unitId) const;
    int CountSetEquipments(bool isMainUnit, int unitId, int equipmentSetId) const;

    int MaxEquipmentCount() const { return maxEquipmentCount; }
    int AddedMaxEquipmentCount() const { return addedMaxEquipmentCount; }
    /// Pieces that are worn take no room.
    bool IsInventoryCapacityFull() const;
    bool IsBadgeOn() const { return IsInventoryCapacityFull(); }
    void UpdateMaxCount(int maxCount, int addedCount);

    /// A piece that a removal named before it was held is not added: the answer that removed it was made after the
    /// one that brings it, and crossed it on the way.
    void AddEquipments(const EquipmentList& added);
    void AddEquipment(const Ref<EquipmentEquipment>& added) { AddEquipments({added}); }

    /// Puts the record in the place of the held one of its id. That of an empty slot is passed over.
    void Update(const Ref<EquipmentEquipment>& equipment, const void* sender,
                EquipmentUpdateCause cause = EquipmentUpdateCause::Other);
    void UpdateEquipments(const EquipmentList& updated, const void* sender,
                          EquipmentUpdateCause cause = EquipmentUpdateCause::Other);

    /// The caller goes on to announce the removal: `Remove(ids).PublishMessage({ids})`. An id that is not held is kept
    /// in mind, so that the answer that adds it, still on its way, does not bring it back.
    PlayerEquipmentEntity& Remove(const std::vector<int>& playerEquipmentIds);
    void PublishMessage(const IRemovePlayerEquipmentMultipleMessage& message) const;

    void UpdateLock(int playerEquipmentId, bool isLock);
    /// Announces nothing.
    void UpdateLocks(const std::vector<int>& playerEquipmentIds);

    /// The locked ids and the limits stay.
    void Clear() override
    {
        equipments.clear();
        removedBeforeHeld.clear();
    }

private:
    EquipmentList equipments;
    std::vector<int> lockedPlayerEquipmentIds;
    /// Ids that a removal named while they were not held yet.
    std::vector<int> removedBeforeHeld;
    int maxEquipmentCount = 0;
    int addedMaxEquipmentCount = 0;
};

/// The player's stock of each equipment fragment.
class PlayerEquipmentFragmentEntity : public Entity<PlayerEquipmentFragmentEntity> {
public:
    explicit PlayerEquipmentFragmentEntity(const std::vector<Ref<EquipmentEquipmentFragment>>& fragments);

    std::vector<Ref<EquipmentEquipmentFragment>> EquipmentFragments() const { return equipmentFragments.Values(); }
    /// A fragment that the player has never had is added, with none in stock.
    Ref<EquipmentEquipmentFragment> Get(int equipmentFragmentId);
    void Update(int equipmentFragmentId, int quantity);

private:
    OrderedMap<int, Ref<EquipmentEquipmentFragment>> equipmentFragments;
};

} // namespace Orvel
