#pragma once

#include "view/properties.h"

#include <functional>

namespace Orvel {

/// The arguments of "CommonMaintenanceDialog".
class MaintenanceProperties : public Properties {
public:
    /// Whose notice to show. 0 is the one for all worlds.
    BAG_ENTRY(int, WorldId, "WorldIdKey")

    /// Called when the dialog has closed, in place of popping it.
    std::function<void()> FinishCallback;
};

} // namespace Orvel
