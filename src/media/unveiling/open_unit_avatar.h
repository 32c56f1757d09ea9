#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// Unveils the avatars that the player has gathered enough fragments for. It is found through the locator.
// TODO(unveiling): queue the avatars, and push their view when nothing is in the way.
class OpenUnitAvatar final : public Component {
public:
    /// While set, an unveiling waits.
    bool IsPause = false;
};

} // namespace Orvel
