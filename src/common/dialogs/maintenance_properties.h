#pragma once

#include "engine/reactive/stream.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "CommonMaintenanceDialog".
class MaintenanceProperties : public Properties {
public:
    /// Whose notice to show. 0 is the one for all worlds.
    BAG_ENTRY(int, WorldId, "WorldIdKey")

    /// Once the dialog has closed. While someone hears this, the dialog is not popped: whoever hears it ends it.
    Stream<> OnFinished() const { return finished; }
    /// For the dialog.
    bool IsFinishedByCaller() const { return finished.HasSubscribers(); }
    void TellFinished() const { finished.Publish(); }

private:
    Subject<> finished;
};

} // namespace Orvel
