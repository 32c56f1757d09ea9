#pragma once

#include "base/ref.h"
#include "masterdata/cards/equipment_types.h"
#include "network/apis/cards/constants.h"

namespace Orvel {

class TutorialMemberTopAvatarIconModel;

/// A unit of the tutorial's member list was tapped.
struct TutorialMemberTopAvatarIconMessage {
    Ref<TutorialMemberTopAvatarIconModel> Model;
};

/// An equipment slot of the selected unit was tapped.
struct TutorialEquipmentSelectedMessage {
    Orvel::EquipableUnitType EquipableUnitType{};
    Orvel::EquipmentType EquipmentType{};
    int PlayerEquipmentId = EquipmentConstants::EmptyEquipmentPlayerId;

    bool IsEmpty() const { return PlayerEquipmentId == EquipmentConstants::EmptyEquipmentPlayerId; }
};

} // namespace Orvel
