#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "CommonEquipmentFragmentExchange": the exchange of a piece's fragments, such as a member's personal one.
class CommonEquipmentFragmentExchangeDialogProperties : public Properties {
public:
    BAG_ENTRY(int, EquipmentId, "KeyEquipmentId")
};

} // namespace Orvel
