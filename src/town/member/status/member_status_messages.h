#pragma once

#include "base/ref.h"
#include "common/arguments/member_skill_properties.h"
#include "masterdata/cards/equipment_types.h"
#include "network/apis/cards/constants.h"

namespace Orvel {

struct EquipmentEquipment;

/// An equipment slot that the player tapped, as the slots hand it on (`MemberEquipments::OnSlotTapped`) to the screen
/// that shows them.
class EquipmentSlotTap {
public:
    EquipmentSlotTap(Ref<EquipmentEquipment> model, Orvel::EquipableUnitType equipableUnitType,
                     Orvel::EquipmentType equipmentType, int playerEquipmentId)
        : Model(std::move(model)),
          EquipableUnitType(equipableUnitType),
          EquipmentType(equipmentType),
          PlayerEquipmentId(playerEquipmentId)
    {
    }

    /// None for an empty slot.
    Ref<EquipmentEquipment> Model;
    /// Who may wear what goes into the slot.
    Orvel::EquipableUnitType EquipableUnitType{};
    Orvel::EquipmentType EquipmentType{};
    int PlayerEquipmentId = EquipmentConstants::EmptyEquipmentPlayerId;

    bool IsEmpty() const { return PlayerEquipmentId == EquipmentConstants::EmptyEquipmentPlayerId; }
};

} // namespace Orvel
