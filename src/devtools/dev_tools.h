#pragma once

#include "engine/scene/component.h"

namespace Orvel::Development {

/// The tools' host, which the launch makes in a build that has them. Armed by the key `devtools.enabled`, F12 shows or
/// hides the debug panel; unarmed, it does nothing.
class DevTools final : public Component {
public:
    static bool IsEnabled();

    void OnWake() override;
    void OnUpdate() override;

    /// Makes the panel the first time.
    void TogglePanel();

private:
    Handle<Component> panel;
};

} // namespace Orvel::Development
