#pragma once

#include "tools/standin/handler.h"

// The home's answer tells the player what waits for her. Each badge is worked out from her state as the home is asked
// for, by the feature that owns that state, so that a badge goes once she has claimed and shows once something is due.

namespace Orvel::StandIn {

/// The documents of the home's answer that hold the badges: of the shops, missions and campaigns, of the events and
/// stage awards, and of her guild.
constexpr std::string_view HomeShopDocument = "shared/home/shop";
constexpr std::string_view HomeEventsDocument = "shared/home/events";
constexpr std::string_view HomeGuildDocument = "shared/home/guild";

/// Every badge of the home's answer, as her state now says.
void ShowHomeBadges(Call& call);

/// Presents wait while her box holds one that has not expired.
void ShowPresentBadge(Call& call);

/// A mission pass's badge stands while one of its rewards is hers to claim.
void ShowPassBadge(Call& call);

/// A daily charge bonus's badge, of either kind, stands while a step or reward that she achieved waits to be received;
/// a bonus shop's while a count bonus that her purchases reached waits.
void ShowChargeBonusBadges(Call& call);

/// The stage awards' badges, of the bosses and of the lessons, stand while an award that somebody reached waits for
/// her.
void ShowStageAwardBadges(Call& call);

/// The stage-up pass's badge stands while a running pass of the open groups has today's bonus to give.
void ShowStageUpPassBadge(Call& call);

/// The lottery's badge stands while a lottery has a free draw left today.
void ShowLotteryBadge(Call& call);

/// The friends' badge stands while a friend joined her list since she last looked at it, or a request came that she
/// has not seen.
void ShowFriendBadge(Call& call);

/// In a guild, her gifts' badge stands while gifts wait for her, on the home and the guild's page alike, and the join
/// requests' while her guild, which she heads, has requests waiting.
void ShowGuildBadges(Call& call);

} // namespace Orvel::StandIn
