/*
 * Properties types that each carry one integer id; the two schedule ids are 0 until set.
 */
#pragma once

#include "view/properties.h"

namespace Orvel {

struct TownMissionPassProperties : Properties {
    BAG_ENTRY(int, CampaignId, "KeyCampaignId")
};

struct TownMissionPickupProperties : Properties {
    int ScheduleId = 0;
};

struct TownSevenDaysChallengeProperties : Properties {
    int ScheduleId = 0;
};

} // namespace Orvel
