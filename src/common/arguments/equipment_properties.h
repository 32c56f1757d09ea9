#pragma once

#include "base/enum.h"
#include "view/properties.h"

#include <vector>

namespace Orvel::Equipment {
class EquipmentAbsorptionSelectionModel;
/// For "CommonEquipmentDialogRecycleSelect", where the player ticks the materials of a recycle by hand.
class CommonEquipmentDialogRecycleSelectProperties : public Properties {
public:
    BAG_ENTRY(int, DestinationPlayerEquipmentId, "KeyDestinationPlayerEquipmentId")
    /// An item's id once for each unit already chosen.
    BAG_ENTRY(std::vector<int>, SelectedItemIds, "KeySelectedItemIds")
    BAG_ENTRY(std::vector<int>, SelectedPlayerEquipmentIds, "KeySelectedPlayerEquipmentIds")
    /// The member whose main statuses the panel tags.
    BAG_ENTRY(int, EquipmentTargetUnitId, "KeyEquipmentTargetUnitId")
};

/// What "CommonEquipmentDialogRecycleSelect" answers; the equipment dialog passes it on to its recycle page.
class PopCommonEquipmentDialogRecycleSelectProperties : public Properties {
public:
    bool IsOk = false;
    /// The dialog's own choice; only with `IsOk`.
    Ref<Equipment::EquipmentAbsorptionSelectionModel> SelectionModel;
};

} // namespace Orvel::Equipment

namespace Orvel {

/// The buttons that the evolution dialog offers.
NAMED_ENUM(EvolveDialogButtonParameterType, SetEquipment = 1, SetEquipmentWithPersonalStatus);

/// For "CommonEquipmentDialogEvolution", which evolves one piece by one step.
class CommonEquipmentEvolutionDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SourcePlayerEquipmentId, "KeySourcePlayerEquipmentId")
    /// The evolution row to perform.
    BAG_ENTRY(int, DestinationEvolutionId, "KeyDestPlayerEquipmentId")
    BAG_ENTRY(Orvel::EvolveDialogButtonParameterType, EvolveDialogButtonParameterType,
              "KeyEvolveDialogButtonParameterType", Orvel::EvolveDialogButtonParameterType::SetEquipment)
};

/// For "CommonEquipmentDialogDismantle", which breaks a set piece into fragments.
class CommonEquipmentDismandtleDialogProperties : public Properties {
public:
    BAG_ENTRY(int, PlayerEquipmentId, "KeyPlayerEquipmentId")
};

/// For "CommonEquipmentTargetMemberDialog", which lists the members whom an exclusive piece is made for.
class CommonEquipmentTargetMemberDialogProperties : public Properties {
public:
    /// Of the master data, not of the player's pieces.
    BAG_ENTRY(int, EquipmentId, "KeyEquipmentId")
};

/// For "CommonEquipmentInheritDialog", which hands one piece's growth on to another.
class CommonEquipmentInheritDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SourcePlayerEquipmentId, "KeySourcePlayerEquipmentId")
    BAG_ENTRY(int, DestPlayerEquipmentId, "KeyDestPlayerEquipmentId")
    /// The member whose main statuses the panels tag.
    BAG_ENTRY(int, EquipmentTargetUnitId, "KeyEquipmentTargetUnitId")
};

/// For "CommonEquipmentDialogUnion", which joins a piece of the other aura into this one.
class CommonEquipmentDialogUnionProperties : public Properties {
public:
    BAG_ENTRY(int, DestinationPlayerEquipmentId, "KeyDestinationPlayerEquipmentId")
};

/// For "CommonEquipmentDialogUnionSelect", which picks the piece to join in.
class CommonEquipmentDialogUnionSelectProperties : public Properties {
public:
    BAG_ENTRY(int, DestinationPlayerEquipmentId, "KeyDestinationPlayerEquipmentId")
};

/// What "CommonEquipmentDialogUnionSelect" answers.
class PopCommonEquipmentDialogUnionSelectProperties : public Properties {
public:
    bool IsOk = false;
    /// Only with `IsOk`.
    int SelectionPlayerEquipmentId = 0;
};

} // namespace Orvel
