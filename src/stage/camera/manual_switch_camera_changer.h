#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"

namespace Orvel {

NAMED_ENUM(ManualSwitchCameraType, Default, Top, Center);

/// The camera of that type takes the view, or gives it up. Those of the other types go off.
struct ManualSwitchCameraMessage {
    bool IsActive = false;
    ManualSwitchCameraType CurrentCameraType{};
};

/// A cut-in's camera has taken the view, or is done with it.
struct CutinVirtualCameraMessage {
    bool IsActive = false;
};

/// The player's choice among the stage's cameras. Reach it through the `ComponentLocator`.
class ManualSwitchCameraChanger final : public Component {
public:
    ManualSwitchCameraType CurrentCameraType() const { return currentCameraType; }
    void Set(ManualSwitchCameraType type);
    void SetDefaultCamera() { Set(ManualSwitchCameraType::Default); }
    /// After the last comes the default again.
    void SetNextSwitchCamera();

private:
    ManualSwitchCameraType currentCameraType = ManualSwitchCameraType::Default;
};

} // namespace Orvel
