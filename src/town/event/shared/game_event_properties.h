#pragma once

#include "masterdata/events/raid_type.h"
#include "view/properties.h"

namespace Orvel {

/// Says which event a view is about. A missing entry reads 0.
struct GameEventViewProperties : Properties {
    BAG_ENTRY(int, RaidId, "KeyRaidId")
    BAG_ENTRY(Orvel::RaidType, RaidType, "KeyRaidType")
    BAG_ENTRY(Orvel::RaidMode, RaidMode, "KeyRaidMode")
};

/// The arguments of "TownGameEventTop". With no raid, the top selects the first that it lists.
struct GameEventTopProperties : GameEventViewProperties {
    /// The ranking event's panel is open, and so opens again when the top is rebuilt.
    bool IsActiveRankingEvent = false;

    bool IsSelectedRaid() const { return RaidId() > 0; }
};

/// The arguments of "TownGameEventScheduleDialog": the raid's type and id.
struct GameEventScheduleProperties : GameEventViewProperties {};

} // namespace Orvel
