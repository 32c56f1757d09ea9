#pragma once

#include "common/equipment/equipment_panel.h"
#include "view/properties.h"

namespace Orvel {

/// For "CommonEquipmentMountDialog", the read-only preview of one piece.
class CommonEquipmentMountDialogProperties : public Properties {
public:
    std::optional<EquipmentPanel::Parameter> Parameter;
};

} // namespace Orvel
