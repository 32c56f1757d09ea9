#pragma once

#include "core/tasks/task.h"

namespace Orvel {

struct EquipmentEquipment;
struct InitialEquipmentsData;

/// A piece of the initial equipment as the server would hold it: at its first level, and of the lowest grade whatever
/// `GradeType` says. None, after an error in the log, when the equipment or its levels are missing.
Ref<EquipmentEquipment> ToEquipmentEquipment(const InitialEquipmentsData& row);

/// Rebuilds the tutorial player as the tutorial left her at its return point, from canned answers: the sign-in, the
/// prepared main units and the player's initialisation, then her chosen main unit, home photos and initial equipment.
class TutorialInitializeTask final : public WaterfallTask {
public:
    TutorialInitializeTask();

    /// The initial equipment, worn by the main unit once the player has come to the equipment step.
    static void InitializeEquipments();

private:
    void StartTask();
    static void OnResponse();
};

} // namespace Orvel
