#pragma once

#include "engine/scene/component.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "CommonOpenUnitAvatar".
struct OpenUnitAvatarProperties : Properties {
    /// An avatar's id, and that of the unit that wears it.
    using Avatars = std::vector<std::pair<int, int>>;

    BAG_ENTRY(Avatars, OpenUnitAvatars, "OpenUnitAvatarsKey")
};

/// Unveils the avatars that the player has gathered enough fragments for. It is found through the locator.
class OpenUnitAvatar final : public Component {
public:
    /// Pushes their view once nothing is in the way. Answers whether there are any.
    bool StartEffect();

    /// While set, an unveiling waits.
    bool IsPause = false;

    void OnWake() override;

private:
    Routine Push(OpenUnitAvatarProperties::Avatars avatars);

    /// In the order in which they became openable.
    std::vector<int> requestedAvatarIds;
    RoutineHandle pushing;
};

} // namespace Orvel
