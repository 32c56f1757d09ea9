#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "TownMemberTrainingDialog", the training of one member.
class TownMemberTrainingDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitId, "KeySubUnitId")
};

} // namespace Orvel
