#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// The switch for all pointer input. The first boot makes the one that there is.
class EventSystemController final : public Component {
public:
    /// Does nothing while there is no controller.
    static void SetEnableCurrent(bool isEnable);

    bool IsInputEnable() const;
    void SetInputEnable(bool isEnable);

    void OnWake() override;
};

} // namespace Orvel
