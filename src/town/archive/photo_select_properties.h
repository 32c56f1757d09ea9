#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownArchivePhotoSelect".
struct TownArchivePhotoSelectProperties : Properties {
    BAG_ENTRY(int, CharacterId, "KeyCharacterId")
};

/// What "TownArchivePhotoSelect" hands back.
struct PopTownArchivePhotoSelectProperties : Properties {
    /// The member whose photo was changed, or 0.
    int CharacterId = 0;
};

} // namespace Orvel
