#pragma once

#include "view/properties.h"

#include <set>

namespace Orvel {

struct TownArchiveProperties : Properties {
    /// The member to start on. Without one, it is the centre member of the home screen.
    BAG_ENTRY(std::optional<int>, CharacterId, "KeyCharacterId")

    /// Starts on the first member with a badge instead, if there is one.
    bool IsFocusOnAnyBadge = true;
};

/// The arguments of "TownArchiveMember".
struct TownArchiveMemberProperties : Properties {
    /// Where the member stands among all the archive's members.
    BAG_ENTRY(int, OrderIndex, "KeyOrderIndex")
    BAG_ENTRY(int, CharacterId, "KeyCharacterId")
    /// Opened from the archive's top, to which closing returns. Otherwise it returns to "TownMember".
    BAG_ENTRY(bool, IsTransitionArchiveTop, "KeyIsTransitionArchiveTop")
    /// In the world, of the button that opened the page.
    BAG_ENTRY(glm::vec3, TouchPosition, "KeyTouchPosition")

    /// The top's own arguments, which follow the member shown here. Empty when the top did not open the page.
    Ref<TownArchiveProperties> ArchiveProperties;
};

/// The arguments of "TownArchiveOgDialog", the archive of a member who has graduated.
struct TownArchiveOgDialogProperties : Properties {
    BAG_ENTRY(int, CharacterId, "KeyCharacterId")
};

/// What the member page hands back to the archive's top.
struct PopTownArchiveMemberProperties : Properties {
    /// Selected as the page closed.
    int CharacterId = 0;
    /// Those whose photo was changed on the page.
    std::set<int> UpdateCharacterIds;
};

} // namespace Orvel
