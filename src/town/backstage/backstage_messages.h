#pragma once

#include "masterdata/units/unit_types.h"

namespace Orvel::Backstage {

/// On the process-wide broker: a slot's member is to be chosen. `SubUnitId` is the one in it, or the empty unit id.
struct BackstageSlotUnitMessage {
    int SlotIndex = 0;
    int SubUnitId = 0;
};

/// On the town's broker: a slot's parameter is to be chosen.
struct BackstageSlotParameterMessage {
    int SlotIndex = 0;
    UnitParameterType ParameterType{};
};

/// On the town's broker: a box lunch was tapped. The management dialog keeps it while its use is pending.
class BackstageManagementBoxLunchMessage {
public:
    int BoxLunchId = 0;
    int RecoveryGaugePoint = 0;
};

/// On the town's broker: the server has taken this box lunch.
struct BackstageManagementBoxLunchUsedMessage {
    int BoxLunchId = 0;
};

} // namespace Orvel::Backstage
