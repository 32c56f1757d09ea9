#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownRealRewardDialog".
struct RealRewardProperties : Properties {
    BAG_ENTRY(int, RankingEventId, "RankingEventIdKey")
};

namespace RealRewardBadgeManager {

/// Until the player has opened the page on which that event's prize is claimed.
bool IsOn(int rankingEventId);
/// Once for each event.
void HideBadge(int rankingEventId);
void DeleteBadge();

} // namespace RealRewardBadgeManager

/// The page on which the player claims an event's prizes, with the player's identifiers in its query.
std::string RealRewardClaimUrl(std::string_view physicalRewardUrlId, std::string_view playerId, int worldId,
                               std::string_view uniqueId);

} // namespace Orvel
