#pragma once

#include "view/properties.h"

namespace Orvel {

struct TownMissionPassProperties : Properties {
    BAG_ENTRY(int, CampaignId, "KeyCampaignId")
};

struct TownMissionPickupProperties : Properties {
    int ScheduleId = 0;
};

struct TownMissionUnitCampaignProperties : Properties {
    /// The campaign to open on; 0, or one that is not listed, opens the first.
    BAG_ENTRY(int, ScheduleId, "KeyScheduleId")
};

struct TownSevenDaysChallengeProperties : Properties {
    int ScheduleId = 0;
};

} // namespace Orvel
