#pragma once

#include "view/properties.h"

namespace Orvel {

/// How a finished rank-up comes back to "TownArchiveCharacterRankDialog".
struct PopTownArchiveCharacterRankUpProperties : Properties {
    /// The name of the new rank.
    BAG_ENTRY(std::string, Title, "KeyTitle")
};

} // namespace Orvel
