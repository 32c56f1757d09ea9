#pragma once

#include "view/properties.h"

namespace Orvel {

struct GameEventRaidInfo;

/// The arguments of "TownGameEventPresentChance", which closes with no result.
struct GameEventPresentChanceProperties : Properties {
    /// Not in the bag's text form.
    Ref<GameEventRaidInfo> GameEvent;
};

} // namespace Orvel
