#pragma once

#include "view/properties.h"

namespace Orvel {

struct TownArchiveProperties : Properties {
    /// The member to start on. Without one, it is the centre member of the home screen.
    BAG_ENTRY(std::optional<int>, CharacterId, "KeyCharacterId")

    /// Starts on the first member with a badge instead, if there is one.
    bool IsFocusOnAnyBadge = true;
};

} // namespace Orvel
