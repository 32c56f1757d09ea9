#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// The switch for all pointer input. The boot scene's first one is kept for good, and later ones destroy themselves.
class EventSystemController final : public Component {
public:
    /// Does nothing while there is no controller.
    static void SetEnableCurrent(bool isEnable);

    bool IsInputEnable() const;
    void SetInputEnable(bool isEnable);

    void OnWake() override;
};

} // namespace Orvel
