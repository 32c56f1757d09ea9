#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// Lights the global menu's produce badge while a bulk produce is free. Reach it through the `ComponentLocator`.
class ProduceBadgeManager final : public Component {
public:
    void UpdateGlobalMenuBadge();

    void OnWake() override;
};

} // namespace Orvel
