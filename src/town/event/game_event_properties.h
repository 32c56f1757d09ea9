#pragma once

#include "masterdata/events/raid_type.h"
#include "view/properties.h"

namespace Orvel {

/// Says which event a view is about.
struct GameEventViewProperties : Properties {
    BAG_ENTRY(int, RaidId, "KeyRaidId")
    BAG_ENTRY(Orvel::RaidType, RaidType, "KeyRaidType")
    BAG_ENTRY(Orvel::RaidMode, RaidMode, "KeyRaidMode")
};

/// The arguments of "TownGameEventTop".
struct GameEventTopProperties : GameEventViewProperties {
    /// The ranking event's panel is open, and so opens again when the top is rebuilt.
    bool IsActiveRankingEvent = false;
};

} // namespace Orvel
