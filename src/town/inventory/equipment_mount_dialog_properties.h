#pragma once

#include "town/inventory/equipment_panel.h"
#include "view/properties.h"

namespace Orvel {

// TODO(inventory): "CommonEquipmentMountDialog" shows this preview in an equipment panel.

/// For "CommonEquipmentMountDialog", the read-only preview of one piece.
class CommonEquipmentMountDialogProperties : public Properties {
public:
    std::optional<EquipmentPanel::Parameter> Parameter;
};

} // namespace Orvel
