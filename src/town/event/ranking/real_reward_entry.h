#pragma once

#include "view/properties.h"

namespace Orvel {

struct RealRewardProperties : Properties {
    BAG_ENTRY(int, RankingEventId, "RankingEventIdKey")
};

namespace RealRewardBadgeManager {

/// Until the player has opened the page on which that event's prize is claimed.
bool IsOn(int rankingEventId);

} // namespace RealRewardBadgeManager

} // namespace Orvel
