#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownGameEventEncoreEventMap".
struct EncoreEventMapProperties : Properties {
    BAG_ENTRY(int, EncoreEventId, "KeyEncoreEventId")
};

} // namespace Orvel
